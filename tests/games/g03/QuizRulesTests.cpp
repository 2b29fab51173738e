// The quiz's scoring as the server checks a result by it: what taps give, and which totals no
// sequence of taps could give on a question whose right answer is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "games/g03/QuizRules03.h"

namespace {

TEST(QuizRules, TapsGiveTheirPointsAndNoMoreThanTheClockLeft) {
    struct Case {
        int correct, percent;
        std::vector<QuizTap03> taps;
        int claimed;
        bool given;
    } cases[] = {
        {2, 100, {{2, 60000}}, 44000, true},
        {2, 100, {{2, 47660}}, 45234, true},             // 12.34 s left
        {2, 100, {{2, 47660}}, 45235, true},             // the frame's one point of slack
        {2, 100, {{2, 47660}}, 45236, false},
        {2, 100, {{1, 1000}, {2, 2000}}, 20000 + 5800, true},
        {2, 100, {{1, 1000}, {2, 2000}}, 44000, false},  // a second tap is never worth the first's
        {3, 50, {{2, 0}, {1, 0}, {3, 60000}}, 5000, true},
        {3, 50, {{2, 0}, {1, 0}, {3, 60000}}, 4999, false},
        {1, 33, {{1, 60000}}, 14520, true},
        {1, 100, {{1, 0}, {2, 10}}, 44000, false},       // a tap after the right answer
        {1, 100, {{2, 0}, {2, 10}, {1, 20}}, 10000, false},  // an answer tapped twice
        {1, 100, {{2, 50}, {1, 10}}, 20000, false},      // taps out of order
        {1, 100, {{2, 10}}, 0, false},                   // the play never ended
        {1, 100, {}, 0, false},
        {1, 100, {{4, 10}}, 44000, false},
        {0, 100, {{1, 0}, {2, 0}, {3, 0}}, 0, true},     // no right answer: every answer, no points
        {0, 100, {{1, 0}, {2, 0}, {3, 0}}, 1, false},
        {0, 100, {{1, 0}, {2, 0}}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuizTapsGive03(c.correct, c.taps, c.percent, c.claimed), c.given)
            << "right " << c.correct << ", " << c.taps.size() << " taps, claimed " << c.claimed;
    }
}

TEST(QuizRules, AClaimIsReachableExactlyWhenSomeTapSequenceGivesIt) {
    // Every order of taps ending at the right answer, at the earliest time: the totals they can
    // give are the reachable ones, and nothing else is.
    for (int percent : {0, 100, 50, 33, 150}) {
        for (int correct = 1; correct <= 3; ++correct) {
            std::vector<std::vector<QuizTap03>> sequences;
            std::vector<int> answers{1, 2, 3};
            do {
                std::vector<QuizTap03> taps;
                for (int a : answers) {
                    taps.push_back({a, 0});
                    if (a == correct) break;
                }
                sequences.push_back(taps);
            } while (std::next_permutation(answers.begin(), answers.end()));
            for (int claimed = -1; claimed <= 70000; claimed += 97) {
                const bool some = std::any_of(sequences.begin(), sequences.end(), [&](const auto& taps) {
                    return QuizTapsGive03(correct, taps, percent, claimed);
                });
                ASSERT_EQ(QuizPointsReachable03(correct, percent, claimed), some)
                    << "right " << correct << " percent " << percent << " claimed " << claimed;
            }
        }
    }
}

TEST(QuizRules, TotalsNoTapsCouldGiveAreRefused) {
    struct Case {
        int correct, percent, claimed;
        bool reachable;
    } cases[] = {
        {2, 100, 44000, true},  {2, 100, 50000, true},  {2, 100, 50001, true},   // 44000 + 6000 + slack
        {2, 100, 50002, false}, {2, 100, 30000, false}, {2, 100, 26001, true},   // 20000 + 6001
        {2, 100, 16002, false}, {2, 100, 9999, false},  {2, 100, 10000, true},
        {2, 50, 22000, true},   {2, 50, 44000, false},  {2, 100, -1, false},
        {0, 100, 0, true},      {0, 100, 10000, false}, {2, 100, 999999, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuizPointsReachable03(c.correct, c.percent, c.claimed), c.reachable)
            << "right " << c.correct << " percent " << c.percent << " claimed " << c.claimed;
}

TEST(QuizRules, PercentScalingKeepsItsRounding) {
    EXPECT_EQ(QuizPercentPoints03(44000, 0), 44000);
    EXPECT_EQ(QuizPercentPoints03(44000, 33), 14520);
    EXPECT_EQ(QuizPercentPoints03(5, 50), 2);  // 2.5 rounds half to even
    EXPECT_EQ(QuizPercentPoints03(7, 50), 4);  // 3.5 rounds half to even
}

}  // namespace
