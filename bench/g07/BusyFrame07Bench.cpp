// The bubble game's scene at a busy moment, on the headless clock: 23 s into the play (the help
// has come, the spawns are at their fastest, the pools have grown to what the play needs), with a
// tap every tenth frame bursting the highest bubble in view (burst effect, popup, sound, points).
// The play's end is moved out of reach (`maxCounterWaste`, scene configuration) so that the
// measured frames are all in play. Target: at most 1 ms of CPU per frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/support/FrameCpu.h"
#include "engine/assets/DataFolders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/Scene07.h"
#include "games/g07/SpawnerBubbles07Script.h"

namespace {

using bench::ThreadCpuUs;

size_t Live(const std::vector<GameObject*>& pool) {
    return static_cast<size_t>(std::count_if(pool.begin(), pool.end(), [](GameObject* o) { return o->activeSelf(); }));
}

void BM_BusyFrame(benchmark::State& state) {
    setenv("GIOSTRA_LOG_ECHO", "0", 0);
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    Engine::Reset();
    Audio::UseSilentBackend();
    HeadlessLoop::SetTargetFrameRate(60);
    Input::Install();
    RegisterUiAnimationProperties();
    Random::InitState(707);
    SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"hub", [](Scene&) {}}, {kGame07SceneName, BuildGame07Scene}});
    SceneManager::LoadSceneNow(2);
    Scene& scene = *SceneManager::GetActiveScene();
    auto* gm = scene.FindObjectOfType<GameManager07Script>(true);
    auto* spawner = scene.FindObjectOfType<SpawnerBubbles07Script>(true);
    gm->maxCounterWaste = 1 << 30;
    HeadlessLoop::RunFor(23.0);

    const Camera* camera = Camera::main();
    const int burstBefore = gm->counterWaste + gm->counterAnimal;
    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    long frame = 0;
    size_t mostLive = 0;
    Vector2 finger;
    for (auto _ : state) {
        // Every tenth frame a finger lands on the highest bubble in view and lifts the next frame;
        // the burst happens inside the measured frame.
        if (frame % 10 == 0) {
            float highest = -1e9f;
            for (BubblePop07Script* bubble : scene.FindObjectsOfType<BubblePop07Script>()) {
                const Vector3 at = camera->WorldToScreenPoint(bubble->transform().position());
                if (at.y > highest && at.y < Screen::height - 400 && at.y > 100) {
                    highest = at.y;
                    finger = Vector2(at);
                }
            }
            Input::InjectTouch(0, TouchPhase::Began, finger);
        } else if (frame % 10 == 1) {
            Input::InjectTouch(0, TouchPhase::Ended, finger);
        }
        const double begin = ThreadCpuUs();
        HeadlessLoop::RunFrames(1);
        frameUs.push_back(ThreadCpuUs() - begin);
        ++frame;
        mostLive = std::max(mostLive, Live(spawner->poolerListWastes) + Live(spawner->poolerListAnimals) +
                                          Live(spawner->poolerListTxtPunteggioOttenuto) +
                                          Live(spawner->poolerListBubblesBursts));
    }
    const bench::FrameSummary cpu = bench::Summarise(frameUs);
    state.counters["mean_us"] = cpu.mean;
    state.counters["p99_us"] = cpu.p99;
    state.counters["worst_us"] = cpu.worst;
    state.counters["bursts"] = gm->counterWaste + gm->counterAnimal - burstBefore;
    state.counters["most_live"] = static_cast<double>(mostLive);
    state.counters["pool_objects"] = static_cast<double>(
        spawner->poolerListWastes.size() + spawner->poolerListAnimals.size() +
        spawner->poolerListTxtPunteggioOttenuto.size() + spawner->poolerListBubblesBursts.size());
    SceneManager::Reset();
    Engine::Reset();
    giostra::DataFolders::SetDataPath({});
}
// 3 600 frames are a minute of play.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
