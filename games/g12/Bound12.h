#pragma once
// The fruit-picking game's highest points, for the server's check of a claimed total (the play's
// percentage does not scale them). Every play runs the 6 s countdown before its clock, and the
// twentieth fruit, which ends it, comes 7.9 s into the clock at the earliest (its fifth batch);
// a play that does not reach it runs the whole 60 s clock. So no play hands back sooner than
// 13.9 s after its scene starts, and the cap holds every total to 50000.
#include "games/PlayBound.h"
#include "games/g12/Frame12.h"
/// No play hands back sooner after its scene starts, seconds.
inline constexpr double kShortestPlaySeconds12 = 6 + 0.5 + 4 * 1.85;

inline PlayBound PlayBound12(int /*percentPoints*/) {
    return {.highest = kMaximumScoreAllowed12, .atOnce = 0, .perSecond = kMaximumScoreAllowed12 / kShortestPlaySeconds12};
}
