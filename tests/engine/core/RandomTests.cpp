/*
 * Samples the random ranges to check their bounds, and replays the generator from a seed to check
 * that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, IntegerRangeExcludesMaximumFloatRangeIncludesBothEnds) {
    std::set<int> seen;
    // With five possible values, 5000 draws make a missing one practically impossible.
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    // An empty range returns its minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(-2, -1), -2);
    for (int i = 0; i < 5000; ++i) {
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(7);
    std::vector<uint32_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::NextBits());
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::NextBits(), first[static_cast<size_t>(i)]);
    Random::InitState(8);
    EXPECT_NE(Random::NextBits(), first[0]);
}
