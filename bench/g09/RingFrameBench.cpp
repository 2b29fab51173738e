// CPU per simulated frame of the ring scene at a busy moment, as the program runs it headless:
// the ring, kept in the air by taps, inside the tuna school (its growing push every physics
// step) while a caught sponsor bubble's product flies out with its popup and effects, the
// pufferfish crossing, the shell open and the pearl hovering, the ambient fish moving. Each
// iteration is one frame; every 1.5 s the moment is set up again (outside the timing): the school
// back around the ring and a new bubble thrown at it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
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
#include "engine/platform/HeadlessLoop.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/Scene09.h"
#include "games/g09/Sponsor09Script.h"
#include "games/g09/Torus09Script.h"
#include "host/ObjectStorageScript.h"

namespace {

using bench::ThreadCpuUs;

// Puts the school around the ring and throws a bubble at it.
void SetUpTheMoment(GameManager09Script* gm) {
    Rigidbody* ring = gm->torus08->rb;
    const Vector3 at = ring->position();
    gm->pesciTonno->SetActive(true);
    gm->pesciTonno->GetComponent<Rigidbody>()->SetPosition(at + Vector3(0.4f, 0, 0));
    gm->InstantiateSponsor();
    Sponsor09Script* bubble = SceneManager::GetActiveScene()->FindObjectsOfType<Sponsor09Script>().back();
    bubble->rb->SetPosition(at + Vector3(0.8f, 0.1f, 0));
    bubble->rb->SetVelocity(Vector3(-4, 0, 0));
}

void BM_RingBusyFrame(benchmark::State& state) {
    setenv("GIOSTRA_LOG_ECHO", "0", 0);
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    ObjectStorageScript::ResetForTests();
    Engine::Reset();
    Audio::UseSilentBackend();
    Input::Install();
    HeadlessLoop::SetTargetFrameRate(60);
    Random::InitState(9);
    SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"Home", [](Scene&) {}}, {kGame09SceneName, BuildGame09Scene}});
    SceneManager::LoadSceneNow(2);
    auto* gm = SceneManager::GetActiveScene()->FindObjectOfType<GameManager09Script>(true);
    HeadlessLoop::RunFor(7.2);  // the play has started
    gm->PescePalla();
    Rigidbody* ring = gm->torus08->rb;
    ring->SetPosition(Vector3(-0.8f, 1.6f, 0));

    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    long long frame = 0, inSchool = 0, flyingOut = 0;
    for (auto _ : state) {
        if (frame % 90 == 0) {
            state.PauseTiming();
            SetUpTheMoment(gm);
            state.ResumeTiming();
        }
        // A tap every 12 frames keeps the ring up, on the side that holds it near the middle.
        if (frame % 12 == 0) {
            const float x = ring->position().x > -0.8f ? 270.0f : 810.0f;
            Input::InjectTouch(0, TouchPhase::Began, {x, 900});
        } else if (frame % 12 == 1) {
            Input::InjectTouch(0, TouchPhase::Ended, {0, 900});
        }
        const double cpuBegin = ThreadCpuUs();
        HeadlessLoop::RunFrames(1);
        frameUs.push_back(ThreadCpuUs() - cpuBegin);
        inSchool += gm->torus08->Tuna().Inside();
        for (auto* bubble : SceneManager::GetActiveScene()->FindObjectsOfType<Sponsor09Script>())
            if (bubble->IsCaught()) {
                ++flyingOut;
                break;
            }
        ++frame;
    }
    if (gm->counterBasket >= 10) state.SkipWithError("the play ended during the run");
    const double n = static_cast<double>(std::max<size_t>(1, frameUs.size()));
    const bench::FrameSummary cpu = bench::Summarise(frameUs);
    state.counters["cpu_us_mean"] = cpu.mean;
    state.counters["cpu_us_p99"] = cpu.p99;
    state.counters["cpu_us_max"] = cpu.worst;
    state.counters["in_school"] = static_cast<double>(inSchool) / n;
    state.counters["flying_out"] = static_cast<double>(flyingOut) / n;
    Engine::Reset();
}
BENCHMARK(BM_RingBusyFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
