// CPU per simulated frame of the tilting maze at a busy moment, as the program runs it headless:
// the ball rolling along the walls of maze 0 while the phone's tilt goes round in a circle, so
// that the board keeps turning (a kinematic compound of floor and walls pushing the ball), the
// ball keeps meeting walls, coins, diamonds and holes, and the clock and the display run. Each
// benchmark iteration is one frame at 60 frames per second. A ball that falls comes back after
// 2 s as in a play; the frames without a ball are left out of the figures.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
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
#include "engine/platform/HeadlessLoop.h"
#include "games/GameIds.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/Game04.h"

namespace {

using bench::ThreadCpuUs;

void BM_BallAlongTheWallsOfATiltingBoard(benchmark::State& state) {
    setenv("GIOSTRA_LOG_ECHO", "0", 0);
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    Engine::Reset();
    Audio::UseSilentBackend();
    HeadlessLoop::SetTargetFrameRate(60);
    Input::Install();
    // A seed whose draw is maze 0 (the scene's first random number).
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        if (MazeOfDraw04(DrawMaze04()) == 0) break;
    }
    Random::InitState(seed);
    Game04::RegisterDriverCommands();
    SceneManager::SetBuildList({{"Start", [](Scene&) {}},
                                {"Home", [](Scene&) {}},
                                {FindGame(Game04::id)->sceneName, Game04::BuildScene}});
    SceneManager::LoadSceneNow(2);
    HeadlessLoop::RunFor(3.2);
    Scene& scene = *SceneManager::GetActiveScene();
    auto* manager = scene.FindObjectOfType<GameManager04Script>(true);
    if (!manager->CurrentBall()) {
        state.SkipWithError("no ball after the start picture");
        return;
    }

    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    int frame = 0;
    double travel = 0;
    Vector3 last = manager->CurrentBall()->transform().position();
    for (auto _ : state) {
        // The tilt goes round once every 4 s, 0.35 g from flat.
        const double phase = 2 * 3.14159265358979 * frame / 240.0;
        Input::SetAcceleration(Vector3(0.35f * static_cast<float>(std::cos(phase)),
                                       0.35f * static_cast<float>(std::sin(phase)), -1));
        const bool rolling = manager->CurrentBall() != nullptr;
        const double begin = ThreadCpuUs();
        HeadlessLoop::RunFrames(1);
        const double used = ThreadCpuUs() - begin;
        if (rolling) frameUs.push_back(used);
        ++frame;
        state.PauseTiming();
        if (const Ball04Script* ball = manager->CurrentBall()) {
            const Vector3 now = ball->transform().position();
            if (rolling) travel += glm::length(now - last);
            last = now;
        }
        state.ResumeTiming();
    }
    const bench::FrameSummary cpu = bench::Summarise(frameUs);
    state.counters["mean_us"] = cpu.mean;
    state.counters["p99_us"] = cpu.p99;
    state.counters["worst_us"] = cpu.worst;
    state.counters["travel_m"] = travel;
    state.counters["balls"] = manager->Keeper().Made();
    state.counters["points"] = manager->totalPoints;
    if (manager->Keeper().GoalReached()) state.SkipWithError("the ball reached the goal during the run");
    SceneManager::Reset();
    Engine::Reset();
    giostra::DataFolders::SetDataPath({});
}
// 6 000 frames are 100 simulated seconds of rolling.
BENCHMARK(BM_BallAlongTheWallsOfATiltingBoard)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
