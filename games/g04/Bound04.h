#pragma once
// The tilting maze's highest points, for the server's check of a claimed total: the richest maze
// taken whole with a full clock, in no less than the shortest play.
#include "games/PlayBound.h"
#include "games/g04/MazeRules04.h"

inline PlayBound PlayBound04(int percentPoints) {
    return {.highest = HighestTotal04(percentPoints), .atOnce = 0, .perSecond = HighestPointsPerSecond04(percentPoints)};
}
