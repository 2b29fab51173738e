// The three kinds of level and the star rating, without a scene.
#include <gtest/gtest.h>

#include "games/g10/Level10Rules.h"

namespace {

// One piece carries the whole score, which puts the total just below or exactly on the target.
// Even with 1000 points from the start the first 19 moves decide nothing; the 20th does, and
// reaching the target exactly wins.
TEST(LevelRules, MovesLevelDecidesOnItsLastMoveByTheTargetScore) {
    for (int score : {999, 1000}) {
        LevelRules10 rules{.type = LevelType::Moves, .numMoves = 20, .targetScore = 1000};
        rules.OnPieceCleared(PieceType::Normal, score);
        for (int i = 1; i < 20; ++i) ASSERT_EQ(rules.OnMove(), LevelEnd::None) << i;
        EXPECT_EQ(rules.MovesLeft(), 1);
        EXPECT_EQ(rules.OnMove(), score < 1000 ? LevelEnd::Lose : LevelEnd::Win);
        EXPECT_EQ(rules.MovesLeft(), 0);
    }
}

// Seven of ten moves are used before the last bubble goes, so the bonus is 3 * 1000. It is already
// in the score when that call returns Win.
TEST(LevelRules, ObstacleLevelWinsOnTheLastBubbleWithABonusPerMoveLeft) {
    LevelRules10 rules{.type = LevelType::Obstacle, .numMoves = 10};
    rules.numObstaclesLeft = 2;
    for (int i = 0; i < 7; ++i) rules.OnMove();
    EXPECT_EQ(rules.OnPieceCleared(PieceType::Normal, 10), LevelEnd::None);
    EXPECT_EQ(rules.OnPieceCleared(PieceType::Bubble, 20), LevelEnd::None);
    EXPECT_EQ(rules.numObstaclesLeft, 1);
    EXPECT_EQ(rules.OnPieceCleared(PieceType::Bubble, 20), LevelEnd::Win);
    EXPECT_EQ(rules.currentScore, 10 + 20 + 20 + 3000);
}

TEST(LevelRules, ObstacleLevelLosesWhenTheMovesRunOutWithBubblesLeft) {
    LevelRules10 rules{.type = LevelType::Obstacle, .numMoves = 3};
    rules.numObstaclesLeft = 1;
    EXPECT_EQ(rules.OnMove(), LevelEnd::None);
    EXPECT_EQ(rules.OnMove(), LevelEnd::None);
    EXPECT_EQ(rules.OnMove(), LevelEnd::Lose);
}

// The text drops fractions: 89.5 seconds left reads 1:29, and 0.01 left reads 0:00 while the level
// still runs.
TEST(LevelRules, TimerLevelCountsDownAndDecidesOnce) {
    LevelRules10 rules{.type = LevelType::Timer, .targetScore = 500, .timeInSeconds = 90};
    EXPECT_EQ(rules.RemainingTimeText(), "1:30");
    EXPECT_EQ(rules.Tick(0.5f), LevelEnd::None);
    EXPECT_EQ(rules.RemainingTimeText(), "1:29");
    // Passing the target of 500 early does not end the level; the score is judged only when time
    // runs out.
    rules.OnPieceCleared(PieceType::Normal, 600);
    EXPECT_EQ(rules.Tick(29.5f), LevelEnd::None);
    EXPECT_EQ(rules.RemainingTimeText(), "1:00");
    EXPECT_EQ(rules.Tick(59.99f), LevelEnd::None);
    EXPECT_EQ(rules.RemainingTimeText(), "0:00");
    // This tick overshoots the end by about 0.01 seconds, yet the text stays at 0:00 and does not
    // go negative.
    EXPECT_EQ(rules.Tick(0.02f), LevelEnd::Win);
    EXPECT_EQ(rules.RemainingTimeText(), "0:00");
    EXPECT_EQ(rules.Tick(1.0f), LevelEnd::None);  // already out
}

// Each threshold belongs to the higher rating, so 99 gives no star and 100 gives one; beyond the
// third the rating stays at 3.
TEST(LevelRules, StarsFollowTheThresholds) {
    const std::pair<int, int> cases[] = {{0, 0},   {99, 0},  {100, 1}, {199, 1},
                                         {200, 2}, {250, 2}, {300, 3}, {90000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(StarLevel(score, 100, 200, 300), stars) << score;
}

}  // namespace
