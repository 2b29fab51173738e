#pragma once
// PlayLog11: what a snake play did to its field, in order, so that the play can be run again
// elsewhere (the server) from the same seed and give the same points.
//
// Where a fruit, a bomb or the gift box lands follows from the play's seed alone; what the field
// does follows from the order in which the scene's timers and the player's turns reach it, and
// that order rests on frame times, which differ between devices. So the log keeps the field's own
// operations in the order they ran (the steps of the step timer, the turns, the gift box laid, a
// waiting bomb made touchable, a contact check that found something new) and times on the play's
// clock (seconds in state play, the clock the step timer and the play timer run on) what a replay
// checks against time: the turns, the gift box and the end.
//
// Text form, version 1 (ASCII, tokens separated by one space):
//   "sn.1"             the version token, always first
//   "w<x>,<y>"         the walls' distance from the centre in cells (the field's size); second
//   "p"                the first fruit and bomb laid when the play starts; third
//   "m<n>"             n steps of the step timer in a row, n ≥ 1
//   "t<d>,<ms>"        a turn to heading d (0 left, 1 up, 2 right, 3 down) with its step, at <ms>
//   "a<k>"             the waiting bomb in pick-up slot k becomes touchable
//   "d"                a contact check between steps that found a new contact
//   "b<ms>"            the gift box laid, at <ms>
//   "e<ms>,<extra>"    the play stopped at <ms> with <extra> points for the time left; last
// A reader refuses any other version token: a new form gets a new version, older readers refuse it
// rather than guess.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/PlayLogText.h"

namespace play11 {

inline constexpr std::string_view kVersionToken = "sn.1";

enum class StepKind : uint8_t { Walls, PickUps, Steps, Turn, Activate, Detect, Bonus, End };

struct Step {
    StepKind kind = StepKind::Steps;
    /// Walls: x; Steps: the count; Turn: the heading; Activate: the slot; End: the extra points.
    int32_t a = 0;
    /// Walls: y.
    int32_t b = 0;
    /// Turn, Bonus, End: milliseconds of the play's clock.
    int64_t ms = 0;
    bool operator==(const Step&) const = default;
};

/// Bounds of a log a reader takes; anything larger is refused before it is looked at further.
struct LogLimits {
    size_t maxBytes = 32 * 1024;
    size_t maxSteps = 8192;
    /// Highest time a step may carry (an hour: a play is a minute or two long).
    int64_t maxMs = 3600LL * 1000;
    /// Highest count, heading, slot, wall distance or extra points a token may carry.
    int32_t maxValue = 1000000;
};

using ParseError = playlog::ParseError;
using ParseResult = playlog::ParseResult<Step>;

/// Reads the text form. Never throws; bounded by `limits` in time and memory.
ParseResult Parse(std::string_view text, const LogLimits& limits = {});
/// The text form of the steps.
std::string Encode(const std::vector<Step>& steps);

}  // namespace play11

/// Records a play as the field runs it. The field writes its own operations; the scene advances
/// the play's clock and ends the log. Nothing is recorded after the end.
class PlayLog11 {
public:
    /// Advances the play's clock by `seconds` (the frame's delta, while the play runs).
    void Tick(double seconds) { clock_ += seconds; }
    /// The play's clock, milliseconds.
    int64_t NowMs() const;

    void Walls(int x, int y);
    void PickUps();
    void TimerStep();
    void Turn(int heading);
    void Activate(int slot);
    void Detect();
    void Bonus();
    void End(int extraPoints);

    bool Ended() const { return ended_; }
    const std::vector<play11::Step>& Steps() const { return steps_; }
    std::string Text() const { return play11::Encode(steps_); }
    void Reset() { *this = PlayLog11{}; }

private:
    void Add(play11::Step step);
    std::vector<play11::Step> steps_;
    double clock_ = 0;
    bool ended_ = false;
};
