#pragma once
// The coin drop's highest points, for the server's check of a claimed total: every positive coin
// of the board taken by balls that all land in the ×5 slot with the whole clock left, in no less
// than the shortest play.
#include "games/PlayBound.h"
#include "games/g06/CoinDropRules06.h"

/// The coin spots of the scene's board, and the best slot's multiplier.
inline constexpr int kBoardSpots06 = 65;
inline constexpr int kBestSlotMultiplier06 = 5;
/// No play reaches the hub sooner after its scene starts (per ball 0.2 s before the fall, 0.8 s of
/// fall, 2 s in the slot, 2.5 s of count; two next-ball presses of 0.7 s; 1 s and 5.2 s of final
/// panel), seconds.
inline constexpr double kShortestPlaySeconds06 = 24;

inline PlayBound PlayBound06(int percentPoints) {
    const long long highest = PlayScore06::HighestTotal(kBoardSpots06, kBestSlotMultiplier06, percentPoints, 60);
    return {.highest = highest, .atOnce = 0, .perSecond = highest / kShortestPlaySeconds06};
}
