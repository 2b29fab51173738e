// Frame-loop overhead: 10 000 objects with an every-frame hook, 1 000 live FrameTasks and
// 1 000 timed calls. Target: under 1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

struct Waiter : Component {
    int wakes = 0;
    FrameTask Loop(float period) {
        for (;;) {
            co_await WaitSeconds(period);
            ++wakes;
        }
    }
};

void BuildBenchScene() {
    SceneManager::LoadSceneNow("bench", [](Scene& scene) {
        for (int g = 0; g < 100; ++g) {
            GameObject* group = scene.CreateObject("group" + std::to_string(g));
            for (int i = 0; i < 100; ++i) {
                // Appended, not "o" + std::to_string(i): g++ 12 sees a false overlap in that sum.
                std::string name = "o";
                name.append(std::to_string(i));
                scene.CreateObject(name, group)->AddComponent<Spinner>();
            }
        }
    });
    Engine::Tick(1.0f / 60);
    Scene& scene = *SceneManager::GetActiveScene();
    GameObject* holder = scene.CreateObject("holder");
    for (int i = 0; i < 1000; ++i) {
        auto* w = holder->AddComponent<Waiter>();
        w->StartTask(w->Loop(0.05f + 0.001f * (i % 50)));
        w->CallRepeating("Tick", 0.1f, 0.25f + 0.001f * (i % 30), [w] { ++w->wakes; });
    }
}
}  // namespace

static void BM_FrameLoop(benchmark::State& state) {
    BuildBenchScene();
    for (auto _ : state) Engine::Tick(1.0f / 60);
    state.counters["objects"] = 10000;
    Engine::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);
