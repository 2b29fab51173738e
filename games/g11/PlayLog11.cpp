/*
 * Records a play as a list of steps and converts such a list to text and back. The recorder's
 * methods append through Add until End closes the log, and runs of timer steps are merged into
 * one. Encode and Parse share one format, a version token followed by one token per step, so a
 * change to a letter or its values has to be made in both.
 */
#include "games/g11/PlayLog11.h"

#include <cmath>

namespace play11 {

ParseResult Parse(std::string_view text, const LogLimits& limits) {
    using playlog::ReadIf;
    using playlog::Token;
    // The callback reads the values after one token's letter; the letter decides which fields of
    // the step are filled.
    return playlog::ParseTokens<Step>(text, kVersionToken, limits, [](char letter, playlog::Reader& in, Step& step) {
        switch (letter) {
            case 'w':
                step.kind = StepKind::Walls;
                return ReadIf(in.Value(step.a) && in.Comma() && in.Value(step.b));
            case 'p':
                step.kind = StepKind::PickUps;
                return Token::Read;
            case 'm':
                step.kind = StepKind::Steps;
                // A run has at least one step, as TimerStep starts each at 1, so a count of 0 is
                // refused.
                return ReadIf(in.Value(step.a) && step.a >= 1);
            case 't':
                step.kind = StepKind::Turn;
                // The heading is limited to 3 at most, and a time in milliseconds must follow it.
                return ReadIf(in.Value(step.a) && step.a <= 3 && in.Comma() && in.Ms(step.ms));
            case 'a':
                step.kind = StepKind::Activate;
                return ReadIf(in.Value(step.a));
            case 'd':
                step.kind = StepKind::Detect;
                return Token::Read;
            case 'b':
                step.kind = StepKind::Bonus;
                return ReadIf(in.Ms(step.ms));
            case 'e':
                step.kind = StepKind::End;
                // ReadLast, unlike the Read of other tokens, marks this one as closing the log.
                return in.Ms(step.ms) && in.Comma() && in.Value(step.a) ? Token::ReadLast : Token::Malformed;
            default:
                return Token::Unknown;
        }
    });
}

// Walls at 3 and 4, the pick-ups and twelve timer steps become "w3,4 p m12" after the version
// token.
std::string Encode(const std::vector<Step>& steps) {
    std::string out(kVersionToken);
    for (const Step& s : steps) {
        out += ' ';
        switch (s.kind) {
            case StepKind::Walls:
                out += 'w' + std::to_string(s.a) + ',' + std::to_string(s.b);
                break;
            case StepKind::PickUps:
                out += 'p';
                break;
            case StepKind::Steps:
                out += 'm' + std::to_string(s.a);
                break;
            case StepKind::Turn:
                // Turns, gift boxes and the end carry a time; the other steps are placed by their
                // order alone.
                out += 't' + std::to_string(s.a) + ',' + std::to_string(s.ms);
                break;
            case StepKind::Activate:
                out += 'a' + std::to_string(s.a);
                break;
            case StepKind::Detect:
                out += 'd';
                break;
            case StepKind::Bonus:
                out += 'b' + std::to_string(s.ms);
                break;
            case StepKind::End:
                out += 'e' + std::to_string(s.ms) + ',' + std::to_string(s.a);
                break;
        }
    }
    return out;
}

}  // namespace play11

using play11::StepKind;
using LogStep = play11::Step;

// Seconds are rounded to the nearest millisecond, so 1.2346 gives 1235; a clock at or below zero
// gives 0.
int64_t PlayLog11::NowMs() const { return clock_ <= 0 ? 0 : static_cast<int64_t>(std::llround(clock_ * 1000.0)); }

void PlayLog11::Add(LogStep step) {
    if (!ended_) steps_.push_back(step);
}

void PlayLog11::Walls(int x, int y) { Add({.kind = StepKind::Walls, .a = x, .b = y}); }

void PlayLog11::PickUps() { Add({.kind = StepKind::PickUps}); }

void PlayLog11::TimerStep() {
    // Add's own check is not enough here, because the merge below changes the last step without
    // going through Add.
    if (ended_) return;
    // Steps in a row are one token: they make most of a play.
    if (!steps_.empty() && steps_.back().kind == StepKind::Steps) {
        // Ten steps in a row become one token, m10; a turn after the fourth would split them into
        // m4, the turn and m6.
        ++steps_.back().a;
        return;
    }
    Add({.kind = StepKind::Steps, .a = 1});
}

void PlayLog11::Turn(int heading) { Add({.kind = StepKind::Turn, .a = heading, .ms = NowMs()}); }

void PlayLog11::Activate(int slot) { Add({.kind = StepKind::Activate, .a = slot}); }

void PlayLog11::Detect() { Add({.kind = StepKind::Detect}); }

void PlayLog11::Bonus() { Add({.kind = StepKind::Bonus, .ms = NowMs()}); }

void PlayLog11::End(int extraPoints) {
    // The end step is added before the flag is set, or Add would drop it. Negative extra points
    // are stored as 0, and a second End changes nothing.
    Add({.kind = StepKind::End, .a = extraPoints < 0 ? 0 : extraPoints, .ms = NowMs()});
    ended_ = true;
}
