#pragma once
// The text form every recorded play log shares: a version token first, then tokens separated by
// one space, each a letter and its numbers ("s3,4,3,5,1200"). A game's own log says which letters
// it has and what their numbers mean; this reads the frame around them with every read bounded,
// because the server reads logs sent by anyone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playlog {

/// Why a log could not be read.
struct ParseError {
    std::string reason;
    /// Bytes from the start of the log to the token that failed.
    size_t offset = 0;
};

template <class Step>
struct ParseResult {
    std::vector<Step> steps;
    std::optional<ParseError> error;
    bool Ok() const { return !error.has_value(); }
};

/// A bounded reader over one token's numbers: every read checks what is left, numbers have a digit
/// limit and a highest value, so a hostile log costs at most its length.
class Reader {
public:
    Reader(std::string_view text, int64_t maxMs, int32_t maxValue)
        : text_(text), maxMs_(maxMs), maxValue_(maxValue) {}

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
    /// A count, coordinate or points figure, 0 … the log's highest value.
    bool Value(int32_t& out) {
        int64_t v = 0;
        if (!Number(maxValue_, v)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    /// Milliseconds, 0 … the log's highest time.
    bool Ms(int64_t& out) { return Number(maxMs_, out); }
    bool Comma() { return Take() == ','; }

private:
    std::string_view text_;
    int64_t maxMs_;
    int32_t maxValue_;
    size_t pos_ = 0;
};

/// What a game's token reader made of one token.
enum class Token { Read, Malformed, Unknown, ReadLast };

/// Reads `text` as `version` followed by tokens. `readToken(letter, reader, step)` reads the
/// numbers after a token's letter into `step` and says how it went; `ReadLast` marks the end token,
/// after which nothing may follow. `limits` needs maxBytes, maxSteps, maxMs and maxValue. Never
/// throws; a failure clears the steps.
template <class Step, class Limits, class ReadToken>
ParseResult<Step> ParseTokens(std::string_view text, std::string_view version, const Limits& limits,
                              ReadToken&& readToken) {
    ParseResult<Step> result;
    auto fail = [&](const char* reason, size_t offset) {
        result.steps.clear();
        result.error = ParseError{reason, offset};
        return result;
    };
    if (text.size() > limits.maxBytes) return fail("log too large", limits.maxBytes);
    if (text.substr(0, version.size()) != version || (text.size() > version.size() && text[version.size()] != ' '))
        return fail("unknown log version", 0);
    Reader in(text.substr(version.size()), limits.maxMs, limits.maxValue);
    bool ended = false;
    while (!in.AtEnd()) {
        const size_t at = in.Offset() + version.size();
        if (in.Take() != ' ') return fail("expected a space between steps", at);
        if (ended) return fail("a step after the end", at);
        if (result.steps.size() >= limits.maxSteps) return fail("too many steps", at);
        Step step;
        const char letter = in.Take();
        switch (readToken(letter, in, step)) {
            case Token::Unknown:
                return fail("unknown step", at);
            case Token::Malformed:
                return fail("malformed step", at);
            case Token::ReadLast:
                ended = true;
                break;
            case Token::Read:
                break;
        }
        if (!in.AtEnd() && in.Peek() != ' ') return fail("trailing characters in a step", at);
        result.steps.push_back(step);
    }
    return result;
}

/// How a replay of a log ended.
enum class ReplayOutcome {
    Replayed,    ///< the log ran to its end: the points are the play's
    Malformed,   ///< the log could not be read (or has no end)
    Illegal,     ///< a step the game could not have taken
    OverBudget,  ///< more work than any real play takes
};

inline const char* ReplayOutcomeName(ReplayOutcome outcome) {
    switch (outcome) {
        case ReplayOutcome::Replayed:
            return "replayed";
        case ReplayOutcome::Malformed:
            return "malformed";
        case ReplayOutcome::Illegal:
            return "illegal";
        case ReplayOutcome::OverBudget:
            return "over budget";
    }
    return "?";
}

/// `ok` as a token's outcome: read, or malformed.
inline Token ReadIf(bool ok) { return ok ? Token::Read : Token::Malformed; }

}  // namespace playlog
