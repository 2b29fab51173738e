// The can knockdown's rules without a scene: can values, the percentage, the extra points, the
// throws and their indicators, the settle watch, the flick and the aim, the highest total.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "games/g05/KnockdownRules05.h"

namespace {

using namespace knockdown05;

// Two point values are markers, not scores: 5 means the extra-throw can and 0 the multiplier. A
// can therefore cannot be worth 5 points, while its neighbours 4 and 6 are ordinary scores.
TEST(KnockdownRules, CanValuesPickTheirKind) {
    EXPECT_EQ(KindOfCan(5), CanKind::ExtraThrow);
    EXPECT_EQ(KindOfCan(0), CanKind::Multiplier);
    for (int point : {1, 4, 6, 100, 300}) EXPECT_EQ(KindOfCan(point), CanKind::Points) << point;
}

// A result is rounded to the nearest integer, not cut: 333 at 33 % is 109.89 and gives 110. Exact
// halves go to the even neighbour, so 2.5 drops to 2 but 7.5 rises to 8.
TEST(KnockdownRules, PercentScalingRoundsHalvesToEven) {
    struct Case {
        int amount, percent, expected;
    };
    // The INT_MAX row expects 2^31 − 128, the largest float below 2^31, since the next float up
    // would no longer fit an int.
    for (const Case& c : std::vector<Case>{
             {300, 0, 300},    // no percentage: unchanged
             {300, 100, 300},  //
             {250, 50, 125},   //
             {5, 50, 2},       // 2.5 → 2
             {15, 50, 8},      // 7.5 → 8
             {1, 250, 2},      // 2.5 → 2
             {1, 150, 2},      // 1.5 → 2
             {333, 33, 110},   // 109.89
             {-300, 100, -300},
             {INT_MAX, 200, 2147483520},  // kept within 32 bits
         })
        EXPECT_EQ(PercentPoints(c.amount, c.percent), c.expected) << c.amount << " at " << c.percent << "%";
}

TEST(KnockdownRules, ExtraPointsAreTenASecondLeftAndNeverNegative) {
    EXPECT_EQ(ExtraPoints(60), 600);
    EXPECT_EQ(ExtraPoints(12.34f), 123);
    EXPECT_EQ(ExtraPoints(0.09f), 0);
    EXPECT_EQ(ExtraPoints(0), 0);
    // The clock's last frame can overshoot 0 before it is clamped: its points must not go below 0.
    EXPECT_EQ(ExtraPoints(-0.25f), 0);
}

// Plays throws as the play manager does: a ball at every settle while the count allows, the
// extra-throw can won during throw `extraAt` (0 for never); returns the balls made.
struct Played {
    int balls = 0;
    bool ended = false;
    Throws05 throws;
};
// `hits` needs an entry for each ball the play makes, the extra one included, because `hits.at`
// throws when it runs short. The loop allows one settle more than a play of that many balls needs,
// so a count that never ends stops here instead of hanging.
Played PlayThrows(const std::vector<bool>& hits, int extraAt) {
    Played p;
    p.throws.lives = Throws05::kStartLives;
    bool lastHit = false;
    for (size_t settle = 0; settle <= hits.size() + 1 && !p.ended; ++settle) {
        const Throws05::NextBall next = p.throws.Next();
        if (next.makesBall) ++p.balls;
        p.ended = next.endsPlay;
        // A throw is marked one settle late: SetLives gets the result of the ball thrown before
        // this settle, and false at the first one, when nothing has been thrown.
        p.throws.SetLives(next.livesAfter, lastHit);
        // The break comes after SetLives, so the settle that ends the play still marks the last
        // throw.
        if (!next.makesBall) break;
        // The throw of this ball.
        lastHit = hits.at(p.balls - 1);
        // AddLives takes the new total, not the number to add. Won on throw 1, the count stands at
        // 3 and 4 is passed.
        if (p.balls == extraAt) p.throws.AddLives(p.throws.lives + 1);
    }
    return p;
}

// The count starts at 4. Three settles make a ball and leave 3, 2 and 1; the fourth finds 1, makes
// none, ends the play and leaves 0.
TEST(KnockdownRules, ThreeThrowsMarkImagesZeroToTwoAndEndThePlay) {
    const Played p = PlayThrows({true, false, true}, 0);
    EXPECT_EQ(p.balls, 3);
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.throws.lives, 0);
    EXPECT_FALSE(p.throws.isExtraLive);
    // Image 3 is hidden without an extra throw: what it is given does not show.
    EXPECT_EQ(p.throws.sprites[0], Throws05::kHit);
    EXPECT_EQ(p.throws.sprites[1], Throws05::kMissed);
    EXPECT_EQ(p.throws.sprites[2], Throws05::kHit);
}

TEST(KnockdownRules, TheExtraThrowCanGivesAFourthThrowShownInImageThree) {
    // Throw 3 is the tight case: its ball left the count at 1, which would end the play, and the
    // can lifts it to 2 just in time for a fourth ball. The alternating hits would show a mark
    // that slipped to a neighbouring image.
    for (int extraAt : {1, 2, 3}) {
        const Played p = PlayThrows({false, true, false, true}, extraAt);
        EXPECT_EQ(p.balls, 4) << "extra throw won on throw " << extraAt;
        EXPECT_TRUE(p.ended);
        EXPECT_TRUE(p.throws.isExtraLive);
        EXPECT_EQ(p.throws.sprites,
                  (std::array<int, 4>{Throws05::kMissed, Throws05::kHit, Throws05::kMissed, Throws05::kHit}))
            << "extra throw won on throw " << extraAt;
    }
}

// The count still includes the ball just thrown, so 1 at a settle means that nothing is left to
// throw.
TEST(KnockdownRules, ABallComesWhileMoreThanOneIsLeftAndTheLastEndsThePlay) {
    Throws05 t;
    for (int lives : {4, 3, 2}) {
        t.lives = lives;
        const Throws05::NextBall next = t.Next();
        EXPECT_TRUE(next.makesBall);
        EXPECT_FALSE(next.endsPlay);
        EXPECT_EQ(next.livesAfter, lives - 1);
    }
    t.lives = 1;
    EXPECT_FALSE(t.Next().makesBall);
    EXPECT_TRUE(t.Next().endsPlay);
}

// Step takes the frame's seconds and the throw count. A count of 1 selects the long watch of the
// last throw, and any action other than None ends the loops below.
TEST(KnockdownRules, TheSettleWatchStopsTheCansAfterFiveSecondsUnlessItWasTheLastThrow) {
    SettleWatch05 w;
    EXPECT_EQ(w.Step(1, 3), SettleWatch05::Action::None) << "not armed";
    w.Arm();
    float t = 0;
    SettleWatch05::Action a = SettleWatch05::Action::None;
    // The 20 s bound lies beyond both limits, so a watch that never acts fails the checks instead
    // of looping for ever.
    while (a == SettleWatch05::Action::None && t < 20) {
        a = w.Step(0.02f, 3);
        t += 0.02f;
    }
    EXPECT_EQ(a, SettleWatch05::Action::StopCans);
    EXPECT_NEAR(t, 5, 0.021);
    // Stopping the cans also disarms the watch, so a further whole second does nothing until Arm
    // is called again.
    EXPECT_FALSE(w.isCheck);
    EXPECT_EQ(w.Step(1, 3), SettleWatch05::Action::None);

    // The last throw (one ball left to count) is watched to 15 s, then frozen every frame.
    w.Arm();
    t = 0;
    a = SettleWatch05::Action::None;
    while (a == SettleWatch05::Action::None && t < 20) {
        a = w.Step(0.02f, 1);
        t += 0.02f;
    }
    EXPECT_EQ(a, SettleWatch05::Action::FreezeCans);
    EXPECT_NEAR(t, 15, 0.021);
    // Freezing leaves the watch armed, unlike stopping, which is why the next step freezes again.
    EXPECT_TRUE(w.isCheck);
    EXPECT_EQ(w.Step(0.02f, 1), SettleWatch05::Action::FreezeCans);

    // The limit itself counts as still: 0.01 is at rest, 0.011 is moving.
    EXPECT_TRUE(w.IsMoving(0.011f));
    EXPECT_FALSE(w.IsMoving(0.01f));
    EXPECT_TRUE(SettleWatch05::Ready(10, 10, false));
    EXPECT_FALSE(SettleWatch05::Ready(10, 10, true)) << "the settle delay is not over";
    EXPECT_FALSE(SettleWatch05::Ready(9, 10, false)) << "a can is moving";
}

// Force falls in a straight line from 120 at 0.1 s to 60 at 0.4 s and is flat outside. At 0.2 s a
// third of the range has passed, so 120 − 60 / 3 = 100.
TEST(KnockdownRules, TheFlickIsHarderTheShorterItIs) {
    struct Case {
        float seconds, force;
    };
    for (const Case& c : std::vector<Case>{
             {0.0f, 120}, {0.05f, 120}, {0.1f, 120}, {0.2f, 100}, {0.25f, 90}, {0.4f, 60}, {2.0f, 60}})
        EXPECT_NEAR(FlickForce(c.seconds), c.force, 1e-3) << c.seconds << " s";
    // Equal bounds leave a range of 0 that cannot be divided by. The weakest force comes out, even
    // though 0.2 s is shorter than both bounds.
    EXPECT_FLOAT_EQ(FlickForce(0.2f, {.minDelay = 0.3f, .maxDelay = 0.3f}), 60) << "equal bounds";

    // All four conditions must hold: shorter than 0.4 s, pressed on the ball, ball rolled in, no
    // panel. Each line after this one breaks a single condition.
    EXPECT_TRUE(FlickThrows(0.39f, true, true, false));
    EXPECT_FALSE(FlickThrows(0.4f, true, true, false)) << "a long press";
    EXPECT_FALSE(FlickThrows(0.1f, false, true, false)) << "the press missed the ball";
    EXPECT_FALSE(FlickThrows(0.1f, true, false, false)) << "the ball is still rolling in";
    EXPECT_FALSE(FlickThrows(0.1f, true, true, true)) << "the extra-throw panel is shown";
}

// Each axis is a fraction of the screen, held to 0 … 1 and spread over x −6 … 6 and y −8 … 16. A
// quarter of the way, (270, 480), gives −6 + 3 = −3 and −8 + 6 = −2, and a pointer off the screen
// lands on the edge.
TEST(KnockdownRules, TheScreenMapsOntoTheAimRectangle) {
    const Vector2 screen(1080, 1920);
    struct Case {
        Vector2 pointer, target;
    };
    for (const Case& c : std::vector<Case>{{{0, 0}, {-6, -8}},
                                           {{1080, 1920}, {6, 16}},
                                           {{540, 960}, {0, 4}},
                                           {{-50, 5000}, {-6, 16}},
                                           {{270, 480}, {-3, -2}}}) {
        const Vector2 t = AimTarget(c.pointer, screen);
        EXPECT_NEAR(t.x, c.target.x, 1e-4) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(t.y, c.target.y, 1e-4) << c.pointer.x << "," << c.pointer.y;
    }
    const Vector2 flat = AimTarget({300, 300}, {0, 0});
    EXPECT_EQ(flat, Vector2(-6, -8)) << "a screen dimension of 0 gives the low end";
}

// The percentage scales the cans' points only, then the 600 of a full clock is added and the
// multiplier can makes it five times as much. The two special cans add no points: 300 + 300 + 500
// = 1100.
TEST(KnockdownRules, TheHighestTotalCountsEveryCanTheWholeClockAndTheMultiplier) {
    const std::vector<int> withMultiplier{300, 300, 500, kExtraThrowPoint, kMultiplierPoint};
    EXPECT_EQ(HighestTotal(withMultiplier, 100), (1100 + 600) * 5);
    EXPECT_EQ(HighestTotal(withMultiplier, 0), (1100 + 600) * 5);
    EXPECT_EQ(HighestTotal(withMultiplier, 200), (2200 + 600) * 5);
    const std::vector<int> without{300, 300, kExtraThrowPoint};
    EXPECT_EQ(HighestTotal(without, 100), 600 + 600);
    // The stall's cans at the seed's 100 %: within the server's default cap of 50000, which only a
    // percentage above 313 % would pass.
    EXPECT_EQ(HighestTotal(kCanPoints, 100), 18000);
    // The cans add up to 3000. At 313 % that is (9390 + 600) × 5 = 49950, and at 314 % it is (9420
    // + 600) × 5 = 50100.
    EXPECT_LE(HighestTotal(kCanPoints, 313), 50000);
    EXPECT_GT(HighestTotal(kCanPoints, 314), 50000);
}

}  // namespace
