#pragma once
// The frame scene builder: a game's scene builder calls BuildFrame<FrameNN> for the objects every
// play has (canvas, heads-up display, play manager, timer, audio, sponsor logo), adds its own
// objects, then calls FinishFrame for what must draw over them (the final score panel, the exit
// button and its panel). Every reference between the frame's components is set here, once.
//
//   void Game07::BuildScene(Scene& scene) {
//       SceneBuild build(scene);
//       auto frame = framekit::BuildFrame<Frame07>(scene, {.number = "07", .music = "Audio/Games/G07/…"});
//       … the game's objects, under frame.canvas or in the world …
//       framekit::FinishFrame(scene, frame, look);
//   }
//
// A piece of the display the game lays out itself is turned off in FrameLook and the game sets
// the canvas manager's field; MissingFrameWiring names whatever is still unset.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameframe/AudioManagerXXScript.h"
#include "gameframe/CanvasManagerXXScript.h"
#include "gameframe/FrameRules.h"
#include "gameframe/FrameSceneKit.h"
#include "gameframe/GameManagerXXScript.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "gameframe/PnlExitGameScript.h"
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "gameframe/TimerXXScript.h"

/// A game's frame descriptor: its five frame classes, each derived from the frame's template over
/// the descriptor itself, and its rules. `using ImgAdvertising = …` (derived from
/// ImgAdvertisingXXScript) is optional.
template <class F>
concept FrameDescriptor =
    std::derived_from<typename F::GameManager, GameManagerXXScript<F>> &&
    std::derived_from<typename F::Timer, TimerXXScript<F>> &&
    std::derived_from<typename F::CanvasManager, CanvasManagerXXScript> &&
    std::derived_from<typename F::PnlPunteggioFinale, PnlPunteggioFinaleXXScript<F>> &&
    std::derived_from<typename F::AudioManager, AudioManagerXXScript> &&
    std::same_as<std::remove_cv_t<decltype(F::rules)>, FrameRules>;

namespace framekit {

/// Whether a descriptor names a sponsor image holder of its own.
template <class F>
concept HasImgAdvertising = requires { typename F::ImgAdvertising; } &&
                            std::derived_from<typename F::ImgAdvertising, ImgAdvertisingXXScript>;

template <class F>
struct ImgAdvertisingOf {
    using type = ImgAdvertisingXXScript;
};
template <HasImgAdvertising F>
struct ImgAdvertisingOf<F> {
    using type = typename F::ImgAdvertising;
};

/// How a game's frame looks: the names, sounds and places of the shared objects (reference units
/// on the 1080 × 1920 canvas, centre origin).
struct FrameLook {
    /// The game's two digits: the frame objects are named after the fields that reference them
    /// ("gameManager07", "timer07", "pnlPunteggioFinale07").
    std::string number;
    /// Resource name of the looping background track, playing from the scene start.
    std::string music = "Audio/Games/Frame/audioG1_00Sottofondo";
    /// Resource name of the victory sound.
    std::string victory = "Audio/Games/Frame/audioG1_01Vittoria";
    /// A full-screen image under everything ("imgSfondo"); none when empty.
    std::string background;
    /// The canvas scaler's blend between matching the width (0) and the height (1).
    float matchWidthOrHeight = 0;

    // Heads-up display; a piece turned off is the game's to make (it sets the field itself).
    bool logo = true;  ///< "imgAdvertising", the sponsor's logo
    Vector2 logoAt{-300, 850}, logoSize{340, 121};
    bool points = true;  ///< "txtPoints"
    Vector2 pointsAt{300, 850};
    float pointsFontSize = 64;
    bool timer = true;  ///< the pill "timerNN" carrying the timer and its "txtTimer"
    Vector2 timerAt{0, 700}, timerSize{320, 120}, timerTextSize{260, 100};
    float timerFontSize = 56;
    std::string timerSprite = "Sprites/Games/Frame/PannelloTimer";
    bool lives = true;  ///< "imgLives0" … "imgLives2"
    Vector2 livesAt{-110, 560};
    float livesStep = 110;
    bool countdown = true;  ///< "txtTimeToStartDisplay", centred
    bool confetti = true;   ///< "pnlConfetti", inactive until the play ends
    bool finalPanel = true;  ///< FinishFrame builds "pnlPunteggioFinaleNN" over the game's objects
};

/// The frame's components of one scene, as BuildFrame made them.
template <FrameDescriptor F>
struct FrameParts {
    GameObject* canvas = nullptr;
    typename F::GameManager* gameManager = nullptr;
    typename F::Timer* timer = nullptr;
    typename F::CanvasManager* canvasManager = nullptr;
    typename F::AudioManager* audioManager = nullptr;
    typename F::PnlPunteggioFinale* pnlPunteggioFinale = nullptr;  ///< set by FinishFrame
    typename ImgAdvertisingOf<F>::type* imgAdvertising = nullptr;  ///< null without a holder
    PnlExitGameScript* pnlExitGame = nullptr;                      ///< set by FinishFrame
};

/// Points the frame's components at each other (BuildFrame and FinishFrame call it; a game that
/// replaces a component calls it again).
template <FrameDescriptor F>
void WireFrame(FrameParts<F>& f) {
    f.gameManager->timerXX = f.timer;
    f.gameManager->canvasManagerXX = f.canvasManager;
    f.gameManager->audioManagerXX = f.audioManager;
    f.gameManager->pnlPunteggioFinaleXX = f.pnlPunteggioFinale;
    f.timer->gameManagerXX = f.gameManager;
    f.timer->canvasManagerXX = f.canvasManager;
    if (f.pnlPunteggioFinale) {
        f.pnlPunteggioFinale->gameManagerXX = f.gameManager;
        f.pnlPunteggioFinale->timerXX = f.timer;
    }
}

/// The canvas, the display, the managers, the timer, the audio and the sponsor logo.
template <FrameDescriptor F>
FrameParts<F> BuildFrame(Scene& scene, const FrameLook& look) {
    SceneBuild build(scene);
    FrameParts<F> f;
    const std::string& n = look.number;
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = look.matchWidthOrHeight;
    f.canvas = canvas;
    if (!look.background.empty())
        MakeImage(scene, "imgSfondo", f.canvas, {0, 0}, {1080, 1920}, look.background)->raycastTarget = false;

    f.gameManager = scene.CreateObject("gameManager" + n)->AddComponent<typename F::GameManager>();
    f.canvasManager = scene.CreateObject("canvasManager" + n)->AddComponent<typename F::CanvasManager>();
    GameObject* audioObject = scene.CreateObject("audioManager" + n);
    f.audioManager = audioObject->AddComponent<typename F::AudioManager>();
    f.audioManager->audioG1_00Sottofondo = MakeSound(scene, "audioG1_00Sottofondo", audioObject, look.music, true);
    f.audioManager->audioG1_00Sottofondo->gameObject()->SetActive(true);
    f.audioManager->audioG1_01Vittoria = MakeSound(scene, "audioG1_01Vittoria", audioObject, look.victory);

    Image* logo = nullptr;
    if (look.logo) {
        logo = MakeImage(scene, "imgAdvertising", f.canvas, look.logoAt, look.logoSize);
        logo->preserveAspect = true;
    }
    auto* hud = f.canvasManager;
    if (look.points)
        hud->txtPoints = MakeText(scene, "txtPoints", f.canvas, look.pointsAt, {400, 110}, look.pointsFontSize, "0", true);
    if (look.timer) {
        Image* pill = MakeImage(scene, "timer" + n, f.canvas, look.timerAt, look.timerSize, look.timerSprite);
        hud->txtTimer = MakeText(scene, "txtTimer", pill->gameObject(), {0, 0}, look.timerTextSize,
                                 look.timerFontSize, "01:00.00", true);
        f.timer = pill->gameObject()->AddComponent<typename F::Timer>();
    } else {
        f.timer = scene.CreateObject("timer" + n)->AddComponent<typename F::Timer>();
    }
    if (look.lives) {
        for (int i = 0; i < 3; ++i)
            hud->imgLives.push_back(MakeImage(scene, "imgLives" + std::to_string(i), f.canvas,
                                              look.livesAt + Vector2(look.livesStep * i, 0), {96, 96},
                                              "Sprites/Games/Frame/VitaPiena"));
        hud->imgTypeLives = {ResourceSprite("Sprites/Games/Frame/VitaPiena"),
                             ResourceSprite("Sprites/Games/Frame/VitaPersa")};
    }
    if (look.countdown) {
        hud->txtTimeToStartDisplay = MakeText(scene, "txtTimeToStartDisplay", f.canvas, {0, 0}, {400, 300}, 160);
    }
    if (look.confetti) {
        hud->pnlConfetti = MakeFullScreen(scene, "pnlConfetti", f.canvas);
        hud->pnlConfetti->SetActive(false);
    }
    if constexpr (HasImgAdvertising<F>) {
        f.imgAdvertising = scene.CreateObject("imgAdvertising" + n)->AddComponent<typename F::ImgAdvertising>();
        f.imgAdvertising->imgAdvertising = logo;
        f.imgAdvertising->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    }
    WireFrame(f);
    return f;
}

/// What draws over the game's objects: the final score panel (unless the look leaves it to the
/// game), then the exit button and its panel, last on the canvas.
template <FrameDescriptor F>
void FinishFrame(Scene& scene, FrameParts<F>& f, const FrameLook& look) {
    SceneBuild build(scene);
    if (look.finalPanel) {
        GameObject* holder = MakeFullScreen(scene, "pnlPunteggioFinale" + look.number, f.canvas);
        f.pnlPunteggioFinale = holder->AddComponent<typename F::PnlPunteggioFinale>();
        Wire(*f.pnlPunteggioFinale, BuildFinalPanel(scene, holder));
    }
    f.pnlExitGame = BuildExitPanel(scene, f.canvas);
    WireFrame(f);
}

/// The frame references still unset, by field name (empty when the frame is wired).
template <FrameDescriptor F>
std::vector<std::string> MissingFrameWiring(const FrameParts<F>& f) {
    std::vector<std::string> missing;
    auto need = [&](const void* p, const char* name) {
        if (!p) missing.push_back(name);
    };
    need(f.gameManager, "gameManager");
    need(f.timer, "timer");
    need(f.canvasManager, "canvasManager");
    need(f.audioManager, "audioManager");
    need(f.pnlPunteggioFinale, "pnlPunteggioFinale");
    need(f.pnlExitGame, "pnlExitGame");
    if (missing.empty()) {
        need(f.gameManager->timerXX, "gameManager.timerXX");
        need(f.gameManager->canvasManagerXX, "gameManager.canvasManagerXX");
        need(f.gameManager->audioManagerXX, "gameManager.audioManagerXX");
        need(f.gameManager->pnlPunteggioFinaleXX, "gameManager.pnlPunteggioFinaleXX");
        need(f.timer->gameManagerXX, "timer.gameManagerXX");
        need(f.timer->canvasManagerXX, "timer.canvasManagerXX");
        need(f.pnlPunteggioFinale->gameManagerXX, "pnlPunteggioFinale.gameManagerXX");
        need(f.pnlPunteggioFinale->timerXX, "pnlPunteggioFinale.timerXX");
        need(f.pnlPunteggioFinale->pnlPunteggioFinale, "pnlPunteggioFinale.pnlPunteggioFinale");
        need(f.audioManager->audioG1_00Sottofondo, "audioManager.audioG1_00Sottofondo");
        need(f.audioManager->audioG1_01Vittoria, "audioManager.audioG1_01Vittoria");
        need(f.canvasManager->txtTimer, "canvasManager.txtTimer");
    }
    return missing;
}

}  // namespace framekit
