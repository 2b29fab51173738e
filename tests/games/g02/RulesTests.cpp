// The archery rules with no scene: a shot's points, marker and colour, the percent scaling, the
// extra points, the drag, the wind and the play's highest total.
#include <gtest/gtest.h>

#include "games/g02/Rules02.h"

using namespace archery;

namespace {

// Calls the archery rule functions directly and compares their results with fixed values, so
// scoring, aiming and text formats are pinned down without loading anything. A shot goes from a
// target name, a ring name and a percentage to points, a colour text and a hit flag; a drag goes
// to draw and elevation, and from there to a launch force and a line length. The last test joins
// shot points and time bonus into a bound for a whole play. The tests share no state, so their
// order does not matter.
TEST(ArcheryRules, EveryRingOfEveryTargetScoresItsTableValue) {
    // Rows follow the order of kTargets and columns that of kRings, so reordering either array
    // means reordering this table too.
    const int expected[3][5] = {{10000, 9000, 8500, 8000, 7500},
                                {12000, 11000, 10000, 9500, 9000},
                                {15000, 14000, 13000, 12500, 12000}};
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 5; ++r) {
            // A percentage of 0 means no scaling, not zero points, which is why the plain table
            // values are expected.
            const ShotScore s = ScoreShot(kTargets[t], kRings[r], 0);
            EXPECT_EQ(s.points, expected[t][r]) << kTargets[t] << " " << kRings[r];
            EXPECT_EQ(s.colorText, kRings[r]);
            EXPECT_TRUE(s.isHitTarget);
        }
    EXPECT_EQ(*TargetDistanceText("Bersaglio01"), "50 m");
    EXPECT_EQ(*TargetDistanceText("Bersaglio02"), "100 m");
    EXPECT_EQ(*TargetDistanceText("Bersaglio03"), "150 m");
    EXPECT_FALSE(TargetDistanceText("Terreno"));
}

TEST(ArcheryRules, AnythingThatIsNotARingOfANamedTargetIsAMiss) {
    struct Case {
        const char* parent;
        const char* object;
        int points;
        const char* color;
        bool hit;
    } cases[] = {
        {"Scenario", "Terreno", 0, "Bianco", false},
        {"null", "null", 0, "Bianco", false},  // a fall
        {"", "Giallo", 0, "Bianco", false},    // a ring name under no target
        {"Bersaglio04", "Giallo", 0, "Bianco", false},
        // A part of a target that is no ring: a hit worth nothing, the colour as it was.
        {"Bersaglio02", "Supporto", 0, "Rosso", true},
    };
    for (const Case& c : cases) {
        // Starting from "Rosso" tells the two outcomes apart: a miss resets the colour to
        // "Bianco", while the hit on "Supporto" keeps what was passed in.
        const ShotScore s = ScoreShot(c.parent, c.object, 50, "Rosso");
        EXPECT_EQ(s.points, c.points) << c.parent << "/" << c.object;
        EXPECT_EQ(s.colorText, c.color) << c.parent << "/" << c.object;
        EXPECT_EQ(s.isHitTarget, c.hit) << c.parent << "/" << c.object;
    }
}

// The cases 5 and 7 at 50 percent are the ones that land on a half. Rounding halves up would turn
// 2.5 into 3, and truncating would turn 3.5 into 3, so together they rule out both.
TEST(ArcheryRules, PercentScalingRoundsHalvesToEven) {
    struct Case {
        int points, percent, expected;
    } cases[] = {
        {11000, 0, 11000}, {8500, 50, 4250}, {8500, 100, 8500}, {15000, 150, 22500},
        {9000, 33, 2970},  {7500, 1, 75},    {5, 50, 2},        {7, 50, 4},  // 2.5 → 2, 3.5 → 4
        {0, 80, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScalePercent(c.points, c.percent), c.expected) << c.points << " " << c.percent;
    EXPECT_EQ(ScoreShot("Bersaglio01", "Blu", 50).points, 4250);
}

// The target's halves meet at height 1.7, which belongs to the upper one: "Rosso" at 1.69 gives 94
// and at 1.8 gives 174.5. "Giallo" has one height for both halves, and a name that is no ring
// gives -550 at either height tried.
TEST(ArcheryRules, MarkerHeightFollowsTheRingAndTheHalfOfTheTarget) {
    struct Case {
        const char* ring;
        float h, y;
    } cases[] = {
        {"Giallo", 1.2f, 134.5f}, {"Giallo", 2.0f, 134.5f}, {"Rosso", 1.8f, 174.5f}, {"Rosso", 1.69f, 94},
        {"Blu", 1.7f, 197},       {"Blu", 0.5f, 71.5f},     {"Nero", 1.0f, 52.5f},   {"Nero", 1.9f, 215},
        {"Bianco", 1.0f, 35},     {"Bianco", 2.5f, 233.5f}, {"null", 1.0f, -550},    {"Terreno", 3.0f, -550},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkerHeight(c.ring, c.h), c.y) << c.ring << " " << c.h;
}

TEST(ArcheryRules, RingColoursAndNoColourForAnythingElse) {
    EXPECT_EQ(*RingColor("Giallo"), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(*RingColor("Rosso"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(*RingColor("Blu"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(*RingColor("Nero"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(*RingColor("Bianco"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(RingColor(""));
    EXPECT_FALSE(RingColor("Verde"));
}

// The bonus is cut, not rounded: 23.47 s makes 234.7 and gives 234. Times below zero are held at
// 0, since -0.25 s would otherwise take points away.
TEST(ArcheryRules, ExtraPointsAreTenPerSecondLeftAndNeverNegative) {
    struct Case {
        float seconds;
        int points;
    } cases[] = {{23.47f, 234}, {60, 600}, {0.09f, 0}, {0, 0}, {-0.1f, 0}, {-0.25f, 0}, {12.34f, 123}};
    for (const Case& c : cases) EXPECT_EQ(ExtraPoints(c.seconds), c.points) << c.seconds;
}

TEST(ArcheryRules, DragToTheLeftDrawsAndUpwardRaises) {
    // 1080 pixels wide: a third is 360.
    const Aim half = AimFromDrag({700, 500}, {520, 860}, 1080);
    // 180 pixels left out of 360 is a draw of 0.5, and 360 up is a full elevation. Both axes are
    // measured against a third of the width.
    EXPECT_FLOAT_EQ(half.carica, 0.5f);
    EXPECT_FLOAT_EQ(half.inclinazione, 1.0f);
    EXPECT_FLOAT_EQ(LaunchForce(half.carica), 5.0f);
    EXPECT_EQ(LinePointCount(300, half.inclinazione), 300);
    // This drag goes 400 right and 400 down, so both values would be negative without the clamp at
    // 0.
    const Aim wrongWay = AimFromDrag({500, 500}, {900, 100}, 1080);
    EXPECT_EQ(wrongWay.carica, 0);
    EXPECT_EQ(wrongWay.inclinazione, 0);
    const Aim far = AimFromDrag({1000, 0}, {0, 1900}, 1080);
    EXPECT_EQ(far.carica, 1);
    EXPECT_EQ(far.inclinazione, 1);
    // A screen width of 0 must give no draw instead of a division by zero.
    const Aim noScreen = AimFromDrag({1000, 0}, {0, 1900}, 0);
    EXPECT_EQ(noScreen.carica, 0);
    EXPECT_EQ(LinePointCount(300, 0), 0);
    // 300 times 0.499 is 149.7, and the count is cut to whole points.
    EXPECT_EQ(LinePointCount(300, 0.499f), 149);
    EXPECT_TRUE(IsTooWeak(0.09f));
    // The limit itself is strong enough: only a draw below 0.1 counts as too weak.
    EXPECT_FALSE(IsTooWeak(0.1f));
}

TEST(ArcheryRules, WindAddsToTheImpulseAndPicksItsIcon) {
    EXPECT_FLOAT_EQ(LaunchForce(1) + WindForce(10), 10);
    EXPECT_FLOAT_EQ(LaunchForce(1) + WindForce(-10), 6);
    // The sign shows only in the icon; the text carries the strength without it.
    EXPECT_EQ(WindIconFor(-3.2f), WindIcon::Left);
    EXPECT_EQ(WindText(-3.2f), "3.2");
    EXPECT_EQ(WindIconFor(0), WindIcon::Center);
    EXPECT_EQ(WindText(0), "0.0");
    EXPECT_EQ(WindIconFor(7), WindIcon::Right);
    EXPECT_EQ(WindText(7), "7.0");
}

TEST(ArcheryRules, DistanceTexts) {
    // One scene unit counts as 8 metres, so 18.75 becomes 150.
    EXPECT_EQ(TravelledText(18.75f), "150.00 m");
    EXPECT_EQ(TravelledText(0), "0.00 m");
    EXPECT_EQ(MetresText(37.4f), "37 m");
    EXPECT_EQ(DefaultNumberText(12.5f), "12.5");
    EXPECT_EQ(DefaultNumberText(6), "6");
}

// A done image carries the number of lives left, and the coming image is one below it; -1 means no
// image. The trial has a coming image but no done one, as it is not scored. Sprite 1 marks a hit
// and sprite 2 a miss.
TEST(ArcheryRules, ShotIndicatorsMarkEachScoredShotOnce) {
    // Lives 4, 3, 2, 1, 0: image 2 marks the first scored shot and image 0 the last.
    EXPECT_EQ(ShotIndicatorsFor(4, false).comingImage, -1);
    EXPECT_EQ(ShotIndicatorsFor(4, false).doneImage, -1);
    const ShotIndicators trial = ShotIndicatorsFor(3, true);
    EXPECT_EQ(trial.comingImage, 2);
    EXPECT_EQ(trial.doneImage, -1);
    const ShotIndicators first = ShotIndicatorsFor(2, true);
    EXPECT_EQ(first.comingImage, 1);
    EXPECT_EQ(first.doneImage, 2);
    EXPECT_EQ(first.doneSprite, 1);
    const ShotIndicators last = ShotIndicatorsFor(0, false);
    EXPECT_EQ(last.comingImage, -1);
    EXPECT_EQ(last.doneImage, 0);
    EXPECT_EQ(last.doneSprite, 2);
    EXPECT_TRUE(last.isGameOver);
    EXPECT_FALSE(first.isGameOver);
    EXPECT_TRUE(ShotIndicatorsFor(-1, false).isGameOver);
}

// Three shots at the best ring, each with the full 600 bonus. The percentage scales the ring
// points but not the bonus: 107 gives 3 * (16050 + 600) = 49950, and 108 gives 3 * (16200 + 600) =
// 50400.
TEST(ArcheryRules, HighestTotalAndShortestPlayBoundThePointsPerSecond) {
    EXPECT_EQ(HighestTotal(0), 3 * (15000 + 600));
    EXPECT_EQ(HighestTotal(100), 46800);
    EXPECT_EQ(HighestTotal(50), 3 * (7500 + 600));
    // Above 50000 only when a play's percentage passes 107.
    EXPECT_LE(HighestTotal(107), 50000);
    EXPECT_GT(HighestTotal(108), 50000);
    EXPECT_NEAR(ShortestPlaySeconds(), 29.2f, 1e-4f);
}

}  // namespace
