#pragma once
// The lane runner's highest points, for the server's check of a claimed total (see Game01.h for
// how they follow from the spawner's rules). P is the play's percentage (0 counts as 100).
#include "games/PlayBound.h"

/// Item points a play can score at most before its percentage: 20 yellow, 20 blue and 28 green
/// items and 3 bonus items, whatever the timing.
inline constexpr int kHighestItemPoints01 = 73500;
/// Extra points at most: 100 a second left of the 60 s clock plus 0.1 s per strike, after the
/// shortest play (all in turbo, 26.7 s).
inline constexpr int kHighestExtraPoints01 = 3724;
/// Item points a second at most before the percentage: an item every spawn round of 0.7 s, the
/// best worth 1250, and a bonus (2500) in place of a round every 9 s.
inline constexpr double kHighestItemPointsPerSecond01 = 1250 / 0.7 + 1250 / 9.0;

inline PlayBound PlayBound01(int percentPoints) {
    const double p = PlayBoundScale(percentPoints);
    return {.highest = static_cast<long long>(std::ceil(kHighestItemPoints01 * p)) + kHighestExtraPoints01,
            .atOnce = kHighestExtraPoints01,
            .perSecond = kHighestItemPointsPerSecond01 * p};
}
