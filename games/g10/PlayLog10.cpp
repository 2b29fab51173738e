#include "games/g10/PlayLog10.h"

#include <cmath>

namespace play10 {
namespace {

/// A bounded reader over the text: every read checks what is left, numbers have a digit limit.
class Reader {
public:
    Reader(std::string_view text, const LogLimits& limits) : text_(text), limits_(limits) {}

    size_t Offset() const { return pos_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    char Take() { return AtEnd() ? '\0' : text_[pos_++]; }

    /// A decimal number 0 … max, at most 15 digits (no sign, no leading '+').
    bool Number(int64_t max, int64_t& out) {
        int64_t value = 0;
        size_t digits = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            if (++digits > 15) return false;
            value = value * 10 + (Take() - '0');
        }
        if (digits == 0 || value > max) return false;
        out = value;
        return true;
    }
    bool Value(int32_t& out) {
        int64_t v = 0;
        if (!Number(limits_.maxValue, v)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    bool Ms(int64_t& out) { return Number(limits_.maxMs, out); }
    bool Comma() { return Take() == ','; }

private:
    std::string_view text_;
    const LogLimits& limits_;
    size_t pos_ = 0;
};

void Append(std::string& out, int64_t value) { out += std::to_string(value); }

}  // namespace

ParseResult Parse(std::string_view text, const LogLimits& limits) {
    ParseResult result;
    auto fail = [&](const char* reason, size_t offset) {
        result.steps.clear();
        result.error = ParseError{reason, offset};
        return result;
    };
    if (text.size() > limits.maxBytes) return fail("log too large", limits.maxBytes);
    if (text.substr(0, kVersionToken.size()) != kVersionToken ||
        (text.size() > kVersionToken.size() && text[kVersionToken.size()] != ' '))
        return fail("unknown log version", 0);
    Reader in(text.substr(kVersionToken.size()), limits);
    bool ended = false;
    while (!in.AtEnd()) {
        const size_t at = in.Offset() + kVersionToken.size();
        if (in.Take() != ' ') return fail("expected a space between steps", at);
        if (ended) return fail("a step after the end", at);
        if (result.steps.size() >= limits.maxSteps) return fail("too many steps", at);
        Step step;
        const char kind = in.Take();
        bool ok = true;
        switch (kind) {
            case 'f':
                step.kind = StepKind::Fill;
                ok = in.Value(step.a) && step.a >= 1;
                break;
            case 'c':
                step.kind = StepKind::Clear;
                break;
            case 's':
                step.kind = StepKind::Swap;
                ok = in.Value(step.a) && in.Comma() && in.Value(step.b) && in.Comma() && in.Value(step.c) &&
                     in.Comma() && in.Value(step.d) && in.Comma() && in.Ms(step.ms);
                break;
            case 'r':
            case 'u':
                step.kind = kind == 'r' ? StepKind::Resolve : StepKind::Undo;
                ok = in.Value(step.a);
                break;
            case 'h':
                step.kind = StepKind::MovesFound;
                break;
            case 'g':
                step.kind = StepKind::NoMoves;
                break;
            case 'e':
                step.kind = StepKind::End;
                ok = in.Ms(step.ms) && in.Comma() && in.Value(step.a);
                ended = true;
                break;
            default:
                return fail("unknown step", at);
        }
        if (!ok) return fail("malformed step", at);
        if (!in.AtEnd() && in.Peek() != ' ') return fail("trailing characters in a step", at);
        result.steps.push_back(step);
    }
    return result;
}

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
    return static_cast<int64_t>(std::llround((now - clockStart_) * 1000.0));
}

void PlayLog10::Add(Step step) {
    if (ended_) return;
    steps_.push_back(step);
}

void PlayLog10::FillStep() {
    if (ended_) return;
    if (!steps_.empty() && steps_.back().kind == StepKind::Fill) {
        ++steps_.back().a;
        return;
    }
    Add({.kind = StepKind::Fill, .a = 1});
}

void PlayLog10::Clear() { Add({.kind = StepKind::Clear}); }

int PlayLog10::Swap(int x1, int y1, int x2, int y2, double now) {
    Add({.kind = StepKind::Swap, .a = x1, .b = y1, .c = x2, .d = y2, .ms = PlayMs(now)});
    return swaps_++;
}

void PlayLog10::Resolve(int swap) { Add({.kind = StepKind::Resolve, .a = swap}); }

void PlayLog10::Undo(int swap) { Add({.kind = StepKind::Undo, .a = swap}); }

void PlayLog10::MoveSearch(bool found) { Add({.kind = found ? StepKind::MovesFound : StepKind::NoMoves}); }

void PlayLog10::End(double now, int extraPoints) {
    Add({.kind = StepKind::End, .a = extraPoints < 0 ? 0 : extraPoints, .ms = PlayMs(now)});
    ended_ = true;
}
