#pragma once
// The most a game's rules can hand back for one play: the server's check of a claimed total for
// a game whose play does not replay exactly (physics, frame times). Each game's own header
// (games/gNN/BoundNN.h) fills one in from its rules, so the figures live next to the rules that
// make them; the server reads them through server/verify/Bounds.h.
#include <algorithm>
#include <cmath>

/// What a play of a game can total at most, overall and by how long it lasted.
struct PlayBound {
    /// The highest total of any play, points (the play's percentage applied).
    long long highest = 0;
    /// Points a play can hold however short it was, points (a bonus for the time left, say).
    long long atOnce = 0;
    /// The most points a second of play adds to `atOnce`, points per second; 0 with `atOnce` =
    /// `highest` when the time played bounds nothing.
    double perSecond = 0;

    /// The highest total of a play that lasted `seconds` (negative counts as 0), points.
    long long HighestAfter(double seconds) const {
        const double byTime = static_cast<double>(atOnce) + perSecond * std::max(0.0, seconds);
        if (byTime >= static_cast<double>(highest)) return highest;
        return std::min(highest, static_cast<long long>(std::ceil(byTime)));
    }
};

/// A percentage as the games scale by it: 0 (a backend that sends none) is 100, as fraction.
inline double PlayBoundScale(int percentPoints) {
    return (percentPoints == 0 ? 100 : percentPoints) / 100.0;
}
