// The snake game's busy moment: a snake of 30 segments turning at every step, with a fruit, bombs
// and the gift box on the field.
//   BM_FieldTurningStep: one step of the rules alone (the move, the growth check, the contacts).
//   BM_SceneFrameTurning: one frame of the whole scene on the headless clock (null renderer,
//     silent audio): the player's key, the input, the step timer, a step and its contacts, the
//     nodes' objects moved, the popups and the frame's display. A turn steps at once, so every
//     frame here carries one step.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/assets/DataFolders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/UiDriverCommands.h"
#include "games/g11/Game11.h"
#include "games/g11/PlayerController11Script.h"
#include "host/ObjectStorageScript.h"

namespace {

// A 30-segment snake coiled in the middle of the field, heading up.
void LayThirtySegments(SnakeField11& f) {
    f.nodes.clear();
    for (int i = 0; i <= 30; ++i) f.nodes.push_back({0, -i});
    f.direction = PlayerDirection::Up;
}

void BM_FieldTurningStep(benchmark::State& state) {
    Random::InitState(11);
    SnakeField11 f;
    f.InitPlayer({0, 0});
    LayThirtySegments(f);
    f.InstatiatePichUp(true);
    f.InstantiateBonus();
    for (int i = 0; i < 3; ++i) f.InstatiatePichUp(false);
    // Up, right, up, left …: a staircase that turns at every step and never meets its tail.
    const PlayerDirection turns[] = {PlayerDirection::Up, PlayerDirection::Right, PlayerDirection::Up,
                                     PlayerDirection::Left};
    int i = 0;
    for (auto _ : state) {
        f.SetInputDirection(turns[i++ & 3]);
        benchmark::DoNotOptimize(f.nodes.data());
    }
    state.counters["segments"] = static_cast<double>(f.nodes.size() - 1);
}
BENCHMARK(BM_FieldTurningStep);

void BM_SceneFrameTurning(benchmark::State& state) {
    setenv("GIOSTRA_LOG_ECHO", "0", 0);
    LogSink::SetEcho(false);
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    ObjectStorageScript::ResetForTests();
    Engine::Reset();
    Audio::UseSilentBackend();
    Input::Reset();
    Input::Install();
    HeadlessLoop::frameStep = 1.0 / 60.0;
    AutomationDriver::ResetForTests();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
    Random::InitState(11);
    SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"hub", [](Scene&) {}},
                                {std::string(FindGame(Game11::id)->sceneName), Game11::BuildScene}});
    SceneManager::LoadSceneNow(2);
    Scene* scene = SceneManager::GetActiveScene();
    HeadlessLoop::RunFrames(2);
    if (!Game11::BeginPlay()) {
        state.SkipWithError("the tutorial did not close");
        return;
    }
    auto* gm = scene->FindObjectOfType<GameManager11Script>(true);
    auto* snake = scene->FindObjectOfType<PlayerController11Script>(true);
    HeadlessLoop::RunFor(5.3);
    if (gm->state != GameState::play) {
        state.SkipWithError("the play did not start");
        return;
    }
    // Grow 30 segments with the snake's own growth (one per step), then coil them up.
    for (int k = 0; k < 28; ++k) {
        gm->Field().createNodeAtTail = true;
        snake->ForceMove();
    }
    gm->Field().itemsTaken = 0;
    LayThirtySegments(gm->Field());
    snake->direction = PlayerDirection::Up;
    snake->ForceMove();
    const char* keys[] = {"up", "right", "up", "left"};
    int i = 0, steps = 0;
    for (auto _ : state) {
        const char* key = keys[i++ & 3];
        const Cell11 before = gm->Field().nodes[0];
        Input::InjectKey(key, true);
        HeadlessLoop::RunFrames(1);
        Input::InjectKey(key, false);
        steps += gm->Field().nodes[0] != before;
    }
    state.counters["segments"] = static_cast<double>(snake->nodes.size() - 1);
    // Steps per frame (1: every measured frame moved the snake).
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    SceneManager::SetBuildList({});
    Engine::Reset();
}
BENCHMARK(BM_SceneFrameTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
