#pragma once
// Archery's highest points, for the server's check of a claimed total: three centre hits on the
// farthest target with the whole shot clock, in no less than the stage flow's shortest play.
#include "games/PlayBound.h"
#include "games/g02/Rules02.h"

inline PlayBound PlayBound02(int percentPoints) {
    const long long highest = archery::HighestTotal(percentPoints);
    return {.highest = highest, .atOnce = 0, .perSecond = highest / archery::ShortestPlaySeconds()};
}
