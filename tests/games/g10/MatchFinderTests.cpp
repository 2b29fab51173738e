// The match finder and the clear of a swap's matches, on boards drawn as text.
#include <gtest/gtest.h>

#include "tests/games/g10/BoardTestSupport.h"

namespace {

struct FinderCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y;                                     // the piece tested at its own cell
    size_t length;                                // 0: no match
    std::vector<std::pair<int, int>> firstCells;  // the first cells of the match, in order
};

TEST(MatchFinder, FindsRunsAndArmsInScanOrder) {
    const std::vector<FinderCase> cases = {
        {"run of three", {"R R R Y"}, 0, 0, 3, {{0, 0}, {1, 0}, {2, 0}}},
        {"run of four, tested inside", {"R R R R"}, 1, 0, 4, {{1, 0}, {0, 0}, {2, 0}, {3, 0}}},
        {"two are no match", {"R R Y B"}, 0, 0, 0, {}},
        {"bubble breaks the run", {"R # R R"}, 2, 0, 0, {}},
        {"empty breaks the run", {"R . R R"}, 3, 0, 0, {}},
        {"rainbow has no colour", {"* R R"}, 0, 0, 0, {}},
        {"L: end piece with two below",
         {"R R R", "Y Y R", "B B R"},
         0,
         0,
         5,
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"vertical run with a side arm",
         {"R Y B", "R R R", "R B Y"},
         0,
         0,
         5,
         {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}},
        {"horizontal preferred in a cross",
         {"Y R Y", "R R R", "Y R Y"},
         1,
         1,
         5,
         {{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {"arm of one is dropped", {"R R R", "R Y Y"}, 0, 0, 3, {{0, 0}, {1, 0}, {2, 0}}},
        {"vertical run alone", {"G Y", "G B", "G Y"}, 0, 2, 3, {{0, 2}, {0, 1}, {0, 0}}},
    };
    for (const FinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(c.rows);
        Match match = board->GetMatch(*board->At(c.x, c.y), c.x, c.y);
        ASSERT_EQ(match.size(), c.length);
        for (size_t i = 0; i < c.firstCells.size(); ++i) {
            EXPECT_EQ(match[i]->x, c.firstCells[i].first) << "entry " << i;
            EXPECT_EQ(match[i]->y, c.firstCells[i].second) << "entry " << i;
        }
    }
}

TEST(MatchFinder, TestsAPieceWhereItWouldStand) {
    // The yellow at (2,1) would complete the run standing at (2,0); at its own cell it makes none.
    auto board = MakeBoard({"Y Y B R", "B R Y R"});
    const Piece& yellow = *board->At(2, 1);
    EXPECT_TRUE(board->GetMatch(yellow, 2, 1).empty());
    EXPECT_EQ(board->GetMatch(yellow, 2, 0).size(), 3u);
}

struct SwapCase {
    const char* name;
    std::vector<std::string> rows;
    int x1, y1, x2, y2;
    SwapCheck check;
    int cleared;  // pieces cleared by the swap itself (before the refill)
    int praises;
};

TEST(SwapResolution, AcceptsRejectsAndClearsAsDrawn) {
    const std::vector<SwapCase> cases = {
        {"run of three, no praise", {"R R B R", "Y P Y G"}, 2, 0, 3, 0, SwapCheck::Accepted, 3, 0},
        {"run of four, one praise", {"R R B R", "Y G R G"}, 2, 0, 2, 1, SwapCheck::Accepted, 4, 1},
        {"T of five, one praise",
         {"P R Y G", "O R G Y", "R B R B", "G R Y O"},
         1,
         2,
         1,
         3,
         SwapCheck::Accepted,
         5,
         1},
        {"no match is rejected", {"R Y B", "G P O"}, 0, 0, 1, 0, SwapCheck::Rejected, 0, 0},
        {"obstacle does not move", {"R R # R", "Y P Y G"}, 3, 0, 2, 0, SwapCheck::Ignored, 0, 0},
        {"rainbow is always taken", {"* Y B", "G P O"}, 0, 0, 1, 0, SwapCheck::Accepted, 2, 0},
        {"line piece without a match is rejected",
         {"-R Y B", "G P O"},
         0,
         0,
         1,
         0,
         SwapCheck::Rejected,
         0,
         0},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingObserver seen;
        auto board = MakeBoard(c.rows, &seen);
        const auto before = Picture(*board);
        ASSERT_EQ(board->SwapAndResolve(c.x1, c.y1, c.x2, c.y2), c.check);
        EXPECT_EQ(seen.cleared, c.cleared);
        EXPECT_EQ(seen.praises, c.praises);
        if (c.check != SwapCheck::Accepted) {
            EXPECT_EQ(Picture(*board), before);
        }
        EXPECT_EQ(board->CheckInvariants(), "");
    }
}

TEST(SwapResolution, NoSwapOnceTheLevelIsOver) {
    auto board = MakeBoard({"R R B R", "Y P Y G"});
    board->gameOver = true;
    EXPECT_EQ(board->Swap(*board->At(2, 0), *board->At(3, 0)), SwapCheck::Ignored);
    EXPECT_EQ(Picture(*board), (std::vector<std::string>{"R R B R", "Y P Y G"}));
}

TEST(Obstacles, ARunClearsTheBubbleNextToItOnly) {
    RecordingObserver seen;
    auto board = MakeBoard({"R R R Y #", "# G B P G"}, &seen);
    ASSERT_TRUE(board->ClearAllValidMatches());
    EXPECT_EQ(seen.clearedBubbles, 1);
    EXPECT_EQ(board->At(0, 1)->type, PieceType::Empty);   // next to the run
    EXPECT_EQ(board->At(4, 0)->type, PieceType::Bubble);  // two cells away
    EXPECT_EQ(seen.cleared, 4);
}

TEST(SpecialPieces, RowPieceFiresItsRowWhenTheOtherPieceMakesTheMatch) {
    RecordingObserver seen;
    auto board = MakeBoard({"-B R Y O", "R P G Y", "R G P O"}, &seen);
    ASSERT_EQ(board->SwapAndResolve(0, 0, 1, 0), SwapCheck::Accepted);
    // The red column (3), then the line piece and the rest of row 0.
    EXPECT_EQ(seen.cleared, 6);
    ASSERT_EQ(seen.linesFired.size(), 1u);
    EXPECT_TRUE(seen.linesFired[0].isRow);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(board->At(x, 0)->type, PieceType::Empty) << x;
    EXPECT_EQ(Picture(*board)[1], ". P G Y");
    EXPECT_EQ(Picture(*board)[2], ". G P O");
}

TEST(SpecialPieces, ColumnPieceFiresItsColumn) {
    RecordingObserver seen;
    auto board = MakeBoard({"Y R G R", "O P |R Y", "B G P O"}, &seen);
    ASSERT_EQ(board->SwapAndResolve(2, 1, 2, 0), SwapCheck::Accepted);  // the red line piece completes R R R
    // Row 0's run, the line piece among it, fires column 2: the green and the purple below it.
    ASSERT_EQ(seen.linesFired.size(), 1u);
    EXPECT_FALSE(seen.linesFired[0].isRow);
    EXPECT_EQ(seen.cleared, 5);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(board->At(2, y)->type, PieceType::Empty) << y;
    EXPECT_EQ(Picture(*board), (std::vector<std::string>{"Y . . .", "O P . Y", "B G . O"}));
}

TEST(SpecialPieces, RainbowSwappedWithRedClearsEveryRed) {
    RecordingObserver seen;
    auto board = MakeBoard({"* R Y R", "Y G R B", "R P O G"}, &seen);
    ASSERT_EQ(board->SwapAndResolve(0, 0, 1, 0), SwapCheck::Accepted);
    EXPECT_EQ(seen.cleared, 5);  // four reds and the rainbow
    EXPECT_EQ(Picture(*board), (std::vector<std::string>{". . Y .", "Y G . B", ". P O G"}));
}

TEST(SpecialPieces, LineClearReachesBubblesAndChainsIntoOtherLinePieces) {
    RecordingObserver seen;
    auto board = MakeBoard({"Y -G |P #", "P O B G", "G B Y O"}, &seen);
    ASSERT_TRUE(board->ClearPiece(1, 0));
    // Row 0 goes, the bubble with it, and the column piece in it fires column 2 in turn.
    EXPECT_EQ(seen.linesFired.size(), 2u);
    EXPECT_EQ(seen.clearedBubbles, 1);
    EXPECT_EQ(seen.cleared, 6);
    EXPECT_EQ(Picture(*board), (std::vector<std::string>{". . . .", "P O . G", "G B . O"}));
    EXPECT_FALSE(board->ClearPiece(1, 0));  // an Empty piece is not cleared
    EXPECT_EQ(board->CheckInvariants(), "");
}

}  // namespace
