// The server's replay of a match-three play: reading the log and running it again on the board's
// rules, for a whole 20-move play of the moves level (the level the game runs), and the whole
// check the server makes of a result (the replay inside its CPU clock).
// Target: at most 2 ms of one core per play.
#include <benchmark/benchmark.h>

#include "games/g10/Level10Rules.h"
#include "games/g10/Replay10.h"
#include "server/verify/ReplayCheck.h"
#include "tests/games/g10/PlainBoardPlay.h"

namespace {

void BM_ReplayPlay(benchmark::State& state) {
    const uint32_t seed = static_cast<uint32_t>(state.range(0));
    const Level10Setup setup = Level10SetupOf(LevelType::Moves);
    const RecordedPlay play = PlayOnThePlainBoard(seed, setup, 2500);
    int points = 0;
    int64_t work = 0;
    for (auto _ : state) {
        const ReplayResult10 replay = Replay10(seed, setup, play.log);
        if (!replay.Ok()) state.SkipWithError(replay.reason.c_str());
        points = replay.points;
        work = replay.work;
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
    state.counters["steps"] = static_cast<double>(work);
    state.counters["log bytes"] = static_cast<double>(play.log.size());
}
BENCHMARK(BM_ReplayPlay)->Arg(1)->Arg(2024)->Arg(987654321)->Unit(benchmark::kMicrosecond);

void BM_CheckResult(benchmark::State& state) {
    const uint32_t seed = 2024;
    const RecordedPlay play = PlayOnThePlainBoard(seed, Level10SetupOf(LevelType::Moves), 2500);
    const giostra::verify::PlayFacts facts{
        .gameId = giostra::verify::kMatchThreeGameId, .seed = seed, .claimed = play.points, .log = play.log};
    for (auto _ : state) {
        const giostra::verify::PlayCheck check = giostra::verify::CheckPlay(facts);
        if (check.verdict != giostra::verify::Verdict::Verified) state.SkipWithError(check.reason.c_str());
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(BM_CheckResult)->Unit(benchmark::kMicrosecond);

}  // namespace
