// The lane runner's scoring, run, lanes and speed blends, without a scene.
#include <gtest/gtest.h>

#include "games/g01/Rules01.h"

namespace {

using namespace lane01;

TEST(Scoring01, EveryItemTypeScoresItsPointsScaledByThePlaysPercentage) {
    struct Case {
        const char* type;
        int percent;
        int points;
        const char* text;
    };
    // A percentage of 0 means unscaled, not worthless: Yellow gives 1250 at 0 as at 100. Other
    // values multiply by percent / 100, also above 100: Blue at 150 is 1500. Gains are written
    // with "+ " and a space, penalties with their bare minus sign.
    const Case cases[] = {
        {"Yellow", 0, 1250, "+ 1250"}, {"Green", 0, 750, "+ 750"},      {"Blue", 0, 1000, "+ 1000"},
        {"Red", 0, -200, "-200"},      {"Advertising", 0, 2500, "+ 2500"},
        {"Yellow", 50, 625, "+ 625"},  {"Red", 50, -100, "-100"},       {"Advertising", 50, 1250, "+ 1250"},
        {"Yellow", 100, 1250, "+ 1250"},
        // At 1 %: 7.5 → 8 and 12.5 → 12 (halves to the even neighbour).
        {"Green", 1, 8, "+ 8"},        {"Yellow", 1, 12, "+ 12"},       {"Red", 1, -2, "-2"},
        {"Blue", 150, 1500, "+ 1500"},
    };
    for (const Case& c : cases) {
        const auto score = ScoreOf(c.type);
        // Must stop the test here, since the score is dereferenced on the next line.
        ASSERT_TRUE(score) << c.type;
        const int points = ScaledPoints(score->points, c.percent);
        EXPECT_EQ(points, c.points) << c.type << " at " << c.percent << " %";
        EXPECT_EQ(ScoreText(points), c.text) << c.type << " at " << c.percent << " %";
    }
    // Ties to even on both sides of zero: 2.5 → 2, −2.5 → −2, 3.5 → 4.
    EXPECT_EQ(ScaledPoints(250, 1), 2);
    EXPECT_EQ(ScaledPoints(-250, 1), -2);
    // Tells rounding to even apart from truncation, which would also turn 2.5 into 2 but would
    // make 3.5 a 3.
    EXPECT_EQ(ScaledPoints(350, 1), 4);
}

TEST(Scoring01, TextColoursAndSoundsFollowTheItemType) {
    // The yellow is 235/255 and 4/255 written as floats. The comparison is exact, so a rounded
    // literal on either side would fail.
    EXPECT_EQ(ScoreOf("Yellow")->color, Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(ScoreOf("Red")->color, Color(1, 0, 0, 1));
    EXPECT_EQ(ScoreOf("Green")->color, Color(0, 1, 0, 1));
    EXPECT_EQ(ScoreOf("Blue")->color, Color(0, 0, 1, 1));
    EXPECT_EQ(ScoreOf("Advertising")->color, Color(1, 1, 1, 1));
    EXPECT_EQ(ScoreOf("Red")->sound, StrikeSound::QuadratoRosso);
    EXPECT_EQ(ScoreOf("Advertising")->sound, StrikeSound::BonusPubblicita);
    EXPECT_EQ(ScoreOf("Blue")->sound, StrikeSound::Anelli);
    // Bodies of other types score nothing.
    for (const char* other : {"Enemy", "", "green", "Terrain"}) EXPECT_FALSE(ScoreOf(other)) << other;
}

TEST(Scoring01, APenaltyThatWouldTakeTheTotalBelowZeroIsDroppedWhole) {
    int total = 100;
    EXPECT_FALSE(AddToTotal(total, -200));
    EXPECT_EQ(total, 100);
    // Landing exactly on zero is allowed; only a result below it is refused. The return value says
    // whether the points were applied.
    EXPECT_TRUE(AddToTotal(total, -100));
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(AddToTotal(total, 1250));
    EXPECT_EQ(total, 1250);
    // No cap at 50000.
    total = 49990;
    EXPECT_TRUE(AddToTotal(total, 2500));
    EXPECT_EQ(total, 52490);
}

TEST(Scoring01, ScoreTextsStandOnTheSideOfTheItemStruck) {
    EXPECT_EQ(ScoreTextX(-1.2f), -300);
    EXPECT_EQ(ScoreTextX(0), 0);
    EXPECT_EQ(ScoreTextX(1.2f), 300);
}

// The product is cut, not rounded: 6.666 s gives 666.6 and so 666, and 0.009 s gives 0.9 and so 0.
TEST(Scoring01, ExtraPointsAreAHundredASecondLeftAndNeverBelowZero) {
    EXPECT_EQ(ExtraPoints(6.666f), 666);
    EXPECT_EQ(ExtraPoints(12.34f), 1234);
    EXPECT_EQ(ExtraPoints(0.009f), 0);
    // A clock run out to a hair below zero gives 0, not −1.
    EXPECT_EQ(ExtraPoints(-0.011f), 0);
    EXPECT_EQ(ExtraPoints(0), 0);
}

TEST(Run01, AtConstantSpeedThePlayEndsAfter53Point3SecondsWithTheFinishLineAt700) {
    lane01::Run run;
    const float dt = 1.0f / 30;
    int frames = 0, finishFrame = -1, endFrame = -1;
    // The frame limit ends the loop if the run never reports its end; endFrame then stays −1 and
    // the checks below fail.
    while (endFrame < 0 && frames < 10000) {
        const lane01::Run::Step step = run.Advance(kNormalSpeed, dt);
        ++frames;
        if (step.placeFinishLine) {
            EXPECT_EQ(finishFrame, -1) << "the finish line is placed once";
            finishFrame = frames;
        }
        if (step.gameOver) endFrame = frames;
    }
    // A frame covers 15 / 30 = 0.5 units, so 800 units take about 1600 frames and the finish line
    // at 700 about 1400. One frame of tolerance absorbs the float error summed up on the way.
    EXPECT_NEAR(endFrame * dt, 800.0f / 15, dt);
    EXPECT_NEAR(finishFrame * dt, 700.0f / 15, dt);
    // The line placed at z 100 at the world's speed reaches the runner (z 0) as the run ends.
    EXPECT_NEAR((endFrame - finishFrame) * dt * kNormalSpeed, kFinishLineZ, kNormalSpeed * dt);
    // Overshooting by one frame's 0.5 units in 800 changes the fill by about 0.0006, which is
    // within the tolerance.
    EXPECT_NEAR(run.Fill(), 1.0f, 0.001f);
    // Every step after the distance asks for the end again (the frame runs it once).
    EXPECT_TRUE(run.Advance(kNormalSpeed, dt).gameOver);
    EXPECT_FALSE(run.Advance(kNormalSpeed, dt).placeFinishLine);
    // 60 s on the clock: 6.67 s are left, about 666 extra points.
    EXPECT_NEAR(ExtraPoints(60 - endFrame * dt), 666, 4);
}

TEST(Lanes01, ALaneChangeStaysOnTheThreeLanes) {
    // `direction` is a signed offset of one lane spacing, not a lane number. An empty `to` means
    // the change is refused: 1.2 + 1.2 would be 2.4, off the road.
    struct Case {
        float from, direction;
        std::optional<float> to;
    };
    const Case cases[] = {{0, 1.2f, 1.2f},   {0, -1.2f, -1.2f}, {1.2f, 1.2f, std::nullopt},
                          {-1.2f, -1.2f, std::nullopt}, {1.2f, -1.2f, 0}, {-1.2f, 1.2f, 0}};
    for (const Case& c : cases) {
        const auto to = ChangeLane(c.from, c.direction);
        ASSERT_EQ(to.has_value(), c.to.has_value()) << c.from << " by " << c.direction;
        if (to) { EXPECT_FLOAT_EQ(*to, *c.to); }
    }
}

TEST(Lanes01, SwipesAreTheHorizontalPointerTravelsOfMoreThanOnePercentOfTheWidth) {
    const float w = 1080;
    const Vector2 start(500, 900);
    // One percent of 1080 is 10.8 pixels, so 10 falls short and 11 passes.
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(10, 0), w), Swipe::None);   // 0.93 %
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(11, 0), w), Swipe::Right);  // 1.02 %
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(-40, 10), w), Swipe::Left);
    // The sideways travel of 20 pixels is over the limit by itself, but the larger vertical travel
    // decides.
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(20, 40), w), Swipe::Vertical);
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(-20, -40), w), Swipe::Vertical);
    // Diagonal: not mostly vertical, so it counts sideways.
    EXPECT_EQ(ClassifySwipe(start, start + Vector2(30, 30), w), Swipe::Right);
}

TEST(Lanes01, OneLaneTakes0Point48SecondsAtTheLaneSpeed) {
    Vector3 p(0);
    const Vector3 goal(kLaneSpacing, 0, 0);
    const float dt = 1.0f / 60;
    int frames = 0;
    // The exact comparison can end the loop because MoveTowards lands on the goal instead of
    // stepping past it. EaseInOut(1) is 1, so the step is the plain lane speed: 1.2 units in 0.48
    // s is 2.5 a second, or about 29 frames at 60 a second.
    while (p != goal && frames < 1000) {
        p = MoveTowards(p, goal, kLaneChangeSpeed * dt * EaseInOut(1));
        ++frames;
    }
    EXPECT_EQ(p, goal);
    EXPECT_NEAR(frames * dt, 0.48f, dt);
}

TEST(SpeedBlend01, ABlendEndsOnItsTargetOneFrameAfterItsDuration) {
    struct Case {
        float a, b, d;
    };
    // The same blends the scene tests time: the drop to 2 on meeting an enemy, the return to 15,
    // and the stop at the end of a play.
    for (const Case c : {Case{15, 2, 0.3f}, Case{2, 15, 3}, Case{15, 0, 2}}) {
        SpeedBlend blend{c.a, c.b, c.d};
        const float dt = 1.0f / 30;
        float last = c.a;
        int frames = 0;
        bool monotonic = true;
        // Step gives a value for each frame and then an empty result once the blend is over, so
        // `last` is left holding the final speed. The loop has no frame limit and relies on that
        // empty result.
        while (const auto v = blend.Step(dt)) {
            if ((c.b < c.a && *v > last) || (c.b > c.a && *v < last)) monotonic = false;
            last = *v;
            ++frames;
        }
        EXPECT_TRUE(monotonic);
        // Exact on purpose: the last step has to give the target itself, as the scene tests
        // compare speeds with ==.
        EXPECT_EQ(last, c.b) << c.a << " → " << c.b;
        EXPECT_NEAR(frames * dt, c.d, dt) << c.a << " → " << c.b;
    }
}

TEST(SpeedBlend01, TheEaseCurveRunsFromZeroToOneWithFlatEnds) {
    EXPECT_EQ(EaseInOut(0), 0);
    EXPECT_EQ(EaseInOut(1), 1);
    EXPECT_FLOAT_EQ(EaseInOut(0.5f), 0.5f);
    // Input outside 0 to 1 is held at the nearer end rather than extrapolated.
    EXPECT_EQ(EaseInOut(-1), 0);
    EXPECT_EQ(EaseInOut(2), 1);
    // A straight line would give 0.1 here; staying below it shows the slow start.
    EXPECT_LT(EaseInOut(0.1f), 0.1f);
}

}  // namespace
