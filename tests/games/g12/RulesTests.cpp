// The fruit-picking rules without a scene: the fruits still to grab, the spawner's batches and
// waits drawn from a seeded source, the rows of the drawing order and the hand's flash.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "games/g12/FruitRules12.h"

namespace {

// TakeFruit returns true just for the fruit that closes the harvest. The loop therefore stops at
// nineteen, and the twentieth is checked apart from it.
TEST(Harvest12, TheTwentiethFruitIsTheLastAndNothingCountsAfterIt) {
    Harvest12 harvest;
    EXPECT_EQ(harvest.itemsRemaings, 20);
    for (int i = 1; i < 20; ++i) {
        ASSERT_FALSE(harvest.TakeFruit()) << "fruit " << i;
        ASSERT_EQ(harvest.itemsRemaings, 20 - i);
        ASSERT_TRUE(harvest.IsOpen());
    }
    EXPECT_TRUE(harvest.TakeFruit());
    EXPECT_EQ(harvest.itemsRemaings, 0);
    EXPECT_FALSE(harvest.IsOpen());
    // A tap that still lands on a fruit counts nothing: the count never goes below 0.
    EXPECT_FALSE(harvest.TakeFruit());
    EXPECT_EQ(harvest.ItemsTaken(), 20);
    EXPECT_EQ(harvest.itemsRemaings, 0);
}

// One fruit is taken throughout: a target of 5 leaves 5 - 1 = 4, and a target of 0 would leave -1,
// which is held at 0 and closes the harvest.
TEST(Harvest12, AChangedTargetIsRecountedFromTheFruitsAlreadyTaken) {
    Harvest12 harvest(3);
    harvest.TakeFruit();
    harvest.itemsInitials = 5;
    harvest.Recount();
    EXPECT_EQ(harvest.itemsRemaings, 4);
    harvest.itemsInitials = 0;
    harvest.Recount();
    EXPECT_EQ(harvest.itemsRemaings, 0);
    EXPECT_FALSE(harvest.IsOpen());
}

TEST(SpawnDraws12, ABatchBringsOneToFourObjectsAtDifferentPoints) {
    struct Case {
        int points;
        int most;  // objects a batch can bring
    };
    // Points in a batch are distinct, so the largest batch is the smaller of 4 and the number of
    // points.
    for (const Case c : {Case{9, 4}, Case{4, 4}, Case{2, 2}, Case{1, 1}}) {
        Random::InitState(1200 + c.points);
        std::map<int, int> sizes;
        std::map<int, int> usedPoints;
        for (int i = 0; i < 4000; ++i) {
            const auto batch = DrawBatch12(c.points, 0.7f);
            ++sizes[static_cast<int>(batch.size())];
            std::set<int> seen;
            for (const SpawnSlot12& slot : batch) {
                ASSERT_GE(slot.point, 0);
                ASSERT_LT(slot.point, c.points);
                ASSERT_TRUE(seen.insert(slot.point).second) << "two objects at point " << slot.point;
                ++usedPoints[slot.point];
            }
        }
        // The map is sorted by batch size, so its first and last keys are the smallest and largest
        // batches drawn.
        EXPECT_EQ(sizes.begin()->first, 1) << c.points << " points";
        EXPECT_EQ(sizes.rbegin()->first, c.most) << c.points << " points";
        EXPECT_EQ(static_cast<int>(usedPoints.size()), c.points) << "some point is never used";
        // With fewer than four points the sizes cannot spread over one to four, so the even split
        // is checked for larger sets alone. Over 4000 draws a share of 0.25 strays by about 0.007,
        // well inside the 0.03 allowed.
        if (c.points >= 4) {
            for (int n = 1; n <= 4; ++n) EXPECT_NEAR(sizes[n] / 4000.0, 0.25, 0.03) << n << " objects";
        }
    }
    EXPECT_TRUE(DrawBatch12(0, 0.7f).empty());
}

TEST(SpawnDraws12, AnObjectIsAFruitWhenItsDrawIsAtMostTheProbability) {
    for (float probability : {0.7f, 0.25f, 1.0f}) {
        Random::InitState(77);
        int fruits = 0, objects = 0;
        for (int i = 0; i < 5000; ++i)
            for (const SpawnSlot12& slot : DrawBatch12(9, probability)) {
                fruits += slot.isTarget;
                ++objects;
            }
        // About 12500 objects are drawn for each probability, so the share strays by roughly
        // 0.004.
        EXPECT_NEAR(static_cast<double>(fruits) / objects, probability, 0.015) << probability;
    }
}

TEST(SpawnDraws12, TheSameSeedDrawsTheSameBatches) {
    auto draw = [] {
        // Reseeding inside the lambda puts both calls at the same starting state; without it the
        // second call would go on along the random stream and draw other batches.
        Random::InitState(4242);
        std::vector<SpawnSlot12> all;
        for (int i = 0; i < 50; ++i)
            for (const SpawnSlot12& slot : DrawBatch12(9, 0.7f)) all.push_back(slot);
        return all;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(SpawnDraws12, TheWaitBetweenBatchesIsUniformBetweenItsBounds) {
    Random::InitState(5);
    // Both start outside the range of waits on the far side, so the first draw replaces them.
    float low = 10, high = 0;
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        const float wait = DrawSpawnWait12(1.85f, 3.0f);
        ASSERT_GE(wait, 1.85f);
        ASSERT_LE(wait, 3.0f);
        low = std::min(low, wait);
        high = std::max(high, wait);
        sum += wait;
    }
    // The lowest 0.05 s is about 4% of the 1.15 s range, so 5000 draws surely reach it; the same
    // holds at the top.
    EXPECT_LT(low, 1.9f);
    EXPECT_GT(high, 2.95f);
    EXPECT_NEAR(sum / 5000, (1.85 + 3.0) / 2, 0.03);
}

TEST(DrawingRows12, ARowIsFoundByItsYWithinASmallToleranceAndOtherYsKeepTheirOrder) {
    // A spawn point under a moved parent: its world y is its row's only up to float error.
    const float moved = 0.2f + (-1.83f - 0.2f);
    struct Case {
        float y;
        std::optional<DrawingRow12> row;
    };
    // The tolerance lies between 9e-4, which still finds its row, and 0.01, which does not: -0.48
    // - 0.0009 is in row 2, while -0.47 is in none.
    for (const Case& c : {Case{-1.83f, DrawingRow12{4, -0.01f}}, Case{moved, DrawingRow12{4, -0.01f}},
                          Case{-1.83f + 4e-4f, DrawingRow12{4, -0.01f}}, Case{-1.07f, DrawingRow12{3, 0}},
                          Case{std::nextafter(-1.07f, 0.0f), DrawingRow12{3, 0}},
                          Case{-0.48f, DrawingRow12{2, 0.01f}}, Case{-0.48f - 9e-4f, DrawingRow12{2, 0.01f}},
                          Case{-1.84f, std::nullopt}, Case{-1.5f, std::nullopt}, Case{0, std::nullopt},
                          Case{-0.47f, std::nullopt}, Case{1.83f, std::nullopt}}) {
        EXPECT_EQ(DrawingRowAt12(c.y), c.row) << "y = " << c.y;
    }
}

TEST(HandFlash12, TenFlashesASecondTheFirstHalfOfEachInTheOriginalColour) {
    struct Case {
        float elapsed;
        bool flashing;
    };
    // At ten flashes a second a period lasts 0.1 s. 0.17 s is 0.07 into the second period, past
    // its half, so it flashes; 0.33 s is 0.03 into the fourth and does not.
    for (const Case c : {Case{0, false}, Case{0.02f, false}, Case{0.07f, true}, Case{0.12f, false},
                         Case{0.17f, true}, Case{0.33f, false}, Case{0.38f, true}}) {
        EXPECT_EQ(HandShowsFlashColour12(c.elapsed, 10), c.flashing) << c.elapsed << " s";
    }
    // 0.4 s at 60 frames a second: red from 0.05, 0.15, 0.25 and 0.35 s, back at 0.1, 0.2 and 0.3 s.
    int changes = 0;
    bool last = false;
    for (int frame = 0; frame * (1.0f / 60) < 0.4f; ++frame) {
        const bool now = HandShowsFlashColour12(frame * (1.0f / 60), 10);
        // The comparison adds 1 on a change. Four switches to the flash colour and three back make
        // 7, as the loop ends before the fourth return.
        changes += now != last;
        last = now;
    }
    EXPECT_EQ(changes, 7);
    // A rate of 0 shows no flash at the same moment where a rate of 10 does.
    EXPECT_FALSE(HandShowsFlashColour12(0.07f, 0));
}

}  // namespace
