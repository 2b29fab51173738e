// CPU per simulated frame of the hub's idle home, as the program runs it headless: signed in for
// real against a giostra-server on loopback, past the start-up notices, the butterfly there, the
// coins and cups icons pulsing every five seconds and the play button shown. Each benchmark
// iteration is one frame; the run is long enough to hold many of the five-second icon animations,
// and the slowest frame is reported beside the mean.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/support/FrameCpu.h"
#include "bench/hub/HubServer.h"
#include "engine/assets/DataFolders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/Selectable.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "host/ClientSettings.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/HomeScene.h"
#include "hub/StartUpNoticePresser.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::ThreadCpuUs;

// Presses each start-up notice (and the team-change popup) once, when it is the panel on top and
// has finished opening, as a user would; true once the idle home has shown the play button and
// made it interactable.
bool PassNoticesToIdleHome(std::vector<WeakRef<GameObject>>& pressed) {
    CanvasManagerHomeScript* nav = CanvasManagerHomeScript::instance;
    if (!nav || !nav->pnlsHome) return false;
    hubnotices::PressTopNoticeOnce(nav, pressed, /*waitUntilOpen=*/true);
    GameObject* play = nav->btnGiocaAnimationHome;
    const Button* button = play ? play->GetComponent<Button>() : nullptr;
    return nav->butterflyAnimHome->activeSelf() && !nav->pnlDisableBtnsHome->activeSelf() && play &&
           play->activeInHierarchy() && button && button->IsInteractable();
}

// The program's headless set-up (see app/giostra/main.cpp), the host's OpenHomepage with a real
// token, and frames until the idle home; false (with a message) when it is not reached.
bool ReachIdleHome(hubbench::HubServer& server) {
    if (std::string err = server.Start(GIOSTRA_BENCH_SERVER_BINARY); !err.empty()) {
        std::fprintf(stderr, "hub bench: %s\n", err.c_str());
        return false;
    }
    if (std::string err = server.IssueHostToken("bench-idle-home", "Giulia Rossi"); !err.empty()) {
        std::fprintf(stderr, "hub bench: %s\n", err.c_str());
        return false;
    }
    server.ExportClientEnvironment();
    setenv("GIOSTRA_LOG_ECHO", "0", 0);  // the start-up's development log would drown the figures
    giostra::DataFolders::SetDataPath(GIOSTRA_BENCH_DATA_DIR);
    giostra::DataFolders::SetPersistentDataPath(server.Folder() / "local");

    // A fresh run of the module each time (repetitions run in one process).
    ObjectStorageScript::ResetForTests();
    Engine::Reset();
    Audio::UseSilentBackend();
    HeadlessLoop::SetTargetFrameRate(60);
    HeadlessLoop::beforeFrame = [] {
        if (giostra::WebRequestPump::ActiveCount() > 0)
            giostra::WebRequestPump::PollFor(std::chrono::milliseconds(100));
    };
    Input::Install();
    RegisterUiAnimationProperties();
    PrepareBackendTraffic();
    SceneManager::SetBuildList({
        {"Start",
         [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
        {"Home", BuildHomeScene},
    });
    SceneManager::LoadSceneNow(0);
    HostMessageResult message = ReadHostMessage("OpenHomepage", server.TokenFile());
    if (!message) {
        std::fprintf(stderr, "hub bench: %s\n", message.error.c_str());
        return false;
    }
    if (std::string err = DeliverHostMessage(*message.message); !err.empty()) {
        std::fprintf(stderr, "hub bench: %s\n", err.c_str());
        return false;
    }
    std::vector<WeakRef<GameObject>> pressed;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!PassNoticesToIdleHome(pressed)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "hub bench: the hub did not reach its idle home\n");
            return false;
        }
        HeadlessLoop::RunFrames(1);
    }
    return true;
}

void BM_IdleHomeFrame(benchmark::State& state) {
    hubbench::HubServer server;
    if (!ReachIdleHome(server)) {
        state.SkipWithError("the idle home was not reached");
        return;
    }
    // Settle: the play button's opening animation and a first round of icon pulses are done.
    HeadlessLoop::RunFor(6.0);
    const double simulatedStart = Time::time;
    const GameObject* coins = CanvasManagerHomeScript::instance->imgMoneteAnim;
    // Per frame: the thread's CPU time (what the target is about) and the wall time (which also
    // holds the waits for other processes on a shared machine).
    std::vector<double> frameUs, frameWallUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    frameWallUs.reserve(static_cast<size_t>(state.max_iterations));
    int coinPulses = 0;
    bool coinsAtRest = true;
    for (auto _ : state) {
        const double cpuBegin = ThreadCpuUs();
        const auto begin = Clock::now();
        HeadlessLoop::RunFrames(1);
        frameWallUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        frameUs.push_back(ThreadCpuUs() - cpuBegin);
        // The coins' pulse grows the icon and brings it back: count the pulses that started.
        const bool atRest = coins->transform().localScale.x <= 1.0001f;
        if (coinsAtRest && !atRest) ++coinPulses;
        coinsAtRest = atRest;
    }
    const bench::FrameSummary cpu = bench::Summarise(frameUs);
    state.counters["mean_us"] = cpu.mean;
    state.counters["p99_us"] = cpu.p99;
    state.counters["p999_us"] = cpu.p999;
    state.counters["worst_us"] = cpu.worst;
    state.counters["worst_wall_us"] =
        frameWallUs.empty() ? 0 : *std::max_element(frameWallUs.begin(), frameWallUs.end());
    state.counters["simulated_s"] = Time::time - simulatedStart;
    state.counters["coin_pulses"] = coinPulses;
    if (CanvasManagerHomeScript::instance &&
        !CanvasManagerHomeScript::instance->btnGiocaAnimationHome->activeSelf())
        state.SkipWithError("the play button went away during the run");
    SceneManager::Reset();
    Engine::Reset();
    HeadlessLoop::beforeFrame = nullptr;
    giostra::DataFolders::SetDataPath({});
    giostra::DataFolders::SetPersistentDataPath({});
}
// 36 000 frames are ten simulated minutes: 120 rounds of the coins and cups animations.
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);

}  // namespace

BENCHMARK_MAIN();
