// CPU per simulated frame of the archery scene on the headless loop: while an arrow is in flight
// (the camera following it, the physics stepping it) and while the player aims with the finger
// held (each frame the trajectory line's up to 300 preview steps and the landing preview's 400
// steps with a downward ray each).
#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/UiDriverCommands.h"
#include "games/g02/Arrow02Script.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/Game02.h"
#include "games/g02/PlayerController02Script.h"
#include "games/g02/ProjectionLineArrow02Script.h"
#include "engine/physics/PhysicsScene.h"
#include "host/ObjectStorageScript.h"

namespace {

GameManager02Script* gm = nullptr;
PlayerController02Script* player = nullptr;

bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        HeadlessLoop::RunFrames(1);
        if (done()) return true;
    }
    return false;
}

/// The scene loaded, the intro closed and the trial button pressed: the player may aim.
bool LoadToAiming() {
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
    Physics::Reset();
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    AutomationDriver::ResetForTests();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
    Game02::RegisterDriverCommands();
    SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"hub", [](Scene&) {}},
                                {std::string(FindGame(Game02::id)->sceneName), Game02::BuildScene}});
    SceneManager::LoadSceneNow(2);
    Scene* scene = SceneManager::GetActiveScene();
    gm = scene->FindObjectOfType<GameManager02Script>(true);
    player = scene->FindObjectOfType<PlayerController02Script>(true);
    auto* cam = scene->FindObjectOfType<CameraController02Script>(true);
    HeadlessLoop::RunFrames(2);
    if (AutomationDriver::Execute("tap Canvas/pnlVideoIntro02/videoIntro02/btnProsegui") != "ok") return false;
    if (!RunUntil([&] { return gm->canvasManager02->btnTiroProva->gameObject()->activeInHierarchy(); }, 5)) return false;
    if (AutomationDriver::Execute("tap Canvas/btnTiroProva") != "ok") return false;
    return RunUntil([&] { return gm->isStartGame && !cam->isCameraMovement; }, 3);
}

void BM_ArrowInFlight(benchmark::State& state) {
    Arrow02Script* arrow = nullptr;
    long long frames = 0;
    for (auto _ : state) {
        if (!arrow || arrow->isShoot) {
            // A fresh shot at the farthest target; loading and aiming are not timed.
            state.PauseTiming();
            if (!LoadToAiming() || AutomationDriver::Execute("shoot02 -360 280") != "ok") {
                state.SkipWithError("the archer could not shoot");
                break;
            }
            arrow = player->LastArrow()->GetComponent<Arrow02Script>();
            state.ResumeTiming();
        }
        Engine::Tick(1.0f / 60);
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    Engine::Reset();
}
BENCHMARK(BM_ArrowInFlight)->Unit(benchmark::kMicrosecond);

void BM_Aiming(benchmark::State& state) {
    if (!LoadToAiming() || AutomationDriver::Execute("aim02 -300 360") != "ok") {
        state.SkipWithError("the archer could not aim");
        return;
    }
    // Full elevation: the line runs its 300 steps and the landing preview its 400 with rays.
    for (auto _ : state) Engine::Tick(1.0f / 60);
    Engine::Reset();
}
BENCHMARK(BM_Aiming)->Unit(benchmark::kMicrosecond);

void BM_AimingWholeBudget(benchmark::State& state) {
    if (!LoadToAiming()) {
        state.SkipWithError("the archer could not aim");
        return;
    }
    // With the preview's obstacle copies gone, its arrows never halt: every frame runs all 300
    // line steps and all 400 landing steps with their rays, the preview's whole budget.
    auto* preview = SceneManager::GetActiveScene()->FindObjectOfType<ProjectionLineArrow02Script>(true);
    for (const auto& root : preview->Simulation()->scene().roots()) GameObject::Destroy(root.get());
    HeadlessLoop::RunFrames(1);
    if (AutomationDriver::Execute("aim02 -300 360") != "ok") {
        state.SkipWithError("the archer could not aim");
        return;
    }
    for (auto _ : state) Engine::Tick(1.0f / 60);
    Engine::Reset();
}
BENCHMARK(BM_AimingWholeBudget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
