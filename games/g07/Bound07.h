#pragma once
// The bubble game's highest points, for the server's check of a claimed total (the play's
// percentage does not scale them).
#include "games/PlayBound.h"
#include "games/g07/BubbleRules07.h"

inline PlayBound PlayBound07(int /*percentPoints*/) {
    return {.highest = kMaxPointsPerPlay07, .atOnce = 0, .perSecond = kMaxPointsPerSecond07};
}
