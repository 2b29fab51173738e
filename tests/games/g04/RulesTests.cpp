// The tilting maze's rules with no scene: the mazes themselves, the draw, the points under the
// roll's percentage, the board's tilt from the acceleration, the keeper of the one ball in play
// and the highest totals the server's bound rests on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "games/g04/MazeRules04.h"

namespace {

TEST(MazeGrids, EveryMazeIsClosedHasOneStartAndGoalAndLetsTheBallReachEverythingItScores) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("maze " + std::to_string(i));
        const Maze04& maze = Mazes04()[i];
        for (int r = 0; r < Maze04::kRows; ++r)
            for (int c = 0; c < Maze04::kCols; ++c) {
                if (r == 0 || c == 0 || r == Maze04::kRows - 1 || c == Maze04::kCols - 1) {
                    EXPECT_EQ(maze.At({r, c}), Cell04::Wall) << r << ", " << c << ": the ball could leave the board";
                }
            }
        EXPECT_EQ(maze.Count(Cell04::Start), 1);
        EXPECT_EQ(maze.Count(Cell04::Goal), 1);
        EXPECT_GE(maze.Count(Cell04::Hole), 2);
        EXPECT_GE(maze.Count(Cell04::Diamond), 1);
        const std::vector<CellPos04> way = maze.PathToGoal(maze.StartCell());
        ASSERT_FALSE(way.empty()) << "no way to the goal";
        EXPECT_EQ(way.front(), maze.StartCell());
        EXPECT_EQ(way.back(), maze.GoalCell());
        for (size_t k = 1; k < way.size(); ++k) {
            EXPECT_EQ(std::abs(way[k].row - way[k - 1].row) + std::abs(way[k].col - way[k - 1].col), 1)
                << "the way jumps at step " << k;
            EXPECT_NE(maze.At(way[k]), Cell04::Hole);
            EXPECT_NE(maze.At(way[k]), Cell04::Wall);
        }
        for (Cell04 kind : {Cell04::Coin, Cell04::Diamond})
            for (CellPos04 cell : maze.CellsOf(kind))
                EXPECT_TRUE(maze.Reachable(cell)) << cell.row << ", " << cell.col << " cannot be reached";
        // Out of the grid, or from a wall or a hole, there is no way.
        EXPECT_TRUE(maze.PathToGoal({0, 0}).empty());
        EXPECT_TRUE(maze.PathToGoal(maze.CellsOf(Cell04::Hole).front()).empty());
        EXPECT_TRUE(maze.PathToGoal({-1, 4}).empty());
        EXPECT_EQ(maze.At({-1, 4}), Cell04::Wall);
    }
}

TEST(MazeGrids, ACellsCentreAndThePointOverItAgree) {
    for (int r = 0; r < Maze04::kRows; ++r)
        for (int c = 0; c < Maze04::kCols; ++c) {
            const Vector3 centre = Maze04::CellCentre({r, c});
            for (Vector3 off : {Vector3(0), Vector3(0.45f, 0.3f, -0.45f), Vector3(-0.45f, 0, 0.45f)})
                EXPECT_EQ(Maze04::CellAt(centre + off), (CellPos04{r, c}));
        }
    // Rows run down the screen along +x, columns to the right along +z, the board centred.
    EXPECT_EQ(Maze04::CellCentre({6, 4}), Vector3(0));
    EXPECT_GT(Maze04::CellCentre({7, 4}).x, 0);
    EXPECT_GT(Maze04::CellCentre({6, 5}).z, 0);
}

TEST(MazeDraw, ZeroToTwoIsMazeZeroThreeToSixMazeOneSevenAndEightMazeTwo) {
    const std::map<int, int> table{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}};
    for (auto [draw, maze] : table) EXPECT_EQ(MazeOfDraw04(draw), maze) << "draw " << draw;
    // Draws cover 0 … 8 only, so the mazes come 3/9, 4/9 and 2/9 of the time.
    Random::InitState(4);
    std::map<int, int> seen;
    for (int i = 0; i < 9000; ++i) {
        const int a = DrawMaze04();
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 8);
        ++seen[MazeOfDraw04(a)];
    }
    EXPECT_NEAR(seen[0] / 9000.0, 3 / 9.0, 0.02);
    EXPECT_NEAR(seen[1] / 9000.0, 4 / 9.0, 0.02);
    EXPECT_NEAR(seen[2] / 9000.0, 2 / 9.0, 0.02);
}

TEST(MazePoints, CoinsDiamondsAndTheGoalUnderTheRollsPercentage) {
    struct Case {
        int amount, percent, expected;
    };
    for (const Case& c : {Case{kCoinPoints04, 150, 240}, Case{kDiamondPoints04, 150, 7500},
                          Case{kCoinPoints04, 0, 160}, Case{kDiamondPoints04, 0, 5000},
                          Case{kGoalPoints04, 0, 10000}, Case{kGoalPoints04, 100, 10000},
                          Case{kGoalPoints04, 150, 15000}, Case{kCoinPoints04, 50, 80},
                          // Halves go to the even neighbour: 2.5 → 2, 3.5 → 4 (and 160 × 1.5625 % = 2.5).
                          Case{5, 50, 2}, Case{7, 50, 4}, Case{kCoinPoints04, 1, 2}, Case{kCoinPoints04, -10, -16}})
        EXPECT_EQ(PercentPoints04(c.amount, c.percent), c.expected) << c.amount << " at " << c.percent << " %";
}

TEST(BoardTilt, TheAccelerationAsksForAClampedTiltAboutXAndZ) {
    struct Case {
        Vector3 acc;
        float sensitivity;
        Vector3 euler;  // x, y, z in degrees
    };
    for (const Case& c : {Case{{0, 0, -1}, 1, {0, 0, 0}}, Case{{0.5f, 0, -1}, 1, {17.5f, 0, 0}},
                          Case{{0, -0.2f, -1}, 1, {0, 0, -7}}, Case{{2, -3, 0}, 1, {35, 0, -35}},
                          Case{{0.4f, 0.4f, -1}, 2, {28, 0, 28}}, Case{{0.4f, 0, -1}, 3, {35, 0, 0}}}) {
        const Quaternion expected = math::Euler(c.euler);
        const Quaternion got = TiltTarget04(c.acc, 35, c.sensitivity);
        EXPECT_NEAR(math::Angle(got, expected), 0, 0.01) << c.acc.x << ", " << c.acc.y;
    }
    // Tilting toward +x lowers the far (+z) edge and toward +y the left (−x) edge: the ball rolls
    // right on the screen for a phone tilted right, and up for a phone tilted away.
    const Quaternion right = TiltTarget04({0.5f, 0, -1}, 35, 1);
    EXPECT_LT((right * Vector3(0, 0, 1)).y, 0);
    const Quaternion away = TiltTarget04({0, 0.5f, -1}, 35, 1);
    EXPECT_LT((away * Vector3(-1, 0, 0)).y, 0);
}

TEST(BoardTilt, TheBoardEasesTowardItsTargetByTheFrameDeltaTimesTheMultiplier) {
    const Quaternion flat(1, 0, 0, 0);
    const Quaternion target = math::Euler(35, 0, -20);
    EXPECT_NEAR(math::Angle(Nlerp04(flat, target, 0), flat), 0, 1e-3);
    EXPECT_NEAR(math::Angle(Nlerp04(flat, target, 1), target), 0, 1e-3);
    EXPECT_NEAR(math::Angle(Nlerp04(flat, target, 7), target), 0, 1e-3) << "the factor is clamped";
    // Half way by blend is about half the angle for a tilt this small.
    const float half = math::Angle(Nlerp04(flat, target, 0.5f), flat);
    EXPECT_NEAR(half, math::Angle(flat, target) / 2, 1.0f);
    // The shorter way round, whatever the sign of the target's quaternion.
    const Quaternion negated = -target;
    EXPECT_NEAR(math::Angle(Nlerp04(flat, negated, 0.5f), Nlerp04(flat, target, 0.5f)), 0, 1e-3);
    // At 60 frames a second and the default multiplier 2, one second covers most of the way and
    // never overshoots.
    Quaternion q = flat;
    float last = math::Angle(q, target);
    for (int i = 0; i < 60; ++i) {
        q = Nlerp04(q, target, (1 / 60.0f) * 2);
        const float left = math::Angle(q, target);
        EXPECT_LE(left, last + 1e-4f);
        last = left;
    }
    EXPECT_LT(last, 0.2f * math::Angle(flat, target));
}

TEST(BallKeeper, OneBallAtATimeOneNewBallPerFallAndNoneAfterTheGoal) {
    BallKeeper04 k;
    const int first = k.NewBall();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(k.NewBall(), 0) << "a second ball while one is in play";
    // Two holes report the same ball in one step: one fall.
    EXPECT_TRUE(k.Fall(first));
    EXPECT_FALSE(k.Fall(first));
    EXPECT_EQ(k.InPlay(), 0);
    // The fall owes one ball, and only one.
    const int second = k.NewBall();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(k.NewBall(), 0);
    EXPECT_FALSE(k.Goal(first)) << "a gone ball cannot reach the goal";
    EXPECT_FALSE(k.Fall(first));
    // The goal counts once, for the ball in play.
    EXPECT_TRUE(k.Goal(second));
    EXPECT_FALSE(k.Goal(second));
    EXPECT_TRUE(k.GoalReached());
    // The ball at the goal rolls into a hole before the goal's wait is over: it goes, and no new
    // ball comes after the goal.
    EXPECT_TRUE(k.Fall(second));
    EXPECT_FALSE(k.Fall(second));
    EXPECT_EQ(k.NewBall(), 0);
    EXPECT_EQ(k.Made(), 2);
    EXPECT_FALSE(k.Fall(0)) << "a ball never made";
}

TEST(HighestTotals, EveryCoinAndDiamondTheGoalAndAFullClock) {
    const Maze04& maze = Mazes04()[2];
    EXPECT_EQ(HighestTotal04(maze, 100), 3 * 160 + 2 * 5000 + 10000 + 600);
    EXPECT_EQ(HighestTotal04(maze, 150), 3 * 240 + 2 * 7500 + 15000 + 600);
    EXPECT_EQ(HighestTotal04(maze, 0), HighestTotal04(maze, 100));
    // Maze 2 is the richest; the other two give less.
    EXPECT_EQ(HighestTotal04(100), HighestTotal04(maze, 100));
    for (int i = 0; i < 2; ++i) EXPECT_LT(HighestTotal04(Mazes04()[i], 100), HighestTotal04(100));
    // No honest total passes the server's common cap of 50000 up to a percentage of 241 (rolls
    // carry 100 today); from 242 on, the richest maze could.
    EXPECT_LE(HighestTotal04(241), 50000);
    EXPECT_GT(HighestTotal04(242), 50000);
    EXPECT_NEAR(kShortestPlaySeconds04, 10.2, 1e-4);
    EXPECT_NEAR(HighestPointsPerSecond04(100), 21080 / 10.2, 0.5);
}

}  // namespace
