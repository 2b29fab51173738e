#pragma once
// Replay11: runs a recorded snake play again on the field's own rules (SnakeField11), with no
// scene, and gives the points the play earned. The module runs the same field during the play;
// the server runs this to check what the module claims.
//
// Beside running the field, the replay holds the log to what the scene could have done:
//   - the walls enclose the area pick-ups are laid in;
//   - the first fruit and bomb are laid once, before anything else;
//   - a turn is never the reverse of the heading (the snake refuses those);
//   - the step timer steps once per 0.1 s of the play's clock at most: between a reset of its
//     count (the start, a turn) and any later timed step, n steps need n × 100 ms;
//   - times never go back, and the gift box comes no sooner than 12 s after the tutorial,
//     less the 5.2 s before the play's clock starts (a second of slack);
//   - a bomb made touchable is one waiting in that slot; a contact check between steps found
//     something (the module writes no other);
//   - the end comes after the last fruit has grown, with extra points no more than the clock left
//     (300 a second of the 60 s), and nothing after it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "games/g11/PlayLog11.h"
#include "games/g11/Score11.h"
#include "games/g11/SnakeField11.h"

using ReplayOutcome11 = playlog::ReplayOutcome;
using playlog::ReplayOutcomeName;

/// The designer values of the scene the play ran in.
struct SnakeRules11 {
    /// The pick-up area and the fruits to eat (the walls come from the log).
    FieldConfig11 field;
    /// Where the head starts.
    Cell11 start{0, 0};
    int pointsCoin = kPointsCoin11;
    int pointsDamage = kPointsDamage11;
    int multiplier = kGiftBoxMultiplier11;
    int playSeconds = kPlaySeconds11;
    /// Milliseconds of the play's clock per step of the step timer.
    int64_t stepMs = 100;
    /// The gift box's earliest time on the play's clock: its 12 s less the 5.2 s of the start.
    int64_t bonusMs = 6800;
};

struct ReplayLimits11 {
    play11::LogLimits log;
    /// Steps and contact checks a replay may run. A real play takes a few hundred steps; an hour
    /// of play (the log's time limit) is 36 000.
    int64_t maxWork = 40000;
    /// Widest field, in cells from the centre (a screen far wider than any phone's).
    int maxWall = 400;
    /// How far the extra points may exceed what the clock left at the end (the timer's float
    /// clock against the log's rounded milliseconds).
    int extraSlack = 10;
    /// Milliseconds by which the step timer's steps may run ahead of the clock (rounding).
    int64_t stepSlackMs = 2;
    /// Milliseconds by which the gift box may come before its time: the play's clock starts with
    /// the frame after the start sequence's wait, so a long frame there (a hitch of the device)
    /// starts it late. Generous, as an early gift box gains a forger nothing: ×5 needs the box
    /// taken, not taken early, and the pause it brings is off the clock.
    int64_t bonusSlackMs = 1000;
    /// Asked every few steps: true stops the replay as over budget (a caller's CPU clock).
    std::function<bool()> outOfTime;
};

struct ReplayResult11 {
    ReplayOutcome11 outcome = ReplayOutcome11::Malformed;
    std::string reason;
    /// The points on the display at the end.
    int fieldPoints = 0;
    /// The extra points for the time left, as the log gives them (checked against the clock).
    int extraPoints = 0;
    /// The gift box was taken: the total is multiplied.
    bool multiplied = false;
    /// What the play is worth: the final panel's total.
    int points = 0;
    int itemsTaken = 0;
    int64_t work = 0;
    int64_t playMs = 0;
    int steps = 0;
    int turns = 0;
    bool Ok() const { return outcome == ReplayOutcome11::Replayed; }
};

/// Replays the parsed steps of a play whose field drew from `seed`.
ReplayResult11 Replay11(uint32_t seed, const std::vector<play11::Step>& steps, const ReplayLimits11& limits = {},
                        const SnakeRules11& rules = {});
/// Reads the log's text form, then replays it.
ReplayResult11 Replay11(uint32_t seed, std::string_view log, const ReplayLimits11& limits = {},
                        const SnakeRules11& rules = {});
