// Random play on seeded boards: whatever the player swaps, and even when a swipe lands while the
// board is still refilling, every cell keeps exactly one piece and a settled board has no run left.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/games/g10/BoardTestSupport.h"

namespace {

std::vector<PiecePosition> ObstacleLayout() {
    return {{PieceType::Bubble, 2, 3}, {PieceType::Bubble, 5, 3},   {PieceType::Bubble, 3, 5},
            {PieceType::Bubble, 4, 5}, {PieceType::RowClear, 1, 1}, {PieceType::ColumnClear, 6, 2},
            {PieceType::Rainbow, 4, 0}};
}

// One swipe: a listed move most of the time, otherwise any two neighbours (often rejected).
bool RandomSwipe(Board10& board, bool settle) {
    int x1, y1, x2, y2;
    const auto moves = board.CheckPossibleMoves();
    if (moves.empty()) {
        // What the game does when no move is left.
        board.isPossibleMoves = false;
        board.ClearGrid();
        board.Settle(0);
        board.isPossibleMoves = true;
        return false;
    }
    if (Random::Range(0, 10) < 7) {
        const std::string& entry = moves[Random::Range(0, static_cast<int>(moves.size()))];
        if (std::sscanf(entry.c_str(), "Piece at (%d,%d) can move to (%d,%d)", &x1, &y1, &x2, &y2) != 4)
            return false;
    } else {
        x1 = Random::Range(0, board.xDim);
        y1 = Random::Range(0, board.yDim);
        const int dir = Random::Range(0, 4);
        x2 = x1 + (dir == 0) - (dir == 1);
        y2 = y1 + (dir == 2) - (dir == 3);
    }
    if (board.SwapAndResolve(x1, y1, x2, y2) != SwapCheck::Accepted) return false;
    if (settle) {
        board.Settle(0);
    } else {
        // The refill is under way when the next swipe comes.
        for (int steps = Random::Range(0, 4); steps > 0 && board.FillStep(0); --steps)
            board.inverse = !board.inverse;
    }
    return true;
}

TEST(BoardProperty, TenThousandRandomSwapsKeepOnePiecePerCellAndSettleWithoutRuns) {
    int accepted = 0, swaps = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        Board10 board(8, 8);
        board.Setup(seed % 2 ? ObstacleLayout() : std::vector<PiecePosition>{});
        board.Settle(0);
        for (int i = 0; i < 500; ++i, ++swaps) {
            const bool settle = Random::Range(0, 4) != 0;
            if (RandomSwipe(board, settle)) ++accepted;
            const std::string broken = board.CheckInvariants();
            ASSERT_EQ(broken, "") << "seed " << seed << " swap " << i;
            if (settle || i == 499) {
                board.Settle(0);
                ASSERT_FALSE(board.HasUnresolvedRun()) << "seed " << seed << " swap " << i;
            }
        }
    }
    EXPECT_EQ(swaps, 10000);
    EXPECT_GT(accepted, 5000);  // most swipes were real moves, so the cascades were exercised
}

}  // namespace
