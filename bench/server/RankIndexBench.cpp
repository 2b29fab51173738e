// Rank lookups and updates of the in-memory index at the sizes a season reaches.
#include <benchmark/benchmark.h>

#include <random>

#include "server/RankIndex.h"

namespace {

void Fill(giostra::server::RankIndex& index, int64_t users) {
    std::mt19937_64 rng(1);
    for (int64_t u = 1; u <= users; ++u) index.Raise(u, static_cast<int64_t>(rng() % 2000000));
}

void BM_DenseRank(benchmark::State& state) {
    giostra::server::RankIndex index;
    Fill(index, state.range(0));
    std::mt19937_64 rng(2);
    for (auto _ : state) benchmark::DoNotOptimize(index.RankOfUser(1 + static_cast<int64_t>(rng() % state.range(0))));
}
BENCHMARK(BM_DenseRank)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_Raise(benchmark::State& state) {
    giostra::server::RankIndex index;
    Fill(index, state.range(0));
    std::mt19937_64 rng(3);
    int64_t bump = 2000000;
    for (auto _ : state) index.Raise(1 + static_cast<int64_t>(rng() % state.range(0)), ++bump);
}
BENCHMARK(BM_Raise)->Arg(100000);

}  // namespace
