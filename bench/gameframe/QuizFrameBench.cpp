// CPU per simulated frame of the quiz scene on the headless loop: while the answers wait for a
// tap (clock running, music playing) and while the final score panel counts.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/Scene03.h"
#include "host/ObjectStorageScript.h"

namespace {

GameManager03Script* LoadQuiz() {
    Engine::Reset();
    Input::Reset();
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    ObjectStorageScript::question = "Quale frutto è giallo?";
    ObjectStorageScript::answers01 = "Mela";
    ObjectStorageScript::answers02 = "Banana";
    ObjectStorageScript::answers03 = "Kiwi";
    ObjectStorageScript::correctAnswer = 2;
    ObjectStorageScript::percentPoints = 100;
    SceneManager::SetBuildList(
        {{"start", [](Scene&) {}}, {"hub", [](Scene&) {}}, {kGame03SceneName, BuildGame03Scene}});
    SceneManager::LoadSceneNow(2);
    return SceneManager::GetActiveScene()->FindObjectOfType<GameManager03Script>(true);
}

void BM_QuizAnswering(benchmark::State& state) {
    LoadQuiz();
    HeadlessLoop::RunFor(2.0);  // past the start sequence: the clock runs
    for (auto _ : state) Engine::Tick(1.0f / 60);
    Engine::Reset();
}
BENCHMARK(BM_QuizAnswering)->Unit(benchmark::kMicrosecond);

void BM_QuizFinalPanel(benchmark::State& state) {
    GameManager03Script* gm = nullptr;
    long long frame = 0;
    for (auto _ : state) {
        // Each final panel lasts a few seconds: start a fresh play when the hub has been reached.
        if (!gm || frame == 0) {
            state.PauseTiming();
            gm = LoadQuiz();
            HeadlessLoop::RunFor(2.0);
            gm->index = 0;
            gm->btnsAnswers[1]->Press();
            HeadlessLoop::RunFor(0.6);  // the panel is up
            state.ResumeTiming();
        }
        Engine::Tick(1.0f / 60);
        frame = (frame + 1) % 240;  // 4 s of counting per play
    }
    Engine::Reset();
}
BENCHMARK(BM_QuizFinalPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
