// Match-three board: the move search (the hint) and the full resolution of one move (swap, every
// cascade round with its refill steps, then the search the board runs once it has settled).
// Target: at most 0.2 ms per move on the largest board the game sets up (8 × 8); 12 × 12 for headroom.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/Random.h"
#include "games/g10/Board10.h"

namespace {

std::vector<PiecePosition> Obstacles(int xDim, int yDim) {
    return {{PieceType::Bubble, xDim / 3, yDim / 2},
            {PieceType::Bubble, 2 * xDim / 3, yDim / 2},
            {PieceType::RowClear, 1, 1},
            {PieceType::ColumnClear, xDim - 2, 2},
            {PieceType::Rainbow, xDim / 2, 0}};
}

void BM_HintSearch(benchmark::State& state) {
    const int dim = static_cast<int>(state.range(0));
    Random::InitState(42);
    Board10 board(dim, dim);
    board.Setup({});
    board.Settle(0);
    size_t moves = 0;
    for (auto _ : state) {
        auto found = board.CheckPossibleMoves();
        moves = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_HintSearch)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

// One player move: a listed swap, resolved through every cascade, then the next search.
void BM_MoveWithCascades(benchmark::State& state) {
    const int dim = static_cast<int>(state.range(0));
    Random::InitState(7);
    Board10 board(dim, dim);
    board.Setup(Obstacles(dim, dim));
    board.Settle(0);
    auto moves = board.CheckPossibleMoves();
    long reshuffles = 0, rounds = 0;
    for (auto _ : state) {
        if (moves.empty()) {
            board.isPossibleMoves = false;
            board.ClearGrid();
            rounds += board.Settle(0);
            board.isPossibleMoves = true;
            ++reshuffles;
        } else {
            int x1, y1, x2, y2;
            const std::string& entry = moves[Random::Range(0, static_cast<int>(moves.size()))];
            std::sscanf(entry.c_str(), "Piece at (%d,%d) can move to (%d,%d)", &x1, &y1, &x2, &y2);
            board.SwapAndResolve(x1, y1, x2, y2);
            rounds += 1 + board.Settle(0);
        }
        moves = board.CheckPossibleMoves();
    }
    state.counters["rounds/move"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
    state.counters["reshuffles"] = static_cast<double>(reshuffles);
}
BENCHMARK(BM_MoveWithCascades)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
