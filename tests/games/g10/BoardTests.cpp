// Set-up, refill with diagonal slides, cascades, move search and the clear of a stuck board.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/g10/Level10Rules.h"
#include "tests/games/g10/BoardTestSupport.h"

namespace {

// Entries outside the 3 by 2 grid, (3,0) past the last column and (-1,0) before the first, are
// passed over without disturbing the valid ones.
TEST(BoardSetup, PlacesInitialPiecesInsideAndEmptiesTheRest) {
    Board10 board(3, 2);
    board.Setup({{PieceType::Bubble, 1, 1},
                 {PieceType::Bubble, 3, 0},
                 {PieceType::Rainbow, -1, 0},
                 {PieceType::RowClear, 2, 0}});
    EXPECT_EQ(board.At(1, 1)->type, PieceType::Bubble);
    EXPECT_EQ(board.At(2, 0)->type, PieceType::RowClear);
    // A cell with nothing placed in it still holds a piece of type Empty, so the live count equals
    // the cell count: 3 * 2 = 6, two placed pieces and four empties.
    EXPECT_EQ(board.LivePieceCount(), 6);
    EXPECT_EQ(board.GetPiecesOfType(PieceType::Empty).size(), 4u);
    EXPECT_EQ(board.CheckInvariants(), "");
}

// Row by row the second bubble would be (2,0); finishing column 0 first puts (0,1) ahead of it.
TEST(BoardSetup, ListsPiecesOfATypeColumnByColumnFromTheTop) {
    auto board = MakeBoard({"# R #", "# G B"});
    auto bubbles = board->GetPiecesOfType(PieceType::Bubble);
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(std::make_pair(bubbles[0]->x, bubbles[0]->y), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(bubbles[1]->x, bubbles[1]->y), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(bubbles[2]->x, bubbles[2]->y), std::make_pair(2, 0));
}

// The observer counts a spawn only at y < 0, so the new piece must start above the board and still
// end this one step in row 0, which the yellow leaves as it falls to row 1.
TEST(Refill, NewPieceDropsIntoRowZeroInTheSameStepAsThePiecesBelowFall) {
    RecordingObserver seen;
    auto board = MakeBoard({"Y", ".", "R"}, &seen);
    ASSERT_TRUE(board->FillStep(0.25f));
    EXPECT_EQ(seen.spawnedNormals, 1);
    EXPECT_EQ(board->At(0, 1)->color, ColorType::Yellow);
    EXPECT_EQ(board->At(0, 0)->type, PieceType::Normal);
    EXPECT_EQ(board->At(0, 0)->y, 0);
    // False means that nothing moved: one step was enough to fill the column.
    EXPECT_FALSE(board->FillStep(0.25f));
}

TEST(Refill, SlidesDiagonallyOnlyUnderAnObstacle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool inverse;
        std::vector<std::string> afterFirstStepRows12;  // rows 1 and 2 after one step
    };
    // In the first case the gap at (1,1) lies under a bubble and nothing can fall into it, so G
    // slides in from (0,0). In the third the cell above is merely empty, so the gap waits for a
    // later straight fall. The last two cases share one drawing: G at (1,0) could reach (0,1) or
    // (2,1), and the flag alone decides which.
    const std::vector<Case> cases = {
        {"gap under a bubble takes the neighbour's piece",
         {"G # B", "P . Y", "O R P"},
         false,
         {"P G Y", "O R P"}},
        {"a movable piece above falls instead", {"G Y B", "P . Y", "O R P"}, false, {"P Y Y", "O R P"}},
        {"open top: left for the fall", {"G . B", "P . Y", "O R P"}, false, {"P . Y", "O R P"}},
        {"left diagonal first", {"# G #", ". P .", "O R P"}, false, {"G P .", "O R P"}},
        {"inverse: right diagonal first", {"# G #", ". P .", "O R P"}, true, {". P G", "O R P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(c.rows);
        board->inverse = c.inverse;
        board->FillStep(0.25f);
        auto picture = Picture(*board);
        // Row 0 is not compared, because pieces of random colour may enter it during the same
        // step.
        EXPECT_EQ(picture[1], c.afterFirstStepRows12[0]);
        EXPECT_EQ(picture[2], c.afterFirstStepRows12[1]);
        EXPECT_EQ(board->CheckInvariants(), "");
    }
}

// The seed fixes the colours, so a failure can be repeated. No obstacle blocks a column here,
// which makes every one of the 64 cells reachable.
TEST(Refill, SettleFillsEveryReachableCellAndLeavesNoRun) {
    Random::InitState(7);
    auto board = MakeSettledBoard(8, 8);
    EXPECT_TRUE(board->GetPiecesOfType(PieceType::Empty).empty());
    EXPECT_FALSE(board->HasUnresolvedRun());
    EXPECT_EQ(board->CheckInvariants(), "");
}

// Every cleared piece adds its own score once, whichever round of the cascade cleared it.
struct ScoringObserver : RecordingObserver {
    LevelRules10 rules;
    void OnCleared(Piece& p) override {
        // The base call keeps the counts and the order of cleared cells; the rules then add up the
        // score separately, so the two can be compared.
        RecordingObserver::OnCleared(p);
        rules.OnPieceCleared(p.type, p.score);
    }
};

// The swap brings the blue at (2,1) down to (2,2), completing B B B in row 2. Columns 0 to 2 then
// drop by one, and row 1 becomes P O O O with the orange that was already at (3,1).
TEST(Cascade, TheFallAfterASwapMakesASecondMatchAndEveryPieceScoresOnce) {
    Random::InitState(3);
    ScoringObserver seen;
    auto board = MakeBoard({"P O O B", "R Y B O", "B B G Y", "O P G P"}, &seen);
    ASSERT_EQ(board->SwapAndResolve(2, 1, 2, 2), SwapCheck::Accepted);
    EXPECT_EQ(seen.cleared, 3);  // the blue run in row 2
    const int rounds = board->Settle(0);
    // Only a lower bound holds in general, since the random refill may line up further matches
    // after the oranges.
    EXPECT_GE(rounds, 1);
    // The three oranges met in row 1 when the columns above the blue run fell by one.
    const std::vector<std::pair<int, int>> second(seen.clearedCells.begin() + 3,
                                                  seen.clearedCells.begin() + 6);
    EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
    // Each normal piece is worth 10, so the two known runs alone give 60. A piece reported twice
    // to the board's observer but scored once, or the reverse, would break the equality.
    EXPECT_EQ(seen.rules.currentScore, 10 * seen.cleared);
    EXPECT_EQ(seen.praises, 0);
    EXPECT_FALSE(board->HasUnresolvedRun());
    // No special piece comes out of a match.
    for (PieceType special : {PieceType::RowClear, PieceType::ColumnClear, PieceType::Rainbow})
        EXPECT_TRUE(board->GetPiecesOfType(special).empty());
}

// Turns a listed move back into its source and target cells. The pattern covers the whole entry,
// so a change in the wording fails here.
std::pair<std::pair<int, int>, std::pair<int, int>> HintCells(const std::string& entry) {
    static const std::regex pattern(
        R"(^Piece at \((\d+),(\d+)\) can move to \((\d+),(\d+)\) to form a (horizontal|vertical) match$)");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(entry, m, pattern)) << entry;
    // The expectation above does not stop the function, and std::stoi would throw on the empty
    // groups of a failed match. The zero cells returned instead then fail the caller's distance
    // check.
    if (m.empty()) return {};
    return {{std::stoi(m[1]), std::stoi(m[2])}, {std::stoi(m[3]), std::stoi(m[4])}};
}

// The moves are listed once per board and then tried in turn, so each swap must be undone before
// the next entry; otherwise later entries would be tried on a different board. Nothing is cleared,
// as the matches are never resolved.
TEST(MoveSearch, EveryListedMoveIsASwapTheBoardTakes) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        auto board = MakeSettledBoard(8, 8);
        const auto moves = board->CheckPossibleMoves();
        for (const std::string& entry : moves) {
            auto [a, b] = HintCells(entry);
            EXPECT_EQ(std::abs(a.first - b.first) + std::abs(a.second - b.second), 1) << entry;
            const auto before = Picture(*board);
            Piece& p1 = *board->At(a.first, a.second);
            Piece& p2 = *board->At(b.first, b.second);
            EXPECT_EQ(board->Swap(p1, p2), SwapCheck::Accepted) << entry;
            board->MoveSwapped(p1, p2, 0);
            board->UndoSwap(p1, p2, 0);
            EXPECT_EQ(Picture(*board), before);
        }
    }
}

// Exchanging (2,0) and (3,0) gives R R R B, the only match in reach. It is listed once from each
// side, even though the blue moving to (3,0) forms no run itself.
TEST(MoveSearch, ListsEachMoveFromBothPiecesWithItsDirection) {
    auto board = MakeBoard({"R R B R", "Y P Y G"});
    // Emptying the log first ensures the message found below comes from this search.
    LogSink::Clear();
    const auto moves = board->CheckPossibleMoves(true);
    EXPECT_TRUE(LogSink::Contains("Piece at (3,0) can move to (2,0) to form a match of 3 pieces"));
    EXPECT_EQ(moves, (std::vector<std::string>{
                         "Piece at (2,0) can move to (3,0) to form a horizontal match",
                         "Piece at (3,0) can move to (2,0) to form a horizontal match",
                     }));
}

TEST(MoveSearch, AMoveOntoAnObstacleIsNoMove) {
    // Swapping the orange at (3,0) into the bubble's cell would line up three oranges, but the
    // bubble cannot move, so the board has no move and must be cleared and refilled.
    auto board = MakeBoard({"O O # O", "Y P B G"});
    // CheckMove judges the line-up alone and says yes; it is the full search that also rules out
    // pieces that cannot move.
    EXPECT_TRUE(board->CheckMove(3, 0, 2, 0, false));
    EXPECT_TRUE(board->CheckPossibleMoves().empty());
}

// No colour appears three times, so these moves come from the rainbow alone. Their text still
// speaks of a match, though no run is formed.
TEST(MoveSearch, ARainbowNextToAMovablePieceIsAMove) {
    auto board = MakeBoard({"* O Y", "B G P"});
    const auto moves = board->CheckPossibleMoves();
    ASSERT_EQ(moves.size(), 4u);  // rainbow right and down, and both back
    EXPECT_EQ(moves[0], "Piece at (0,0) can move to (1,0) to form a horizontal match");
}

// The bubble counts among the 12 cleared pieces of this 4 by 3 board, so its cell also becomes
// empty and can be refilled.
TEST(Reshuffle, ClearingAStuckBoardClearsEveryPieceAndRefillsIt) {
    RecordingObserver seen;
    auto board = MakeBoard({"O Y O Y", "P B # B", "Y O Y O"}, &seen);
    ASSERT_TRUE(board->CheckPossibleMoves().empty());
    board->isPossibleMoves = false;
    board->ClearGrid();
    EXPECT_EQ(seen.cleared, 12);
    EXPECT_EQ(seen.clearedBubbles, 1);
    EXPECT_EQ(board->GetPiecesOfType(PieceType::Empty).size(), 12u);
    Random::InitState(11);
    board->Settle(0);
    EXPECT_TRUE(board->GetPiecesOfType(PieceType::Empty).empty());
    EXPECT_EQ(board->CheckInvariants(), "");
}

// Clearing puts an Empty piece with its own id in the cell. The old id must yield null and not
// that newcomer, so code holding an id can tell that its piece has gone.
TEST(Pieces, StaleIdsAnswerGone) {
    auto board = MakeBoard({"R R R"});
    const PieceId first = board->At(0, 0)->id;
    ASSERT_TRUE(board->ClearAllValidMatches());
    EXPECT_EQ(board->Get(first), nullptr);
    EXPECT_NE(board->Get(board->At(0, 0)->id), nullptr);
}

}  // namespace
