// Rank lookups and updates of the in-memory index at the sizes a season reaches; and what the
// answers from memory pay, on 1 to many threads at once, to reach what every request shares
// (the content in force, a season's index, a count): a reference count or lock that every core
// writes, against a thread's own hold.
#include <benchmark/benchmark.h>

#include <map>
#include <mutex>
#include <random>

#include "server/RankIndex.h"
#include "server/console/Metrics.h"
#include "server/core/RankBook.h"
#include "server/core/ThreadHeld.h"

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

struct Shared {
    int64_t seasonId = 1;
};

// Shared by the threads of a run, as the server's content is by its network threads.
std::atomic<std::shared_ptr<const Shared>> sharedAtomic{std::make_shared<const Shared>()};
giostra::server::core::ThreadHeld<Shared> sharedHeld;
giostra::server::core::RankBook book;
std::atomic<uint64_t> oneCount{0};
giostra::server::console::SpreadCounter spreadCount;

void BM_ContentByAtomicSharedPtr(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sharedAtomic.load(std::memory_order_acquire)->seasonId);
}
BENCHMARK(BM_ContentByAtomicSharedPtr)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

void BM_ContentByThreadHeld(benchmark::State& state) {
    if (state.thread_index() == 0 && !sharedHeld.Get()) sharedHeld.Set(std::make_shared<const Shared>());
    while (!sharedHeld.Get()) {
    }
    for (auto _ : state) benchmark::DoNotOptimize(sharedHeld.Here()->seasonId);
}
BENCHMARK(BM_ContentByThreadHeld)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

// The season's index as the book handed it out before: a lookup under one mutex.
std::mutex seasonsMutex;
std::map<int64_t, int> seasons{{1, 1}};
void BM_SeasonIndexUnderOneMutex(benchmark::State& state) {
    for (auto _ : state) {
        std::lock_guard lock(seasonsMutex);
        benchmark::DoNotOptimize(seasons.find(1)->second);
    }
}
BENCHMARK(BM_SeasonIndexUnderOneMutex)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

void BM_SeasonIndexOfRankBook(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(&book.Of(1));
}
BENCHMARK(BM_SeasonIndexOfRankBook)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

void BM_CountOnOneAtomic(benchmark::State& state) {
    for (auto _ : state) oneCount.fetch_add(1, std::memory_order_relaxed);
}
BENCHMARK(BM_CountOnOneAtomic)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

void BM_CountOnSpreadCounter(benchmark::State& state) {
    for (auto _ : state) spreadCount.Add();
}
BENCHMARK(BM_CountOnSpreadCounter)->Threads(1)->Threads(4)->Threads(15)->UseRealTime();

}  // namespace
