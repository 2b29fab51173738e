// CPU per simulated frame of the lane runner on the headless loop, at the scene's 30 frames a
// second: a busy moment with the turbo held (the world at 30, items and enemies coming, strikes,
// explosions and score texts from the pools, road tiles recycled), and the same road at the
// normal speed.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/PointerEvents.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/Scene01.h"
#include "games/g01/Turbo01Script.h"
#include "host/ObjectStorageScript.h"

namespace {

constexpr float kFrame = 1.0f / 30;

struct Play {
    GameManager01Script* gm = nullptr;
    Turbo01Script* turbo = nullptr;
};

/// A fresh play, 8 s in (the road full, the pools in use), with the turbo held when asked.
Play LoadBusyPlay(bool turbo) {
    Engine::Reset();
    Input::Reset();
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    Random::InitState(1);
    SceneManager::SetBuildList({{"start", [](Scene&) {}}, {"hub", [](Scene&) {}}, {kGame01SceneName, BuildGame01Scene}});
    SceneManager::LoadSceneNow(2);
    Scene* scene = SceneManager::GetActiveScene();
    Play play{scene->FindObjectOfType<GameManager01Script>(true), scene->FindObjectOfType<Turbo01Script>(true)};
    for (int i = 0; i < 8 * 30; ++i) Engine::Tick(kFrame);
    if (turbo) {
        PointerEventData press;
        play.turbo->OnPointerDown(press);
    }
    return play;
}

void RunBusyFrames(benchmark::State& state, bool turbo) {
    Play play;
    for (auto _ : state) {
        // A play in turbo covers its distance in under 30 s: start a fresh one before its end.
        if (!play.gm || play.gm->distanceTravelled > 760) {
            state.PauseTiming();
            play = LoadBusyPlay(turbo);
            state.ResumeTiming();
        }
        Engine::Tick(kFrame);
    }
    Engine::Reset();
}

void BM_LaneRunnerTurbo(benchmark::State& state) {
    RunBusyFrames(state, true);
}
BENCHMARK(BM_LaneRunnerTurbo)->Unit(benchmark::kMicrosecond);

void BM_LaneRunnerNormalSpeed(benchmark::State& state) {
    RunBusyFrames(state, false);
}
BENCHMARK(BM_LaneRunnerNormalSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
