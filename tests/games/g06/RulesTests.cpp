// The coin drop rules with no scene: a ball's points from its coins and its slot, the roll's
// percentage, the seeded board layout, the stored total and the stuck-ball watch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "games/g06/CoinDropRules06.h"

namespace {

const CoinRule06& Coin(const char* name) {
    const CoinRule06* rule = FindCoinRule06(name);
    EXPECT_NE(rule, nullptr) << name;
    return *rule;
}

TEST(CoinDropRules, ABallsCoinsTimesItsSlotMoveTheTotal) {
    struct Case {
        const char* what;
        std::vector<const char*> coins;
        int percent;
        int multiplier;
        int ballPoints;  // shown on the per-ball panel
        int totalBefore;
        int totalAfter;
    } cases[] = {
        {"two blue and one red into x3", {"CoinBlue", "CoinBlue", "CoinRed"}, 0, 3, 250, 0, 750},
        {"the same on a running total", {"CoinBlue", "CoinBlue", "CoinRed"}, 0, 3, 250, 1000, 1750},
        {"red coins only lower the total", {"CoinRed", "CoinRed"}, 0, 2, -60, 500, 380},
        {"red coins only may take the total below 0", {"CoinRed"}, 0, 5, -30, 0, -150},
        {"no coin at all", {}, 0, 5, 0, 300, 300},
        {"a diamond at 50 %", {"Diamond"}, 50, 1, 500, 0, 500},
        {"a red coin at 50 %", {"CoinRed"}, 50, 1, -15, 0, -15},
        {"every kind at 100 %", {"CoinGreen", "CoinBlue", "CoinYellow", "CoinRed", "Diamond"}, 100, 2, 1390, 0, 2780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallTally06 ball;
        for (const char* coin : c.coins) ball.Take(Coin(coin), c.percent);
        ASSERT_TRUE(ball.Land(c.multiplier));
        EXPECT_EQ(ball.Points(), c.ballPoints);
        EXPECT_EQ(ball.Multiplier(), c.multiplier);
        EXPECT_EQ(PlayScore06::AfterBall(c.totalBefore, ball.Points(), ball.Multiplier()), c.totalAfter);
    }
}

TEST(CoinDropRules, OnlyTheFiveCoinNamesScore) {
    const std::map<std::string, int> points = {
        {"CoinGreen", 130}, {"CoinBlue", 140}, {"CoinYellow", 150}, {"CoinRed", -30}, {"Diamond", 1000}};
    for (const auto& [name, value] : points) EXPECT_EQ(Coin(name.c_str()).points, value) << name;
    for (const char* other : {"coingreen", "Coin", "Obstacle", "Ball", "CoinGreen(Clone)", ""})
        EXPECT_EQ(FindCoinRule06(other), nullptr) << other;
    // Each kind plays its own sound list and shows its own colour.
    EXPECT_EQ(Coin("CoinRed").sound, CoinSound06::CoinRosso);
    EXPECT_EQ(Coin("Diamond").sound, CoinSound06::Diamante);
    EXPECT_EQ(Coin("CoinYellow").sound, CoinSound06::Collisioni);
    EXPECT_EQ(Coin("CoinYellow").colour, (Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST(CoinDropRules, ThePercentageScalesInSinglePrecisionWithHalvesToEven) {
    struct Case {
        int value, percent, expected;
    } cases[] = {
        {1000, 0, 1000}, {-30, 0, -30},  {1000, 50, 500}, {-30, 50, -15}, {130, 50, 65},
        {130, 25, 32},   {150, 25, 38},  {-30, 25, -8},   {140, 25, 35},  {150, 33, 50},
        {130, 100, 130}, {140, 150, 210}, {-30, 5, -2},    {1000, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentPoints06(c.value, c.percent), c.expected) << c.value << " at " << c.percent << " %";
}

TEST(CoinDropRules, ABallCountsInOneSlotOnce) {
    BallTally06 ball;
    ball.Take(Coin("CoinGreen"), 0);
    EXPECT_FALSE(ball.HasLanded());
    EXPECT_EQ(ball.Multiplier(), 1);
    EXPECT_TRUE(ball.Land(2));
    // Back into its slot, then on into a neighbour: neither counts again nor changes the slot.
    EXPECT_FALSE(ball.Land(2));
    EXPECT_FALSE(ball.Land(5));
    EXPECT_EQ(ball.Multiplier(), 2);
    EXPECT_EQ(ball.Points() * ball.Multiplier(), 260);
}

std::map<CoinKind06, int> Count(const std::vector<CoinKind06>& kinds) {
    std::map<CoinKind06, int> counts;
    for (CoinKind06 kind : kinds) ++counts[kind];
    return counts;
}

TEST(CoinDropRules, TheLayoutPlacesItsCountsAndRunsOutOnSmallBoards) {
    struct Case {
        int spots;
        int red, yellow, blue, diamond, green;
    } cases[] = {
        {66, 9, 18, 28, 3, 8},  {80, 9, 18, 28, 3, 22}, {58, 9, 18, 28, 3, 0},
        {57, 9, 18, 28, 2, 0},  {56, 9, 18, 28, 1, 0},  {40, 9, 18, 13, 0, 0},
        {20, 9, 11, 0, 0, 0},   {5, 5, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots");
        for (uint32_t seed : {1u, 2u, 3u}) {
            Random::InitState(seed);
            const std::vector<CoinKind06> kinds = LayOutCoins06(c.spots);
            ASSERT_EQ(static_cast<int>(kinds.size()), c.spots);
            auto counts = Count(kinds);
            EXPECT_EQ(counts[CoinKind06::Red], c.red);
            EXPECT_EQ(counts[CoinKind06::Yellow], c.yellow);
            EXPECT_EQ(counts[CoinKind06::Blue], c.blue);
            EXPECT_EQ(counts[CoinKind06::Diamond], c.diamond);
            EXPECT_EQ(counts[CoinKind06::Green], c.green);
        }
    }
}

TEST(CoinDropRules, TheLayoutFollowsTheSeedAndMovesWithIt) {
    Random::InitState(7);
    const auto first = LayOutCoins06(66);
    Random::InitState(7);
    EXPECT_EQ(LayOutCoins06(66), first);
    // Over many seeds every spot gets every kind at some time: the draw is over the free spots.
    std::vector<std::map<CoinKind06, int>> perSpot(66);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        const auto kinds = LayOutCoins06(66);
        for (int i = 0; i < 66; ++i) ++perSpot[i][kinds[i]];
    }
    for (int i = 0; i < 66; ++i) EXPECT_EQ(perSpot[i].size(), 5u) << "spot " << i;
}

TEST(CoinDropRules, TheStoredTotalIsNeverBelowZeroAndExtraPointsNeverSubtract) {
    struct Case {
        int total, extra, stored;
    } cases[] = {{750, 320, 1070}, {-150, 0, 0},    {-150, 100, 0}, {-50, 120, 70},
                 {0, 0, 0},        {400, -250, 400}, {60000, 600, 60600}};
    for (const Case& c : cases) EXPECT_EQ(PlayScore06::Stored(c.total, c.extra), c.stored) << c.total << " + " << c.extra;
}

TEST(CoinDropRules, TheHighestTotalTakesEveryPositiveCoinInTheBestSlotWithTheWholeClock) {
    // 8 green, 18 yellow, 28 blue and 3 diamonds; the red coins only take away.
    const long long coins = 8 * 130 + 18 * 150 + 28 * 140 + 3 * 1000;
    EXPECT_EQ(PlayScore06::HighestTotal(66, 5, 0, 60), coins * 5 + 600);
    EXPECT_EQ(PlayScore06::HighestTotal(66, 5, 100, 60), coins * 5 + 600);
    EXPECT_EQ(PlayScore06::HighestTotal(66, 5, 50, 60), coins / 2 * 5 + 600);
    // A board too small for every kind.
    EXPECT_EQ(PlayScore06::HighestTotal(40, 1, 0, 0), 18 * 150 + 13 * 140);
}

TEST(CoinDropRules, AStuckBallIsNudgedHardThenLandedAndALostOneLandedAtOnce) {
    constexpr float dt = 1.0f / 60;
    using A = StuckBallWatch06::Action;
    // A ball that keeps going down is never touched, however long it takes.
    StuckBallWatch06 falling;
    float y = 1;
    for (int frame = 0; frame < 60 * 30; ++frame, y -= 0.001f) ASSERT_EQ(falling.Step(dt, y, true), A::None);

    // A ball held at one height: the hard nudge after 10 s, the landing 3 s after that.
    StuckBallWatch06 stuck;
    int nudgeFrame = -1, landFrame = -1;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // It jiggles in place without getting lower.
        const A action = stuck.Step(dt, 0.2f + 0.02f * (frame % 2), true);
        if (action == A::Nudge) nudgeFrame = frame;
        if (action == A::Land) landFrame = frame;
    }
    EXPECT_NEAR(nudgeFrame, 600, 1);
    EXPECT_NEAR(landFrame, 780, 1);

    // The nudge frees it: it is watched afresh from its new low point.
    StuckBallWatch06 freed;
    int frame = 0;
    while (freed.Step(dt, 0.2f, true) != A::Nudge) ++frame;
    EXPECT_EQ(freed.Step(dt, 0.0f, true), A::None);
    EXPECT_FALSE(freed.Nudged());
    for (int i = 0; i < 60 * 9; ++i) ASSERT_EQ(freed.Step(dt, 0.0f, true), A::None);

    // Off the board: landed at once, and only once.
    StuckBallWatch06 lost;
    EXPECT_EQ(lost.Step(dt, 0.5f, true), A::None);
    EXPECT_EQ(lost.Step(dt, -9.0f, false), A::Land);
    EXPECT_EQ(lost.Step(dt, -9.0f, false), A::None);
    lost.Reset();
    EXPECT_EQ(lost.Step(dt, 0.5f, true), A::None);
}

TEST(CoinDropRules, TheNearestSlotIsTheClosestCentre) {
    const std::vector<float> centres = {-1.2f, -0.6f, 0, 0.6f, 1.2f};
    EXPECT_EQ(NearestSlot06(centres, -5), 0);
    EXPECT_EQ(NearestSlot06(centres, -0.35f), 1);
    EXPECT_EQ(NearestSlot06(centres, 0.1f), 2);
    EXPECT_EQ(NearestSlot06(centres, 9), 4);
    EXPECT_EQ(NearestSlot06({}, 0), -1);
}

}  // namespace
