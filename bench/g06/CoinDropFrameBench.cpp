// CPU per simulated frame of the coin drop scene at its busiest, as the program runs it headless:
// a released ball falling among the turning bars, the pegs and the coins (their triggers, the
// point texts of the coins it takes, the slot walls' and obstacles' materials), the clock and
// the display. Each benchmark iteration is one frame at 60 frames per second. The ball is put
// back at the top of the obstacles whenever it gets past the last bars, and the coins it took
// come back, so that every measured frame has a ball in the busy part of the board.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <vector>

#include "bench/support/FrameCpu.h"
#include "engine/assets/DataFolders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/GameIds.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/CoinsAndDiamonds06Script.h"
#include "games/g06/Game06.h"
#include "games/g06/TouchScreen06Script.h"

namespace {

using bench::ThreadCpuUs;

void BM_BallAmongTurningObstacles(benchmark::State& state) {
    setenv("GIOSTRA_LOG_ECHO", "0", 0);
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    Engine::Reset();
    Audio::UseSilentBackend();
    HeadlessLoop::SetTargetFrameRate(60);
    Input::Install();
    Random::InitState(2026);
    Game06::RegisterDriverCommands();
    SceneManager::SetBuildList({{"Start", [](Scene&) {}},
                                {"Home", [](Scene&) {}},
                                {FindGame(Game06::id)->sceneName, Game06::BuildScene}});
    SceneManager::LoadSceneNow(2);
    HeadlessLoop::RunFrames(2);
    Scene& scene = *SceneManager::GetActiveScene();
    auto* manager = scene.FindObjectOfType<GameManager06Script>(true);
    Ball06Script* ball = manager->touchScreen06Script->ball06Script;
    if (AutomationDriver::Execute("drop06 -0.3") != "ok") {
        state.SkipWithError("the ball could not be dropped");
        return;
    }
    HeadlessLoop::RunFor(0.4);
    GameObject* coins = scene.FindPath("Board/Monete");
    // The spots the layout replaced stay off the board; every coin on it comes back.
    const auto& replacedSpots = scene.FindObjectOfType<CoinsAndDiamonds06Script>(true)->ReplacedSpots();
    const std::set<const Transform*> replaced(replacedSpots.begin(), replacedSpots.end());

    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    int restarts = 0;
    for (auto _ : state) {
        const double begin = ThreadCpuUs();
        HeadlessLoop::RunFrames(1);
        frameUs.push_back(ThreadCpuUs() - begin);
        state.PauseTiming();
        if (ball->transform().position().y < -0.9f || ball->HasLanded()) {
            // Back above the bars, somewhere else across the board, with every coin back.
            ball->rb->SetPosition(Vector3(Random::Range(-1.4f, 1.4f), 1.0f, 0));
            ball->rb->SetVelocity(Vector3(0));
            ball->Watch().Reset();
            for (const auto& coin : coins->children())
                if (!replaced.count(&coin->transform())) coin->SetActive(true);
            ++restarts;
        }
        state.ResumeTiming();
    }
    const bench::FrameSummary cpu = bench::Summarise(frameUs);
    state.counters["mean_us"] = cpu.mean;
    state.counters["p99_us"] = cpu.p99;
    state.counters["worst_us"] = cpu.worst;
    state.counters["restarts"] = restarts;
    if (ball->HasLanded()) state.SkipWithError("the ball landed in a slot during the run");
    SceneManager::Reset();
    Engine::Reset();
    giostra::DataFolders::SetDataPath({});
}
// 6 000 frames are 100 simulated seconds of a ball among the bars.
BENCHMARK(BM_BallAmongTurningObstacles)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
