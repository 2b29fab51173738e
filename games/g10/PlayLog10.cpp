/*
 * Records the steps of a play and turns them into log text and back. The recording methods build a
 * Step and pass it to Add, which stores it until End closes the log; Encode writes the steps as
 * text and Parse reads such text into steps. The two must agree on each letter and on the order of
 * the numbers after it, so a change to one needs the matching change in the other.
 */
#include "games/g10/PlayLog10.h"

#include <cmath>

namespace play10 {
namespace {

void Append(std::string& out, int64_t value) { out += std::to_string(value); }

}  // namespace

ParseResult Parse(std::string_view text, const LogLimits& limits) {
    using playlog::ReadIf;
    using playlog::Token;
    // The lambda reads the numbers that follow one token's letter into step. An end token answers
    // ReadLast instead of Read, which marks it as the closing one.
    return playlog::ParseTokens<Step>(text, kVersionToken, limits, [](char letter, playlog::Reader& in, Step& step) {
        switch (letter) {
            case 'f':
                step.kind = StepKind::Fill;
                // A fill of 0 is refused; the recorder starts each run of refills at 1.
                return ReadIf(in.Value(step.a) && step.a >= 1);
            case 'c':
                step.kind = StepKind::Clear;
                return Token::Read;
            case 's':
                step.kind = StepKind::Swap;
                return ReadIf(in.Value(step.a) && in.Comma() && in.Value(step.b) && in.Comma() && in.Value(step.c) &&
                              in.Comma() && in.Value(step.d) && in.Comma() && in.Ms(step.ms));
            case 'r':
            case 'u':
                step.kind = letter == 'r' ? StepKind::Resolve : StepKind::Undo;
                return ReadIf(in.Value(step.a));
            case 'h':
                step.kind = StepKind::MovesFound;
                return Token::Read;
            case 'g':
                step.kind = StepKind::NoMoves;
                return Token::Read;
            case 'e':
                step.kind = StepKind::End;
                return in.Ms(step.ms) && in.Comma() && in.Value(step.a) ? Token::ReadLast : Token::Malformed;
            default:
                return Token::Unknown;
        }
    });
}

// A Fill of 3 followed by a swap of (1,2) and (1,3) at 1500 ms becomes "m3.1 f3 s1,2,1,3,1500".
std::string Encode(const std::vector<Step>& steps) {
    std::string out(kVersionToken);
    for (const Step& s : steps) {
        out += ' ';
        switch (s.kind) {
            case StepKind::Fill:
                out += 'f';
                Append(out, s.a);
                break;
            case StepKind::Clear:
                out += 'c';
                break;
            case StepKind::Swap:
                out += 's';
                // The comma after the fourth coordinate separates it from the time appended next.
                for (int32_t v : {s.a, s.b, s.c, s.d}) Append(out, v), out += ',';
                Append(out, s.ms);
                break;
            case StepKind::Resolve:
            case StepKind::Undo:
                out += s.kind == StepKind::Resolve ? 'r' : 'u';
                Append(out, s.a);
                break;
            case StepKind::MovesFound:
                out += 'h';
                break;
            case StepKind::NoMoves:
                out += 'g';
                break;
            case StepKind::End:
                out += 'e';
                Append(out, s.ms);
                out += ',';
                Append(out, s.a);
                break;
        }
    }
    return out;
}

}  // namespace play10

using play10::Step;
using play10::StepKind;

int64_t PlayLog10::PlayMs(double now) const {
    if (!clockStarted_ || now <= clockStart_) return 0;
    // Rounds to the nearest millisecond: a clock started at 10.0 and read at 12.3456 gives 2346.
    return static_cast<int64_t>(std::llround((now - clockStart_) * 1000.0));
}

void PlayLog10::Add(Step step) {
    if (ended_) return;
    steps_.push_back(step);
}

void PlayLog10::FillStep() {
    if (ended_) return;
    // Refills in a row share one step, so three calls give a single Fill with a = 3. A different
    // step in between starts a new count, which keeps the order of events.
    if (!steps_.empty() && steps_.back().kind == StepKind::Fill) {
        ++steps_.back().a;
        return;
    }
    Add({.kind = StepKind::Fill, .a = 1});
}

void PlayLog10::Clear() { Add({.kind = StepKind::Clear}); }

int PlayLog10::Swap(int x1, int y1, int x2, int y2, double now) {
    Add({.kind = StepKind::Swap, .a = x1, .b = y1, .c = x2, .d = y2, .ms = PlayMs(now)});
    // The number returned is the swap's 0-based place among the swaps, which Resolve and Undo must
    // be given later. After the end it still goes up, though no step is stored.
    return swaps_++;
}

void PlayLog10::Resolve(int swap) { Add({.kind = StepKind::Resolve, .a = swap}); }

void PlayLog10::Undo(int swap) { Add({.kind = StepKind::Undo, .a = swap}); }

void PlayLog10::MoveSearch(bool found) { Add({.kind = found ? StepKind::MovesFound : StepKind::NoMoves}); }

void PlayLog10::End(double now, int extraPoints) {
    Add({.kind = StepKind::End, .a = extraPoints < 0 ? 0 : extraPoints, .ms = PlayMs(now)});
    // Set after Add, which would otherwise drop the end step itself. A second End adds nothing.
    ended_ = true;
}
