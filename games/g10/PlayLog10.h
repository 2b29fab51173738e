#pragma once
// PlayLog10: what a match-three play did to its board, in order, so that the play can be run
// again elsewhere (the server) from the same seed and give the same points.
//
// Frame times differ from device to device, and the board's refill, its swap resolutions and its
// move searches interleave by those times; so the log keeps the order in which the board's steps
// ran, and every swap the player made with its frame-clock time since the play started. A replay
// runs the same steps on the same rules; it never trusts a step to be legal (a swap must be one the
// board takes, a resolution must name a swap waiting for it, a clear of a board with no move must
// find no move).
//
// Text form, version 1 (ASCII, tokens separated by one space):
//   "m3.1"                  the version token, always first
//   "f<n>"                  n refill steps (FillStep calls) in a row, n ≥ 1
//   "c"                     a clear of every match on the board
//   "s<x1>,<y1>,<x2>,<y2>,<ms>"  a swap test of two cells the board took up, at <ms> since the play started
//   "r<k>" / "u<k>"         the accepted swap number k (0-based, in the order of "s") resolves /
//                           the rejected swap number k goes back
//   "h" / "g"               a move search that found moves / found none (the board is cleared)
//   "e<ms>,<extra>"         the play stopped at <ms> with <extra> points for the time left; last
// A reader refuses any other version token: a new form gets a new version, older readers refuse it
// rather than guess.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/PlayLogText.h"

namespace play10 {

inline constexpr std::string_view kVersionToken = "m3.1";

enum class StepKind : uint8_t { Fill, Clear, Swap, Resolve, Undo, MovesFound, NoMoves, End };

struct Step {
    StepKind kind = StepKind::Fill;
    /// Fill: the count; Swap: the cells; Resolve, Undo: the swap number; End: the extra points.
    int32_t a = 0, b = 0, c = 0, d = 0;
    /// Swap, End: milliseconds since the play started.
    int64_t ms = 0;
    bool operator==(const Step&) const = default;
};

/// Bounds of a log a reader takes; anything larger is refused before it is looked at further.
struct LogLimits {
    size_t maxBytes = 64 * 1024;
    size_t maxSteps = 8192;
    /// Highest time a step may carry (a day: a play is minutes long).
    int64_t maxMs = 24LL * 3600 * 1000;
    /// Highest cell coordinate, swap number, fill count or extra points a token may carry.
    int32_t maxValue = 1000000;
};

using ParseError = playlog::ParseError;
using ParseResult = playlog::ParseResult<Step>;

/// Reads the text form. Never throws; bounded by `limits` in time and memory.
ParseResult Parse(std::string_view text, const LogLimits& limits = {});
/// The text form of the steps.
std::string Encode(const std::vector<Step>& steps);

}  // namespace play10

/// Records a play as the board component runs it. Steps after the end are not recorded.
class PlayLog10 {
public:
    /// The play's clock starts (swaps are timed from here), in seconds of the frame clock.
    void StartClock(double now) { clockStart_ = now, clockStarted_ = true; }
    bool ClockStarted() const { return clockStarted_; }
    /// Milliseconds of the play at frame-clock time `now` (0 before the clock starts).
    int64_t PlayMs(double now) const;

    void FillStep();
    void Clear();
    /// A swap the board took up (accepted or rejected); returns its number.
    int Swap(int x1, int y1, int x2, int y2, double now);
    void Resolve(int swap);
    void Undo(int swap);
    void MoveSearch(bool found);
    void End(double now, int extraPoints);

    bool Ended() const { return ended_; }
    const std::vector<play10::Step>& Steps() const { return steps_; }
    std::string Text() const { return play10::Encode(steps_); }
    void Reset() { *this = PlayLog10{}; }

private:
    void Add(play10::Step step);
    std::vector<play10::Step> steps_;
    int swaps_ = 0;
    double clockStart_ = 0;
    bool clockStarted_ = false;
    bool ended_ = false;
};
