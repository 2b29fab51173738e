#pragma once
// The snake's highest points, for the server's check of a claimed total of a play it cannot
// replay, one with no seed (the play's percentage does not scale them); see Game11.h for how they
// follow from the rules.
#include "games/PlayBound.h"
#include "games/g11/Score11.h"

/// The most points a second of play can give: the gift box comes 6.8 s into the play at the
/// earliest, and ×5 lifts the total to the cap at best (50000 ÷ 6.8); without it 5800.
inline constexpr double kHighestPointsPerSecond11 = 7353;

inline PlayBound PlayBound11(int /*percentPoints*/) {
    return {.highest = kMaximumScoreAllowed11, .atOnce = 0, .perSecond = kHighestPointsPerSecond11};
}
