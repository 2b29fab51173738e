#pragma once
// The can knockdown's highest points, for the server's check of a claimed total: every can with
// the whole clock and the ×5 can, in no less than the shortest play.
#include "games/PlayBound.h"
#include "games/g05/KnockdownRules05.h"

/// No play reaches the hub sooner after its scene starts: 1.1 s of roll-in, the flight, 2 s to
/// the final panel and 5.9 s of counting with the ×5 stage, seconds.
inline constexpr double kShortestPlaySeconds05 = 9;

inline PlayBound PlayBound05(int percentPoints) {
    const long long highest = knockdown05::HighestTotal(knockdown05::kCanPoints, percentPoints);
    return {.highest = highest, .atOnce = 0, .perSecond = highest / kShortestPlaySeconds05};
}
