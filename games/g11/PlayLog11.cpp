#include "games/g11/PlayLog11.h"

#include <cmath>

namespace play11 {
namespace {

/// A bounded reader over the text: every read checks what is left, numbers have a digit limit.
class Reader {
public:
    Reader(std::string_view text, const LogLimits& limits) : text_(text), limits_(limits) {}

    size_t Offset() const { return pos_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    char Take() { return AtEnd() ? '\0' : text_[pos_++]; }

    /// A decimal number 0 … max, at most 15 digits (no sign).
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
            case 'w':
                step.kind = StepKind::Walls;
                ok = in.Value(step.a) && in.Comma() && in.Value(step.b);
                break;
            case 'p':
                step.kind = StepKind::PickUps;
                break;
            case 'm':
                step.kind = StepKind::Steps;
                ok = in.Value(step.a) && step.a >= 1;
                break;
            case 't':
                step.kind = StepKind::Turn;
                ok = in.Value(step.a) && step.a <= 3 && in.Comma() && in.Ms(step.ms);
                break;
            case 'a':
                step.kind = StepKind::Activate;
                ok = in.Value(step.a);
                break;
            case 'd':
                step.kind = StepKind::Detect;
                break;
            case 'b':
                step.kind = StepKind::Bonus;
                ok = in.Ms(step.ms);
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

int64_t PlayLog11::NowMs() const { return clock_ <= 0 ? 0 : static_cast<int64_t>(std::llround(clock_ * 1000.0)); }

void PlayLog11::Add(LogStep step) {
    if (!ended_) steps_.push_back(step);
}

void PlayLog11::Walls(int x, int y) { Add({.kind = StepKind::Walls, .a = x, .b = y}); }

void PlayLog11::PickUps() { Add({.kind = StepKind::PickUps}); }

void PlayLog11::TimerStep() {
    if (ended_) return;
    // Steps in a row are one token: they make most of a play.
    if (!steps_.empty() && steps_.back().kind == StepKind::Steps) {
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
    Add({.kind = StepKind::End, .a = extraPoints < 0 ? 0 : extraPoints, .ms = NowMs()});
    ended_ = true;
}
