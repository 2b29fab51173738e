// CPU per simulated frame of the word game's busiest moment: a full row being checked, every
// placed tile running its response (the right ones moving out, turning green, spinning and moving
// back) with the letters' labels following them, until the verdict. Target: at most 1 ms a frame.
// Also the board's rules alone: one whole attempt (every drop and the check) without a scene.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/GameIds.h"
#include "games/g08/Board08.h"
#include "games/g08/Game08.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Word08.h"
#include "host/ObjectStorageScript.h"

namespace {

// The built-in word, the longest of the server's words, and a very long word (26 slots).
const char* kWords[] = {"oceano", "formaggio", "precipitevolissimevolmente"};

// The scene with the row filled right, 1 s after the last drop: the first tile's response starts.
GameManager08Script* LoadCheckingScene(const char* word) {
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    ObjectStorageScript::word = word;
    Random::InitState(8);
    HeadlessLoop::frameStep = 1.0 / 60;
    AutomationDriver::RegisterBuiltins();
    Game08::RegisterDriverCommands();
    SceneManager::SetBuildList({{"start", [](Scene&) {}},
                                {"hub", [](Scene&) {}},
                                {FindGame(Game08::id)->sceneName, [](Scene& s) { Game08::BuildScene(s); }}});
    SceneManager::LoadSceneNow(2);
    auto* gm = SceneManager::GetActiveScene()->FindObjectOfType<GameManager08Script>(true);
    HeadlessLoop::RunFor(0.6);
    const Board08& board = gm->horizontalLayout08->Board();
    for (int i = 0; i < static_cast<int>(board.Word().size()); ++i)
        AutomationDriver::Execute("drag08 " + board.Word()[i] + " " + std::to_string(i + 1));
    HeadlessLoop::RunFor(1.0);
    return gm;
}

// One iteration is one whole check, from the first tile's response to the verdict, frame by
// frame; the scene's set-up is not timed. "frame" is the CPU time per frame.
void BM_CheckAnimatingEveryTile(benchmark::State& state) {
    const char* word = kWords[state.range(0)];
    double frames = 0;
    size_t slots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager08Script* gm = LoadCheckingScene(word);
        slots = gm->horizontalLayout08->Board().Slots().size();
        state.ResumeTiming();
        if (!gm->isCheckActive) {
            state.SkipWithError("the row was not filled");
            break;
        }
        while (gm->isCheckActive) {
            Engine::Tick(1.0f / 60);
            ++frames;
        }
    }
    state.counters["frames/check"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slots"] = static_cast<double>(slots);
    Engine::Reset();
}
BENCHMARK(BM_CheckAnimatingEveryTile)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

// One attempt on the rules alone: every slot filled from the masters, then the check.
void BM_BoardAttempt(benchmark::State& state) {
    const auto word = *SplitWord08(kWords[state.range(0)]);
    Random::InitState(3);
    std::vector<std::string> letters = GetUniqueLetters08(word);
    ShuffleLetters08(letters);
    for (auto _ : state) {
        Board08 board;
        board.Create(word, letters);
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            int master = -1;
            for (int m : board.Masters())
                if (board.Tile(m)->letter == word[(i + 1) % word.size()]) master = m;
            board.TouchSlot(master, i);
            board.CollisionBase(master, true);
        }
        benchmark::DoNotOptimize(board.CheckNow());
    }
}
BENCHMARK(BM_BoardAttempt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
