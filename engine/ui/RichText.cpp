/*
 * Splits text with angle-bracket tags into runs of uniform style. The scan gathers literal
 * characters in a pending buffer and, at a tag that changes the style, emits that buffer under the
 * current style before switching. An opening tag saves the whole style on the stack of its kind,
 * and a closing tag restores just the properties of that kind. Tags that are unknown, malformed or
 * unmatched stay in the text as written. The escaper wraps text holding a '<' in noparse blocks,
 * stepping out of the block around a literal end tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>

namespace {
// Works byte by byte, so the length never changes; EscapeRichText relies on that to use offsets
// from the lowered copy in the original. The unsigned char cast matters because tolower is
// undefined for negative values, which bytes above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IEquals(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> Number(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise, hence the copy.
    std::string buf(s);
    char* end = nullptr;
    const float v = std::strtof(buf.c_str(), &end);
    // The whole string must be consumed, so "12abc" is refused, and v != v is true only for NaN.
    if (end != buf.c_str() + buf.size() || v != v) return std::nullopt;
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A length: points, "em" of `em`, or "%" of `percentOf`.
std::optional<float> Length(std::string_view s, float em, float percentOf) {
    s = Unquote(s);
    // With `em` 36, "1.5em" gives 54. The size checks here and below let a bare unit fall through
    // to Number, which refuses it.
    if (s.size() > 2 && IEquals(s.substr(s.size() - 2), "em")) {
        auto v = Number(s.substr(0, s.size() - 2));
        return v ? std::optional<float>(*v * em) : std::nullopt;
    }
    if (s.size() > 1 && s.back() == '%') {
        auto v = Number(s.substr(0, s.size() - 1));
        return v ? std::optional<float>(*v / 100.f * percentOf) : std::nullopt;
    }
    // "px" is simply dropped, so "12px" and "12" mean the same.
    if (s.size() > 2 && IEquals(s.substr(s.size() - 2), "px")) s = s.substr(0, s.size() - 2);
    return Number(s);
}

// The formatting in force at one point of the text. hasColor tells a colour set by a tag from the
// default white.
struct Style {
    bool bold = false, italic = false, hasColor = false;
    Color color = Color::White();
    float size = 36;
    std::string font;
    float indent = 0, marginLeft = 0, marginRight = 0;
};

// The values index the parser's array of stacks, and Count gives its size, so Count must stay
// last.
enum class TagKind { Bold, Italic, Color, Size, Font, Indent, Margin, MarginLeft, MarginRight, Count };

// Expects a name already in lower case, as the parser passes it; an unknown name gives nullopt and
// its tag stays literal.
std::optional<TagKind> KindOf(const std::string& name) {
    static const std::map<std::string, TagKind> kinds = {
        {"b", TagKind::Bold},        {"i", TagKind::Italic},         {"color", TagKind::Color},
        {"size", TagKind::Size},     {"font", TagKind::Font},        {"indent", TagKind::Indent},
        {"margin", TagKind::Margin}, {"margin-left", TagKind::MarginLeft}, {"margin-right", TagKind::MarginRight}};
    auto it = kinds.find(name);
    return it == kinds.end() ? std::nullopt : std::optional<TagKind>(it->second);
}

// Collects the output and joins neighbours of equal style, so "a<b></b>b" comes out as the single
// run "ab". Empty text adds nothing, which lets the parser flush without checking.
struct Builder {
    std::vector<TextRun> runs;
    void Add(std::string_view text, const Style& s) {
        if (text.empty()) return;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // A property added to Style has to be compared here and copied below, or runs that
            // differ only in it would merge.
            if (last.bold == s.bold && last.italic == s.italic && last.hasColor == s.hasColor &&
                last.color == s.color && last.size == s.size && last.font == s.font && last.indent == s.indent &&
                last.marginLeft == s.marginLeft && last.marginRight == s.marginRight) {
                last.text += text;
                return;
            }
        }
        TextRun r;
        r.text = std::string(text);
        r.bold = s.bold;
        r.italic = s.italic;
        r.color = s.color;
        r.hasColor = s.hasColor;
        r.size = s.size;
        r.font = s.font;
        r.indent = s.indent;
        r.marginLeft = s.marginLeft;
        r.marginRight = s.marginRight;
        runs.push_back(std::move(r));
    }
};
}  // namespace

// Accepts # followed by 3, 4, 6 or 8 hex digits, or a colour name in any letter case. On failure
// `out` is left as it was.
bool ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Every digit is checked up front, since the lambdas below would otherwise mix the -1 of a
        // bad digit into a channel.
        for (char c : hex)
            if (Hex(c) < 0) return false;
        auto byte = [&](size_t i) { return Hex(hex[i]) * 16 + Hex(hex[i + 1]); };
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as hex 88, and f becomes
        // 255.
        auto nib = [&](size_t i) { return Hex(hex[i]) * 17; };
        switch (hex.size()) {
            case 3: out = Color::FromBytes(nib(0), nib(1), nib(2)); return true;
            case 4: out = Color::FromBytes(nib(0), nib(1), nib(2), nib(3)); return true;
            case 6: out = Color::FromBytes(byte(0), byte(2), byte(4)); return true;
            case 8: out = Color::FromBytes(byte(0), byte(2), byte(4), byte(6)); return true;
            default: return false;
        }
    }
    static const std::map<std::string, Color> names = {
        {"aqua", Color::FromBytes(0, 255, 255)},      {"black", Color::FromBytes(0, 0, 0)},
        {"blue", Color::FromBytes(0, 0, 255)},        {"brown", Color::FromBytes(165, 42, 42)},
        {"cyan", Color::FromBytes(0, 255, 255)},      {"darkblue", Color::FromBytes(0, 0, 160)},
        {"fuchsia", Color::FromBytes(255, 0, 255)},   {"green", Color::FromBytes(0, 128, 0)},
        {"grey", Color::FromBytes(128, 128, 128)},    {"gray", Color::FromBytes(128, 128, 128)},
        {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
        {"magenta", Color::FromBytes(255, 0, 255)},   {"maroon", Color::FromBytes(128, 0, 0)},
        {"navy", Color::FromBytes(0, 0, 128)},        {"olive", Color::FromBytes(128, 128, 0)},
        {"orange", Color::FromBytes(255, 165, 0)},    {"purple", Color::FromBytes(160, 32, 240)},
        {"red", Color::FromBytes(255, 0, 0)},         {"silver", Color::FromBytes(192, 192, 192)},
        {"teal", Color::FromBytes(0, 128, 128)},      {"white", Color::FromBytes(255, 255, 255)},
        {"yellow", Color::FromBytes(255, 255, 0)}};
    // The keys above must be lower case, because the value is lowered before the lookup.
    auto it = names.find(Lower(value));
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, const RichTextBase& base) {
    Builder out;
    // Bold, italic and size come from `base`; the colour, font, indent and margins start at the
    // defaults of Style.
    Style current;
    current.bold = base.bold;
    current.italic = base.italic;
    current.size = base.size;
    // One stack per tag kind: a closing tag ends the latest tag of its own kind, whatever the nesting.
    std::vector<Style> stacks[static_cast<int>(TagKind::Count)];
    bool noparse = false;
    // Text read but not yet emitted. All of it belongs to `current`, so it has to be flushed
    // before `current` changes.
    std::string pending;

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        // In "2 < 3 <b>x" the first '<' meets another '<' before any '>', so only that one
        // character is consumed and the real tag is still found later.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            pending += text[i++];  // a lone '<' is just a character
            continue;
        }
        const std::string_view raw = text.substr(i, close - i + 1);
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const bool closing = !body.empty() && body.front() == '/';
        const std::string_view inner = closing ? body.substr(1) : body;
        const size_t eq = inner.find('=');
        // Without a '=' `eq` is npos, and substr then takes the whole of `inner` as the name.
        const std::string name = Lower(Trim(inner.substr(0, eq)));
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
        const bool hasValue = eq != std::string_view::npos;

        bool handled = false;
        if (name == "noparse" && !hasValue) {
            // A second opening mark inside a block, or an end mark with no block open, is not
            // handled and so stays literal. While the block is open the branches below are
            // skipped, which leaves other tags literal too.
            if (!closing && !noparse) noparse = handled = true;
            else if (closing && noparse) {
                noparse = false;
                handled = true;
            }
        } else if (!noparse && name == "br" && !closing && !hasValue) {
            // A line break changes no style, so it joins the pending text without a flush.
            pending += '\n';
            handled = true;
        } else if (!noparse) {
            if (auto kind = KindOf(name)) {
                auto& stack = stacks[static_cast<int>(*kind)];
                if (closing) {
                    // "</margin>" also closes "<margin-left>" and "<margin-right>" (texts pair them so).
                    if (!hasValue && stack.empty() && *kind == TagKind::Margin) {
                        // One closing tag ends the latest tag on each side that has one open. If
                        // neither side has, closedOne stays false and the tag is kept as text.
                        bool closedOne = false;
                        for (TagKind side : {TagKind::MarginLeft, TagKind::MarginRight}) {
                            auto& sideStack = stacks[static_cast<int>(side)];
                            if (sideStack.empty()) continue;
                            if (!closedOne) {
                                out.Add(pending, current);
                                pending.clear();
                            }
                            if (side == TagKind::MarginLeft)
                                current.marginLeft = sideStack.back().marginLeft;
                            else
                                current.marginRight = sideStack.back().marginRight;
                            sideStack.pop_back();
                            closedOne = true;
                        }
                        handled = closedOne;
                    } else if (!hasValue && !stack.empty()) {
                        out.Add(pending, current);
                        pending.clear();
                        // Restore only this kind's property, so other open tags keep their effect.
                        const Style& saved = stack.back();
                        // In "<b>x<i>y</b>z</i>" the style saved at <i> still has bold on;
                        // restoring it whole at </i> would turn bold back on after </b> had ended
                        // it.
                        switch (*kind) {
                            case TagKind::Bold: current.bold = saved.bold; break;
                            case TagKind::Italic: current.italic = saved.italic; break;
                            case TagKind::Color:
                                current.color = saved.color;
                                current.hasColor = saved.hasColor;
                                break;
                            case TagKind::Size: current.size = saved.size; break;
                            case TagKind::Font: current.font = saved.font; break;
                            case TagKind::Indent: current.indent = saved.indent; break;
                            case TagKind::Margin:
                                current.marginLeft = saved.marginLeft;
                                current.marginRight = saved.marginRight;
                                break;
                            case TagKind::MarginLeft: current.marginLeft = saved.marginLeft; break;
                            case TagKind::MarginRight: current.marginRight = saved.marginRight; break;
                            case TagKind::Count: break;
                        }
                        // Popped only now, because `saved` refers to this entry.
                        stack.pop_back();
                        handled = true;
                    }
                } else {
                    // The tag edits a copy, so a refused value leaves `current` untouched whatever
                    // the cases below wrote to `next`.
                    Style next = current;
                    bool ok = false;
                    switch (*kind) {
                        case TagKind::Bold: ok = !hasValue; next.bold = true; break;
                        case TagKind::Italic: ok = !hasValue; next.italic = true; break;
                        case TagKind::Color:
                            ok = hasValue && ParseColor(value, next.color);
                            next.hasColor = true;
                            break;
                        case TagKind::Size: {
                            const std::string_view v = Unquote(value);
                            std::optional<float> s;
                            // A sign makes the size relative to the current one. At size 36,
                            // "+50%" gives 54 and "-10" gives 26, while "50%" without a sign gives
                            // 18.
                            if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
                                if (auto d = Length(v.substr(1), current.size, current.size))
                                    s = current.size + (v.front() == '+' ? *d : -*d);
                            } else {
                                s = Length(v, current.size, current.size);
                            }
                            // A result of zero or less is refused: "-40" at size 36 would give -4,
                            // so that tag stays in the text.
                            ok = hasValue && s && *s > 0;
                            if (ok) next.size = *s;
                            break;
                        }
                        case TagKind::Font:
                            next.font = std::string(Unquote(value));
                            ok = hasValue && !next.font.empty();
                            break;
                        case TagKind::Indent:
                        case TagKind::Margin:
                        case TagKind::MarginLeft:
                        case TagKind::MarginRight: {
                            // Measured against the base size, not the current one: with base 36,
                            // "2em" is 72 even inside a smaller size tag.
                            auto len = hasValue ? Length(value, base.size, base.size) : std::nullopt;
                            ok = len.has_value();
                            if (!ok) break;
                            if (*kind == TagKind::Indent) next.indent = *len;
                            if (*kind == TagKind::Margin || *kind == TagKind::MarginLeft) next.marginLeft = *len;
                            if (*kind == TagKind::Margin || *kind == TagKind::MarginRight) next.marginRight = *len;
                            break;
                        }
                        case TagKind::Count: break;
                    }
                    if (ok) {
                        // The order matters: the pending text goes out under the old style, then
                        // the old style is saved for the closing tag, and only then does the new
                        // one take over.
                        out.Add(pending, current);
                        pending.clear();
                        stack.push_back(current);
                        current = next;
                        handled = true;
                    }
                }
            }
        }
        // `raw` includes both angle brackets, so an unhandled tag appears exactly as it was typed.
        if (!handled) pending += raw;
        else if (name == "noparse") {
            // The style is the same on both sides of the mark, so Add joins the pieces into one
            // run again.
            out.Add(pending, current);
            pending.clear();
        }
        i = close + 1;
    }
    // Emits the tail. A tag left open simply lasts to the end of the text, and empty input gives
    // no runs.
    out.Add(pending, current);
    return out.runs;
}

std::string EscapeRichText(std::string_view text) {
    // Without a '<' nothing can be read as a tag: the text stays as it is.
    if (text.find('<') == std::string_view::npos) return std::string(text);
    // Inside <noparse> every tag is literal except its own end; a literal "</noparse>" is written
    // outside the block, where a closing tag with nothing open is itself literal.
    std::string out = "<noparse>";
    // The parser ignores letter case in tag names, so the search runs on a lowered copy; the
    // pieces are taken from `text` and keep their own case.
    const std::string lower = Lower(text);
    size_t from = 0;
    for (size_t at = lower.find("</noparse>"); at != std::string::npos; at = lower.find("</noparse>", from)) {
        out.append(text.substr(from, at - from));
        // Closes the block, writes the literal end tag and opens a new block. "a</noparse>b"
        // becomes "<noparse>a</noparse></noparse><noparse>b</noparse>", where the parser finds
        // nothing open at the second end tag and keeps it as text.
        out += "</noparse>";
        out.append(text.substr(at, 10));
        out += "<noparse>";
        // 10 is the length of "</noparse>", so the search resumes just past the tag already
        // copied.
        from = at + 10;
    }
    out.append(text.substr(from));
    out += "</noparse>";
    return out;
}
