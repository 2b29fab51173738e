#pragma once
// Replay10: runs a recorded match-three play again on the board's own rules, with no scene, and
// gives the points the play earned. The module runs the same Board10 and LevelRules10 during the
// play; the server runs this to check what the module claims.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "games/g10/Level10Rules.h"
#include "games/g10/PlayLog10.h"

using ReplayOutcome10 = playlog::ReplayOutcome;
using playlog::ReplayOutcomeName;

struct ReplayLimits10 {
    play10::LogLimits log;
    /// Board steps (refill steps, clears, swaps, move searches) a replay may run. A real play of
    /// the moves level takes a few hundred.
    int64_t maxWork = 20000;
    /// How far the extra points may exceed what the clock left at the end: the play clock and the
    /// time of the end step are read one frame apart (a frame is at most a third of a second).
    int extraSlack = 34;
    /// Asked every few board steps: true stops the replay as over budget (a caller's CPU clock).
    std::function<bool()> outOfTime;
};

struct ReplayResult10 {
    ReplayOutcome10 outcome = ReplayOutcome10::Malformed;
    std::string reason;
    /// The points on the board display at the end (capped like the game's total).
    int boardPoints = 0;
    /// The extra points for the time left, as the log gives them (checked against the clock).
    int extraPoints = 0;
    /// What the play is worth: board points plus extra points, capped.
    int points = 0;
    int64_t work = 0;
    int64_t playMs = 0;
    int swaps = 0;
    bool Ok() const { return outcome == ReplayOutcome10::Replayed; }
};

/// Replays the parsed steps of a play of `setup`, whose board drew its colours from `seed`.
ReplayResult10 Replay10(uint32_t seed, const Level10Setup& setup, const std::vector<play10::Step>& steps,
                        const ReplayLimits10& limits = {});
/// Reads the log's text form, then replays it.
ReplayResult10 Replay10(uint32_t seed, const Level10Setup& setup, std::string_view log,
                        const ReplayLimits10& limits = {});
