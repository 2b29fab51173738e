#pragma once
// The template game's copy of the frame (what a game declares) and a scene around it, on the
// headless clock: a build list with a stub hub at index 1, so a test sees the hub being loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/ui/Canvas.h"
#include "gameframe/AudioManagerXXScript.h"
#include "gameframe/CanvasManagerXXScript.h"
#include "gameframe/CurvedWorldScript.h"
#include "gameframe/FrameSceneKit.h"
#include "gameframe/GameManagerXXScript.h"
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "gameframe/SoundsManagerScript.h"
#include "gameframe/TimerXXScript.h"
#include "host/ObjectStorageScript.h"
#include "tests/support/TestMain.h"

// The template game: every rule at its default.
class GameManagerTTScript;
class TimerTTScript;
class CanvasManagerTTScript;
class PnlPunteggioFinaleTTScript;
class AudioManagerTTScript;
struct FrameTT {
    using GameManager = GameManagerTTScript;
    using Timer = TimerTTScript;
    using CanvasManager = CanvasManagerTTScript;
    using PnlPunteggioFinale = PnlPunteggioFinaleTTScript;
    using AudioManager = AudioManagerTTScript;
    static constexpr FrameRules rules{};
};
class CanvasManagerTTScript : public CanvasManagerXXScript {};
class AudioManagerTTScript : public AudioManagerXXScript {};
class TimerTTScript : public TimerXXScript<FrameTT> {};
class PnlPunteggioFinaleTTScript : public PnlPunteggioFinaleXXScript<FrameTT> {};
class GameManagerTTScript : public GameManagerXXScript<FrameTT> {
public:
    using GameManagerXXScript::timeToStart;
};

constexpr double kFrame = 1.0 / 60.0;

/// A sprite that is only a name (enough to tell which one an image shows).
inline SpriteRef NamedSprite(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

/// Scene objects of a game's frame scene (the template game's by default).
template <class F>
struct FrameSceneOf {
    typename F::GameManager* gm = nullptr;
    typename F::Timer* timer = nullptr;
    typename F::CanvasManager* canvas = nullptr;
    typename F::PnlPunteggioFinale* panel = nullptr;
    typename F::AudioManager* audio = nullptr;
    SpriteRef held = NamedSprite("held");
    SpriteRef lost = NamedSprite("lost");
};

inline std::shared_ptr<AudioClip> ClipOfLength(double seconds, std::string name = "clip") {
    return AudioClip::FromPcm(std::move(name),
                              std::vector<int16_t>(static_cast<size_t>(seconds * 1000 + 0.5)), 1, 1000);
}

using FrameScene = FrameSceneOf<FrameTT>;

/// Builds a frame scene of the game described by F into `scene` and records its components in `out`.
template <class F>
void BuildFrameScene(Scene& scene, FrameSceneOf<F>& out,
                     const std::function<void(Scene&, GameObject*)>& extra = {}) {
    using namespace framekit;
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    out.canvas = scene.CreateObject("canvasManager")->AddComponent<typename F::CanvasManager>();
    out.canvas->txtPoints = MakeText(scene, "txtPoints", canvasObject, {0, 800}, {300, 100}, 48, "0");
    out.canvas->txtTimer = MakeText(scene, "txtTimer", canvasObject, {0, 700}, {300, 100}, 48);
    out.canvas->txtTimeToStartDisplay =
        MakeText(scene, "txtTimeToStartDisplay", canvasObject, {0, 0}, {400, 300}, 160);
    for (int i = 0; i < 3; ++i)
        out.canvas->imgLives.push_back(MakeImage(scene, "imgLife" + std::to_string(i), canvasObject,
                                                 {-200.0f + 200 * i, 600}, {96, 96}));
    out.canvas->imgTypeLives = {out.held, out.lost};
    out.canvas->pnlConfetti = MakeFullScreen(scene, "pnlConfetti", canvasObject);
    out.canvas->pnlConfetti->SetActive(false);

    GameObject* audioObject = scene.CreateObject("audioManager");
    out.audio = audioObject->AddComponent<typename F::AudioManager>();
    out.audio->audioG1_00Sottofondo = MakeSound(scene, "audioG1_00Sottofondo", audioObject, "", true);
    out.audio->audioG1_00Sottofondo->clip = ClipOfLength(16, "sottofondo");
    out.audio->audioG1_00Sottofondo->gameObject()->SetActive(true);
    out.audio->audioG1_01Vittoria = MakeSound(scene, "audioG1_01Vittoria", audioObject, "");
    out.audio->audioG1_01Vittoria->clip = ClipOfLength(1.6, "vittoria");

    out.timer = scene.CreateObject("timer")->AddComponent<typename F::Timer>();
    GameObject* holder = MakeFullScreen(scene, "pnlPunteggioFinaleTT", canvasObject);
    out.panel = holder->AddComponent<typename F::PnlPunteggioFinale>();
    Wire(*out.panel, BuildFinalPanel(scene, holder));
    out.gm = scene.CreateObject("gameManager")->AddComponent<typename F::GameManager>();

    out.gm->timerXX = out.timer;
    out.gm->canvasManagerXX = out.canvas;
    out.gm->audioManagerXX = out.audio;
    out.gm->pnlPunteggioFinaleXX = out.panel;
    out.timer->gameManagerXX = out.gm;
    out.timer->canvasManagerXX = out.canvas;
    out.panel->gameManagerXX = out.gm;
    out.panel->timerXX = out.timer;
    if (extra) extra(scene, canvasObject);
}

inline void RunSeconds(double seconds) {
    HeadlessLoop::RunFor(seconds);
}
inline void RunFrames(long long n) {
    HeadlessLoop::RunFrames(n);
}
/// Runs frames until `done` holds (checked after each frame); false after `limit` seconds.
inline bool RunUntil(const std::function<bool()>& done, double limit = 30) {
    for (double t = 0; t < limit; t += kFrame) {
        HeadlessLoop::RunFrames(1);
        if (done()) return true;
    }
    return false;
}
inline bool HubLoaded() {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->buildIndex() == 1;
}

/// A build list with an empty start scene, a stub hub at index 1 and `game` at index 2, which is
/// loaded now.
inline Scene& LoadGame(std::string name, std::function<void(Scene&)> game) {
    SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"hub", [](Scene&) {}}, {name, std::move(game)}});
    SceneManager::LoadSceneNow(2);
    return *SceneManager::GetActiveScene();
}

inline void ResetFrameState() {
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    SoundsManagerScript::ResetForTests();
    ShaderGlobals::Clear();
    Input::Reset();
    Screen::Reset();
    HeadlessLoop::frameStep = kFrame;
    giostra::SetNumberGroupSeparator(".");
    AutomationDriver::ResetForTests();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
}
inline const bool kFrameResetRegistered = (RegisterTestReset(&ResetFrameState), true);
