// The server's replay of a snake play: reading the log and running it again on the field's rules,
// for a whole 30-fruit play (a quick one that takes the gift box, and a slow one that lets the
// snake run for half the clock first), and the whole check the server makes of a result (the
// replay inside its CPU clock).
// Target: at most 2 ms of one core per play, as for match-three.
#include <benchmark/benchmark.h>

#include "games/g11/Replay11.h"
#include "server/verify/ReplayCheck.h"
#include "tests/games/g11/PlainFieldPlay.h"

namespace {

void BM_ReplaySnakePlay(benchmark::State& state) {
    const uint32_t seed = static_cast<uint32_t>(state.range(0));
    const RecordedSnakePlay play = PlayOnThePlainField(seed, {.steerAfter = static_cast<double>(state.range(1))});
    ReplayResult11 replay;
    for (auto _ : state) {
        replay = Replay11(seed, play.log);
        if (!replay.Ok()) state.SkipWithError(replay.reason.c_str());
        benchmark::DoNotOptimize(replay.points);
    }
    state.counters["points"] = replay.points;
    state.counters["steps"] = replay.steps;
    state.counters["turns"] = replay.turns;
    state.counters["log bytes"] = static_cast<double>(play.log.size());
}
BENCHMARK(BM_ReplaySnakePlay)->Args({1, 0})->Args({2024, 0})->Args({2024, 30})->Unit(benchmark::kMicrosecond);

void BM_CheckSnakeResult(benchmark::State& state) {
    const uint32_t seed = 2024;
    const RecordedSnakePlay play = PlayOnThePlainField(seed, {.steerAfter = 30});
    const giostra::verify::PlayFacts facts{
        .gameId = giostra::verify::kSnakeGameId, .seed = seed, .claimed = play.points, .log = play.log};
    for (auto _ : state) {
        const giostra::verify::PlayCheck check = giostra::verify::CheckPlay(facts);
        if (check.verdict != giostra::verify::Verdict::Verified) state.SkipWithError(check.reason.c_str());
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(BM_CheckSnakeResult)->Unit(benchmark::kMicrosecond);

}  // namespace
