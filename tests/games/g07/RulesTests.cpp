// The bubble game's rules without a scene: the waste classes and their caps, the tally of points
// and burst bubbles with the end by the last positive bubble, and the extra points.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "games/g07/BubbleRules07.h"

namespace {

// Each case runs one draw against preset counters and checks both the class returned and which
// counter moved. The counter matters because the large class comes back in two ways: as a counted
// draw, or as an uncounted fallback when nothing else is allowed.
TEST(WasteClasses, EachDrawGivesItsClassWhileTheCapsAndThePointsAllow) {
    struct Case {
        const char* what;
        float r;
        int points;
        // Bursts already counted per class, in the order large, middle, small, to match
        // counterPos2, counterPos1 and counterPos0.
        int before2, before1, before0;
        int wantPoints;
        float wantDepth, wantScale;
        int counted;  // which counter went up: 2, 1, 0, or -1 for none
    };
    // The rows sit on the edges of the rules: 19 against 20 small ones, 37999 against 38000
    // points, and draws of exactly 0.5 and 1. A used-up class passes the draw on to the next more
    // valuable one, so 0.3 with 50 large ones counted gives 100 points.
    const Case cases[] = {
        {"a low draw is the large class", 0.3f, 0, 0, 0, 0, 50, 0.15f, 1.0f, 2},
        {"0.5 is already the middle class", 0.5f, 0, 0, 0, 0, 100, -0.05f, 0.75f, 1},
        {"0.95 with fewer than 20 small ones", 0.95f, 10, 0, 0, 19, 500, -0.25f, 0.5f, 0},
        {"0.95 after 20 small ones", 0.95f, 10, 0, 0, 20, 50, 0.15f, 1.0f, -1},
        {"a draw of exactly 1 is never the small class", 1.0f, 0, 0, 0, 0, 50, 0.15f, 1.0f, -1},
        {"the large class used up moves a low draw to the middle", 0.3f, 0, 50, 0, 0, 100, -0.05f, 0.75f, 1},
        {"the middle class used up moves it on to the small", 0.6f, 0, 0, 20, 0, 500, -0.25f, 0.5f, 0},
        {"every capped class used up", 0.1f, 0, 50, 20, 20, 50, 0.15f, 1.0f, -1},
        {"37999 points still give the small class", 0.95f, 37999, 0, 0, 0, 500, -0.25f, 0.5f, 0},
        {"38000 points give only the large class, uncounted", 0.95f, 38000, 0, 0, 0, 50, 0.15f, 1.0f, -1},
        {"38000 points and a low draw", 0.1f, 38000, 0, 0, 0, 50, 0.15f, 1.0f, -1},
    };
    for (const Case& c : cases) {
        // Fresh tables for each case, since a draw changes the counters.
        BubbleTables07 tables;
        tables.counterPos2 = c.before2;
        tables.counterPos1 = c.before1;
        tables.counterPos0 = c.before0;
        const BubbleClass07 got = tables.ChooseWasteClass(c.r, c.points);
        EXPECT_EQ(got.points, c.wantPoints) << c.what;
        EXPECT_FLOAT_EQ(got.depth, c.wantDepth) << c.what;
        EXPECT_FLOAT_EQ(got.scale, c.wantScale) << c.what;
        // Differences rather than totals, so a row with -1 proves that no counter moved at all.
        EXPECT_EQ(tables.counterPos2 - c.before2, c.counted == 2 ? 1 : 0) << c.what;
        EXPECT_EQ(tables.counterPos1 - c.before1, c.counted == 1 ? 1 : 0) << c.what;
        EXPECT_EQ(tables.counterPos0 - c.before0, c.counted == 0 ? 1 : 0) << c.what;
    }
}

TEST(WasteClasses, AWholePlayOfDrawsNeverHandsOutMoreThanTheCapsOfTheValuableClasses) {
    Random::InitState(7);
    BubbleTables07 tables;
    int small = 0, middle = 0;
    for (int i = 0; i < 2000; ++i) {
        // The points stay at 0 so that only the caps limit the valuable classes, not the
        // 38000-point limit.
        const BubbleClass07 c = tables.ChooseWasteClass(Random::Value(), 0);
        small += c.points == 500;
        middle += c.points == 100;
    }
    EXPECT_EQ(small, 20);
    EXPECT_EQ(middle, 20);
    // The other 1960 draws all give the large class, but its counter stops at 50 because the
    // fallback is not counted.
    EXPECT_EQ(tables.counterPos2, 50);
}

TEST(WasteClasses, AChangedTableIsReadThroughTheDepthOfEachClass) {
    // A scene may set its own tables; a depth given twice takes the first class's scale and points.
    BubbleTables07 tables;
    tables.zPositionsAnimals = {0.2f, 0.2f, 0.0f};
    tables.scaleValuesAnimals = {0.5f, 0.9f, 0.75f};
    tables.pointsValuesAnimals = {-20, -5, -10};
    // Index 1 has depth 0.2, which index 0 has too, so the lookup lands on index 0 and gives -20
    // and 0.5 instead of -5 and 0.9. Depth 0.0 occurs once, so index 2 keeps its own -10.
    EXPECT_EQ(tables.AnimalClass(1).points, -20);
    EXPECT_FLOAT_EQ(tables.AnimalClass(1).scale, 0.5f);
    EXPECT_EQ(tables.AnimalClass(2).points, -10);
}

TEST(Tally, TheThirtiethPositiveBubbleEndsThePlayAndLaterBurstsScoreNothing) {
    BubbleTally07 tally;
    for (int i = 1; i <= 30; ++i) {
        // Asked before the burst is counted: at the thirtieth the counter still reads 29, so that
        // bubble scores.
        EXPECT_TRUE(tally.BurstScores()) << i;
        // Every third burst is a sponsor bubble, which counts towards the 30 just as a waste
        // bubble does.
        EXPECT_EQ(tally.CountBurst(i % 3 == 0 ? kSponsorPoints07 : 50), i == 30) << i;
    }
    EXPECT_EQ(tally.CounterText(), "30 / 30");
    // A bubble burst while the end runs scores nothing; it is counted, the text stays, and the end
    // condition is met again (the frame runs the end once).
    for (int point : {500, -20}) {
        EXPECT_FALSE(tally.BurstScores());
        EXPECT_TRUE(tally.CountBurst(point));
    }
    // Only the 500 raised this counter from 30; the -20 went to the animals.
    EXPECT_EQ(tally.counterWaste, 31);
    EXPECT_EQ(tally.counterAnimal, 1);
    EXPECT_EQ(tally.CounterText(), "30 / 30");
}

TEST(Tally, AnimalsAreCountedApartAndNeverEndThePlay) {
    BubbleTally07 tally{.counterWaste = 29};
    // Zero points count as an animal too, so only a value above zero moves the tally towards the
    // end.
    for (int point : {-20, -10, -5, 0}) EXPECT_FALSE(tally.CountBurst(point)) << point;
    EXPECT_EQ(tally.counterAnimal, 4);
    EXPECT_EQ(tally.CounterText(), "29 / 30");
    EXPECT_TRUE(tally.BurstScores());
}

TEST(Tally, AChangedMaximumEndsThePlayWhereThePointsAndTheTextStop) {
    // The end, the scoring and the text all have to follow this field, not a fixed 30.
    BubbleTally07 tally{.maxCounterWaste = 5};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(tally.CountBurst(100), i == 5) << i;
    EXPECT_FALSE(tally.BurstScores());
    EXPECT_EQ(tally.CounterText(), "5 / 5");
}

TEST(ExtraPoints, FourHundredPointsForEachSecondLeftTruncatedAndNeverNegative) {
    struct Case {
        float seconds;
        int extra;
    };
    // 12.34 seconds give 4936, 0.001 gives 0.4 and is cut to 0, and -3 would give -1200 but is
    // held at 0.
    for (const Case& c : {Case{40, 16000}, Case{60, 24000}, Case{12.34f, 4936}, Case{0.001f, 0}, Case{0, 0},
                          Case{-3, 0}})
        EXPECT_EQ(ExtraPoints07(c.seconds), c.extra) << c.seconds;
}

}  // namespace
