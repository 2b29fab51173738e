#pragma once
// QuizRules03: the quiz's scoring as plain code, shared by the quiz's play manager and the server's
// check of a quiz result. A play ends at the tap on the right answer: the first tap is worth
// 44000, the second 20000, the third 10000 (scaled by the play's percentage), and every second
// left on the clock 100 more. The server served the question and knows its right answer, so it
// can tell which totals some sequence of taps could give.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kQuizBasePoints03[] = {44000, 20000, 10000};
/// The answers a question offers.
inline constexpr int kQuizAnswers03 = 3;
/// The quiz clock's length, seconds.
inline constexpr int kQuizClockSeconds03 = 60;

/// `amount` scaled by the play's percentage (0: unscaled): a 32-bit product, then
/// single-precision hundredths, rounded half to even, as the quiz has always scaled.
int QuizPercentPoints03(int amount, int percent);

/// One tap on an answer: its number (1 … 3) and when, in milliseconds of the quiz clock.
struct QuizTap03 {
    int answer = 0;
    int64_t ms = 0;
};

struct QuizCheck03 {
    bool possible = false;
    /// Possible: the points of the taps alone, and the most the time left can add to them.
    int basePoints = 0;
    int maxExtraPoints = 0;
    std::string reason;
};

/// What a sequence of taps gives on a question whose right answer is `correctAnswer` (a number
/// outside 1 … 3: a question with no right answer, which ends with every answer tapped at 0).
QuizCheck03 QuizPointsOfTaps03(int correctAnswer, const std::vector<QuizTap03>& taps, int percent);
/// Whether the taps give `claimed`: the taps' points plus extra points the time left allows.
bool QuizTapsGive03(int correctAnswer, const std::vector<QuizTap03>& taps, int percent, int claimed);
/// Whether any sequence of taps on the question could give `claimed` (no taps recorded).
bool QuizPointsReachable03(int correctAnswer, int percent, int claimed);
