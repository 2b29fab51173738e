#pragma once
// The word game's highest points, for the server's check of a claimed total (the play's
// percentage does not scale them): 10000 at the start, 12000 for the right word and at most 50
// extra points per second left of the 60 s clock.
#include "games/PlayBound.h"

/// The most a word-game play hands back.
inline constexpr int kMaximumPlayPoints08 = 10000 + 12000 + 60 * 50;
/// The earliest a verdict can come after the scene starts, for a one-letter word: 0.5 s, one drag,
/// and the check's 1.85 s of waits, seconds.
inline constexpr double kShortestPlaySeconds08 = 2.35;

inline PlayBound PlayBound08(int /*percentPoints*/) {
    return {.highest = kMaximumPlayPoints08, .atOnce = 0, .perSecond = kMaximumPlayPoints08 / kShortestPlaySeconds08};
}
