// The ring game's rules without a scene: the push of each half of the screen, the box, the tuna
// school's growing push, the points and passes, the sponsor bubbles' timer and start, and the
// highest total a play can reach.
#include <gtest/gtest.h>

#include "games/g09/Rules09.h"

namespace {

// Compares axis by axis, so a failure shows which component is off, with the label telling which
// vector it belongs to.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The split is at half the width: on 1080 pixels, 539 is still left and 540 already right. The two
// sides mirror the direction in x only. The angular impulse is no mirror image: its z changes
// sign, its x stays negative, and the right side's is about 5/3 of the left's (0.2266 against
// 0.1359).
TEST(Ring09Push, EachHalfOfTheScreenTiltsThePushToItsSide) {
    struct Case {
        float x;  // pointer x on a 1080 pixel wide screen
        Vector3 direction, impulse, angular;
    } const cases[] = {
        {10, {-0.2988f, 0.7071f, 0.6409f}, {-1.763f, 4.172f, 3.781f}, {-0.0634f, 0, 0.1359f}},
        {539, {-0.2988f, 0.7071f, 0.6409f}, {-1.763f, 4.172f, 3.781f}, {-0.0634f, 0, 0.1359f}},
        {540, {0.2988f, 0.7071f, 0.6409f}, {1.763f, 4.172f, 3.781f}, {-0.1057f, 0, -0.2266f}},
        {1079, {0.2988f, 0.7071f, 0.6409f}, {1.763f, 4.172f, 3.781f}, {-0.1057f, 0, -0.2266f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const ring09::Tap tap = ring09::TapAt(c.x, 1080);
        // The impulse is the direction times the force, for example 0.7071 × 5.9 = 4.172 upward.
        const ring09::Push push = ring09::PushFor(tap.angle, tap.torque, 5.9f);
        ExpectNear(push.direction, c.direction, 1e-4f, "direction");
        ExpectNear(push.impulse, c.impulse, 1e-3f, "impulse");
        ExpectNear(push.angularImpulse, c.angular, 1e-4f, "angular impulse");
        // With a unit direction, the force alone sets the strength of the push.
        EXPECT_NEAR(glm::length(push.direction), 1.0f, 1e-6f);
    }
}

TEST(Ring09Box, OnlyXAndYAreHeldInTheBox) {
    // The limits are given as lowest and highest x, then lowest and highest y. So (5, 9, -3)
    // becomes (2, 3, -3), its z untouched.
    const ring09::Box box{-2, 2, -1, 3};
    struct Case {
        Vector3 in, out;
    } const cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{-5, 1, 7}, {-2, 1, 7}},   {{5, 9, -3}, {2, 3, -3}},
        {{1, -4, 0.5f}, {1, -1, 0.5f}}, {{2, 3, 0}, {2, 3, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ring09::ClampToBox(c.in, box), c.out);

    // Held at a side, the ring keeps only the velocity that does not point out through it.
    struct Hold {
        // Here out is the position before clamping; where it differs from the clamped one tells
        // which side was crossed. At x = 5 a velocity of 3 is stopped, but -3 leads back inside
        // and stays.
        Vector3 out, velocity, expected;
    } const holds[] = {
        {{5, 1, 0}, {3, 2, 1}, {0, 2, 1}},    {{5, 1, 0}, {-3, 2, 1}, {-3, 2, 1}},
        {{-5, 9, 0}, {-1, 4, 0}, {0, 0, 0}},  {{0, -4, 0}, {1, -2, 0}, {1, 0, 0}},
        {{0, 1, 0}, {7, -7, 7}, {7, -7, 7}},
    };
    for (const Hold& h : holds)
        EXPECT_EQ(ring09::HoldVelocity(h.velocity, h.out, ring09::ClampToBox(h.out, box)), h.expected)
            << h.out.x << ", " << h.out.y;
}

TEST(Ring09Tuna, ThePushGrowsOncePerStepHoweverManyCollidersOverlapAndStopsOnLeaving) {
    // The push after n steps inside is n × 0.003. Entries and exits are counted, and only the exit
    // that brings the count to zero resets the steps.
    ring09::TunaPush push(0.003f);
    EXPECT_FLOAT_EQ(push.Step(), 0) << "outside the school nothing pushes";
    push.Enter();
    push.Enter();  // the ring's second collider enters as well
    EXPECT_FLOAT_EQ(push.Step(), 0.003f);
    EXPECT_FLOAT_EQ(push.Step(), 0.006f);
    EXPECT_FLOAT_EQ(push.Step(), 0.009f);
    push.Exit();  // one collider out: the ring is still inside
    EXPECT_TRUE(push.Inside());
    EXPECT_FLOAT_EQ(push.Step(), 0.012f);
    push.Exit();
    EXPECT_FALSE(push.Inside());
    EXPECT_FLOAT_EQ(push.Step(), 0) << "leaving ends the push";
    EXPECT_EQ(push.Steps(), 0);
    // If the count fell to -1 here, the next Enter would only bring it back to 0 and the ring
    // would get no push.
    push.Exit();  // a stray exit does not leave the count below zero
    push.Enter();
    EXPECT_FLOAT_EQ(push.Step(), 0.003f) << "a new visit grows from the start again";
}

// The counter is the number of passes already made, so the tenth pass scores with counter 9. From
// 10 on the answer is nullopt, which is distinct from a total of 0. A sum beyond the int range
// stops at its maximum: 2147483600 + 500 gives 2147483647.
TEST(Ring09Score, PointsFloorAtZeroAndNothingCountsAfterTheTenthPass) {
    const ring09::Score score;
    struct Case {
        int total, amount, counter;
        std::optional<int> expected;
    } const cases[] = {
        {0, 100, 0, 100},   {30, -50, 3, 0},        {500, -50, 9, 450},
        {900, 100, 9, 1000}, {1000, 100, 10, std::nullopt}, {1000, -50, 10, std::nullopt},
        {2147483600, 500, 0, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score.AddToTotal(c.total, c.amount, c.counter), c.expected)
            << c.total << " + " << c.amount << " at pass " << c.counter;

    // A whole play: each pass scores before it is counted, so the tenth still scores.
    int total = 0, counter = 0, ends = 0;
    // Two passes more than the play allows, to show that the eleventh and twelfth change neither
    // total, counter nor ends.
    for (int pass = 1; pass <= 12; ++pass) {
        // Scoring must come before counting: the other way round the tenth pass would find counter
        // 10, be refused, and leave the total at 900.
        if (auto t = score.AddToTotal(total, score.pointBasket, counter)) total = *t;
        if (auto c = score.CountPass(counter)) {
            counter = *c;
            ends += score.IsLastPass(counter);
        }
    }
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(counter, 10);
    EXPECT_EQ(ends, 1) << "the play ends once, at the tenth pass";
}

TEST(Ring09Sponsor, ThreeBubblesThenTheTimerCancels) {
    // SponsorCall raises this count itself on each call that makes a bubble; a false answer leaves
    // it alone and tells the timer to stop.
    int made = 0;
    EXPECT_TRUE(ring09::SponsorCall(made));
    EXPECT_TRUE(ring09::SponsorCall(made));
    EXPECT_TRUE(ring09::SponsorCall(made));
    EXPECT_EQ(made, 3);
    EXPECT_FALSE(ring09::SponsorCall(made));
    EXPECT_EQ(made, 3);
}

// The first number picks the side, left below 0.5 and right from 0.5 on. The second sets the
// strength from 15 to 25, so 0.5 gives 15 + 0.5 × 10 = 20; a start on the right negates it.
TEST(Ring09Sponsor, ABubbleFromTheLeftIsThrownRightAndFromTheRightLeft) {
    struct Case {
        float r, s;
        Vector3 position;
        float force;
    } const cases[] = {
        {0.0f, 0.0f, {-2, -2, 0}, 15},  {0.49f, 1.0f, {-2, -2, 0}, 25}, {0.2f, 0.5f, {-2, -2, 0}, 20},
        {0.5f, 0.0f, {2, -2, 0}, -15},  {1.0f, 1.0f, {2, -2, 0}, -25},
    };
    for (const Case& c : cases) {
        const ring09::SponsorStart start = ring09::SponsorStartFor(c.r, c.s);
        EXPECT_EQ(start.position, c.position) << c.r;
        EXPECT_FLOAT_EQ(start.force, c.force) << c.r << " " << c.s;
    }
}

// The first number chooses the range, split at 0.5, and the second runs from that range's low end
// to its high end. The cases hit all four ends, so a mix-up of ranges or ends shows.
TEST(Ring09Pufferfish, HeightsComeFromEitherRange) {
    EXPECT_FLOAT_EQ(ring09::InTwoRanges(0.1f, 0.0f, -0.75f, 0.35f, 1.3f, 2.0f), -0.75f);
    EXPECT_FLOAT_EQ(ring09::InTwoRanges(0.49f, 1.0f, -0.75f, 0.35f, 1.3f, 2.0f), 0.35f);
    EXPECT_FLOAT_EQ(ring09::InTwoRanges(0.5f, 0.0f, -0.75f, 0.35f, 1.3f, 2.0f), 1.3f);
    EXPECT_FLOAT_EQ(ring09::InTwoRanges(0.9f, 1.0f, -0.75f, 0.35f, 1.3f, 2.0f), 2.0f);
}

// Ten passes give 1000, bubbles add 500 at 3 s and 1500 in all by 11 s, and each second left of 60
// is worth 400. At 11 s that is 1000 + 1500 + 49 × 400 = 22100. Past 60 s the time part stays at
// zero.
TEST(Ring09Bound, TheHighestTotalFollowsThePassesTheBubblesMadeAndTheTimeLeft) {
    struct Case {
        float seconds;
        int total;
    } const cases[] = {
        {0, 1000 + 24000},          {2.9f, 1000 + 22840},       {3, 1500 + 22800},
        {11, 2500 + 19600},         {45, 2500 + 6000},          {60, 2500},
        {75, 2500},
    };
    for (const Case& c : cases) EXPECT_EQ(ring09::HighestTotal(c.seconds), c.total) << c.seconds;
}

}  // namespace
