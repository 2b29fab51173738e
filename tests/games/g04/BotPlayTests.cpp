// A bot tilts each of the three mazes (seeded draws) along the shortest way to the goal, as a
// player tilting the phone would: the goal's points, the play's end and the total handed back.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/games/g04/Game04TestSupport.h"

namespace {

class MazeBot : public testing::TestWithParam<int> {};

TEST_P(MazeBot, TiltsTheBallAlongTheWayToTheGoalAndThePlayEndsWithItsPoints) {
    const int maze = GetParam();
    Game04Play g;
    g.Load(maze);
    ASSERT_EQ(g.gm->MazeIndex(), maze);
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_TRUE(g.SteerToGoal(50)) << "the bot did not bring the ball to the goal; it stands at "
                                    << g.BallOnBoard().x << ", " << g.BallOnBoard().z;
    const int points = g.gm->totalPoints;
    EXPECT_GE(points, kGoalPoints04);
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 3));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, points + extra);
}

INSTANTIATE_TEST_SUITE_P(EveryMaze, MazeBot, testing::Values(0, 1, 2));

}  // namespace
