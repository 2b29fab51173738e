// The spawner's draws without a scene: the shares of the colours, the limits of yellow, blue and
// green, the red total, bonus items and enemies in time.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/core/Random.h"
#include "games/g01/Rules01.h"

namespace {

using namespace lane01;

// Draws that answer a script of values first, then the seeded random source.
struct Scripted {
    // An empty queue falls through to Random, so a test scripts just the draws it cares about; any
    // further draw depends on the current random state.
    std::deque<float> values;
    // Scripted ranges come back as they are, without a check against min and max, so a test has to
    // queue values that fit the call.
    std::deque<int> ranges;
    // Both lambdas hold this, so a copied Scripted would go on reading the queues of the one it
    // was copied from.
    Draws draws{[this] {
                    if (values.empty()) return Random::Value();
                    const float v = values.front();
                    values.pop_front();
                    return v;
                },
                [this](int min, int max) {
                    if (ranges.empty()) return Random::Range(min, max);
                    const int v = ranges.front();
                    ranges.pop_front();
                    return v;
                }};
};

TEST(SpawnRules01, AColourDrawFollowsItsLimits) {
    struct Case {
        const char* what;
        int yellow, blue, green, total;
        float first, v;
        ItemColor color;
    };
    // Each limit is tried at its edge: 27 green still gives green and 28 gives red, 37999 points
    // still give yellow and 38000 give red. The yellow and blue limits pass the draw on to the
    // next colour instead.
    const Case cases[] = {
        {"a low first draw is red", 0, 0, 0, 0, 0.29f, 0.1f, ItemColor::Red},
        {"yellow", 0, 0, 0, 0, 0.5f, 0.29f, ItemColor::Yellow},
        {"blue", 0, 0, 0, 0, 0.5f, 0.4f, ItemColor::Blue},
        {"green", 0, 0, 0, 0, 0.5f, 0.6f, ItemColor::Green},
        {"after 20 yellow a yellow draw gives blue", 20, 0, 0, 0, 0.5f, 0.1f, ItemColor::Blue},
        {"after 20 yellow and 20 blue it gives green", 20, 20, 0, 0, 0.5f, 0.1f, ItemColor::Green},
        {"after 20 blue a blue draw gives green", 0, 20, 0, 0, 0.5f, 0.4f, ItemColor::Green},
        {"after 28 green the green branch gives red", 0, 0, 28, 0, 0.5f, 0.6f, ItemColor::Red},
        {"after 27 green one more green", 0, 0, 27, 0, 0.5f, 0.6f, ItemColor::Green},
        {"at 38000 yellow is red", 0, 0, 0, 38000, 0.5f, 0.1f, ItemColor::Red},
        {"at 38000 blue is red", 0, 0, 0, 38000, 0.5f, 0.4f, ItemColor::Red},
        {"at 38000 green is red", 0, 0, 0, 38000, 0.5f, 0.6f, ItemColor::Red},
        {"at 37999 yellow still comes", 0, 0, 0, 37999, 0.5f, 0.1f, ItemColor::Yellow},
    };
    for (const Case& c : cases) {
        SpawnRules rules;
        rules.counterYellow = c.yellow;
        rules.counterBlue = c.blue;
        rules.counterGreen = c.green;
        Scripted s;
        // The first value decides between red and the other colours, the second picks among those:
        // 0.5 then 0.4 gives blue.
        s.values = {c.first, c.v};
        EXPECT_EQ(rules.DrawColor(s.draws, c.total), c.color) << c.what;
        // A first draw under 0.3 settles on red by itself and may leave the second value queued;
        // any other case has to use up both.
        EXPECT_TRUE(s.values.empty() || c.first < 0.3f) << c.what;
    }
}

TEST(SpawnRules01, ThePlaysColourSharesMatchTheDrawsUntilTheLimitsBite) {
    Random::InitState(7);
    Draws draws = Draws::FromRandom();
    std::map<ItemColor, int> seen;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        SpawnRules rules;  // fresh counters: no limit reached
        ++seen[rules.DrawColor(draws, 0)];
    }
    // Red takes 0.3 of the first draws; the other 0.7 splits 0.3, 0.2 and 0.5, which gives 0.21,
    // 0.14 and 0.35. Over 200000 draws the standard deviation is about 0.001, so 0.005 leaves
    // ample room.
    EXPECT_NEAR(seen[ItemColor::Red] / double(n), 0.30, 0.005);
    EXPECT_NEAR(seen[ItemColor::Yellow] / double(n), 0.21, 0.005);
    EXPECT_NEAR(seen[ItemColor::Blue] / double(n), 0.14, 0.005);
    EXPECT_NEAR(seen[ItemColor::Green] / double(n), 0.35, 0.005);
}

// A whole play's rounds at 0.7 s, with the colour counters, the red total and the timing rules.
TEST(SpawnRules01, APlaysRoundsKeepTheBonusAndEnemyRules) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::InitState(seed);
        Draws draws = Draws::FromRandom();
        SpawnRules rules;
        std::vector<double> bonusTimes, enemyTimes;
        std::vector<int> sponsorImages;
        std::map<ItemColor, int> colors;
        bool previousWasEnemy = false, enemyTwiceInARow = false;
        int total = 0;
        for (double t = 0; t < 120; t += 0.7) {
            const Round round = rules.Next(draws, t, total);
            if (round.kind == Round::Bonus) {
                bonusTimes.push_back(t);
                sponsorImages.push_back(round.sponsorImage);
                EXPECT_TRUE(round.x == -kLaneSpacing || round.x == kLaneSpacing);
            }
            if (round.kind == Round::Item) {
                ++colors[round.color];
                EXPECT_TRUE(round.x == LaneX(0) || round.x == LaneX(1) || round.x == LaneX(2));
                // Only yellow raises the total here, so 20 of them bring it to 25000.
                if (round.color == ItemColor::Yellow) total += 1250;
            }
            if (round.kind == Round::Enemy) {
                if (previousWasEnemy) enemyTwiceInARow = true;
                enemyTimes.push_back(t);
            }
            // An empty round leaves the flag alone, so enemy, nothing, enemy still counts as two
            // in a row; a bonus or an item clears it.
            if (round.kind != Round::Nothing) previousWasEnemy = round.kind == Round::Enemy;
        }
        // An assertion rather than an expectation, because the next line indexes the first bonus.
        ASSERT_EQ(bonusTimes.size(), 3u) << seed;
        EXPECT_GE(bonusTimes[0], 9.0) << seed;
        // Rounds fall on steps of 0.7 s, so the shortest gap that passes is 13 rounds, 9.1 s; for
        // the enemies below it is 3 rounds, 2.1 s.
        for (size_t i = 1; i < bonusTimes.size(); ++i) EXPECT_GE(bonusTimes[i] - bonusTimes[i - 1], 9.0 - 1e-9);
        EXPECT_EQ(sponsorImages, (std::vector<int>{0, 1, 2})) << seed;
        for (size_t i = 1; i < enemyTimes.size(); ++i) EXPECT_GE(enemyTimes[i] - enemyTimes[i - 1], 1.5 - 1e-9);
        EXPECT_FALSE(enemyTwiceInARow) << seed;
        EXPECT_FALSE(enemyTimes.empty());
        EXPECT_LE(colors[ItemColor::Yellow], 20);
        EXPECT_LE(colors[ItemColor::Blue], 20);
        EXPECT_LE(colors[ItemColor::Green], 28);
        EXPECT_EQ(rules.counterYellow, colors[ItemColor::Yellow]);
        // The rules' counter covers bonuses and coloured items, not enemies or empty rounds.
        EXPECT_EQ(rules.counter, static_cast<int>(bonusTimes.size()) + colors[ItemColor::Red] +
                                     colors[ItemColor::Yellow] + colors[ItemColor::Blue] + colors[ItemColor::Green]);
    }
}

TEST(SpawnRules01, AFourthBonusNeverComesAndTheTemplateKeepsItsImagePastTheThird) {
    SpawnRules rules;
    Scripted s;
    std::vector<int> images;
    for (int i = 0; i < 5; ++i) {
        s.values = {0.1f};
        s.ranges = {0};
        rules.actionCounter = std::min(rules.actionCounter, 2);  // let more than three through
        // The rounds come at 9, 18, 27 s and so on, so a gap of exactly 9 s has to be enough.
        const Round round = rules.Next(s.draws, 9.0 * (i + 1), 0);
        ASSERT_EQ(round.kind, Round::Bonus);
        images.push_back(round.sponsorImage);
    }
    EXPECT_EQ(images, (std::vector<int>{0, 1, 2, -1, -1}));
    // With the real limit the fourth is a coloured item.
    SpawnRules limited;
    for (int i = 0; i < 3; ++i) {
        s.values = {0.1f};
        s.ranges = {1};
        EXPECT_EQ(limited.Next(s.draws, 9.0 * (i + 1), 0).kind, Round::Bonus);
    }
    // The 0.1 asks for a bonus again, and at 40 s the wait since 27 s is long over, so only the
    // limit of three turns it into an item. The other two values go to the colour, the range to
    // the lane.
    s.values = {0.1f, 0.5f, 0.6f};
    s.ranges = {2};
    const Round fourth = limited.Next(s.draws, 40, 0);
    EXPECT_EQ(fourth.kind, Round::Item);
    EXPECT_EQ(fourth.x, LaneX(2));
}

TEST(SpawnRules01, AnEnemyRoundAfterAnEnemyOrTooSoonSpawnsNothing) {
    SpawnRules rules;
    Scripted s;
    s.values = {0.9f};
    EXPECT_EQ(rules.Next(s.draws, 1.4, 0).kind, Round::Nothing) << "before 1.5 s";
    s.values = {0.9f};
    EXPECT_EQ(rules.Next(s.draws, 1.5, 0).kind, Round::Enemy);
    s.values = {0.9f};
    // 3.5 s have passed since the enemy, so the time rule can't be what blocks this one.
    EXPECT_EQ(rules.Next(s.draws, 5, 0).kind, Round::Nothing) << "no item round in between";
    // 0.5 makes the round an item, and 0.1 is then the colour's first draw, low enough for red
    // without a second.
    s.values = {0.5f, 0.1f};
    s.ranges = {1};
    EXPECT_EQ(rules.Next(s.draws, 5.7, 0).kind, Round::Item);
    s.values = {0.81f};
    EXPECT_EQ(rules.Next(s.draws, 6.4, 0).kind, Round::Enemy);
}

}  // namespace
