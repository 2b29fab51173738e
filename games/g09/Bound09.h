#pragma once
// The ring game's highest points, for the server's check of a claimed total (the play's
// percentage does not scale them). A quicker tenth pass leaves more of the clock, so the highest
// total falls with the time played: the time played bounds nothing the total does not.
#include "games/PlayBound.h"
#include "games/g09/Rules09.h"

inline PlayBound PlayBound09(int /*percentPoints*/) {
    const long long highest = ring09::HighestTotal(0);
    return {.highest = highest, .atOnce = highest, .perSecond = 0};
}
