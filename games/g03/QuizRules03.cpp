/*
 * Computes what a sequence of taps is worth and whether a claimed total fits it. The taps are
 * first checked for number, range, repeats, order and a proper end; the count then gives the base
 * points and the last tap's time bounds the extra ones. Without recorded taps, a total is compared
 * with the range of each possible tap count.
 */
#include "games/g03/QuizRules03.h"

#include <cmath>

namespace {
// The clock and the tap are read in the same frame; a tap recorded in whole milliseconds may
// still leave a point more than its time says.
constexpr int kExtraSlack = 1;

int MaxExtra(int64_t ms) {
    // One point per 10 ms left: at 12345 ms this is 6000 - 1234 = 4766, so the result is 4767.
    // Past 60 s just the slack remains.
    const int64_t left = kQuizClockSeconds03 * 100LL - ms / 10;
    return static_cast<int>(left > 0 ? left : 0) + kExtraSlack;
}
}  // namespace

int QuizPercentPoints03(int amount, int percent) {
    if (percent == 0) return amount;
    // Multiplied in 64 bits and then cut to 32, so a product beyond the 32-bit range wraps. 44000
    // at 50 percent gives 2200000, then 22000.
    const auto product = static_cast<int32_t>(static_cast<int64_t>(amount) * percent);
    const float scaled = static_cast<float>(product) * 0.01f;
    return static_cast<int>(std::nearbyint(scaled));
}

QuizCheck03 QuizPointsOfTaps03(int correctAnswer, const std::vector<QuizTap03>& taps, int percent) {
    QuizCheck03 check;
    auto refuse = [&](const char* reason) {
        // Drops anything filled in so far, so a refused check carries its reason and no points.
        check = QuizCheck03{};
        check.reason = reason;
        return check;
    };
    const bool hasRight = correctAnswer >= 1 && correctAnswer <= kQuizAnswers03;
    if (taps.empty() || taps.size() > static_cast<size_t>(kQuizAnswers03)) return refuse("no such number of taps");
    // One slot more than the answers, so that their numbers 1 to 3 index it directly.
    bool seen[kQuizAnswers03 + 1] = {};
    int64_t last = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
        const QuizTap03& tap = taps[i];
        if (tap.answer < 1 || tap.answer > kQuizAnswers03) return refuse("a tap on no answer");
        if (seen[tap.answer]) return refuse("an answer tapped twice");
        seen[tap.answer] = true;
        // Equal times are accepted. As last starts at 0, a negative first time is refused here
        // too.
        if (tap.ms < last || tap.ms > 24LL * 3600 * 1000) return refuse("taps out of order");
        last = tap.ms;
        // The right answer ends the play: nothing is tapped after it.
        if (hasRight && tap.answer == correctAnswer && i + 1 != taps.size()) return refuse("a tap after the end");
    }
    if (hasRight) {
        if (taps.back().answer != correctAnswer) return refuse("the play never ended");
        // The number of taps selects the base: two taps read index 1, 20000 before scaling.
        check.basePoints = QuizPercentPoints03(kQuizBasePoints03[taps.size() - 1], percent);
        check.maxExtraPoints = MaxExtra(taps.back().ms);
    } else {
        if (taps.size() != static_cast<size_t>(kQuizAnswers03)) return refuse("the play never ended");
        check.basePoints = check.maxExtraPoints = 0;
    }
    check.possible = true;
    return check;
}

bool QuizTapsGive03(int correctAnswer, const std::vector<QuizTap03>& taps, int percent, int claimed) {
    const QuizCheck03 check = QuizPointsOfTaps03(correctAnswer, taps, percent);
    // Unscaled, two taps ending at 15000 ms allow 20000 to 24501.
    return check.possible && claimed >= check.basePoints && claimed - check.basePoints <= check.maxExtraPoints;
}

bool QuizPointsReachable03(int correctAnswer, int percent, int claimed) {
    if (correctAnswer < 1 || correctAnswer > kQuizAnswers03) return claimed == 0;
    for (int base : kQuizBasePoints03) {
        const int points = QuizPercentPoints03(base, percent);
        // With no times known, the full clock is assumed: unscaled, one tap covers 44000 to 50001.
        if (claimed >= points && claimed - points <= MaxExtra(0)) return true;
    }
    return false;
}
