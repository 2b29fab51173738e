/*
 * Breaks styled runs into measured lines. LayOutText cuts the runs into newlines, blanks and words
 * and hands them to a LineBuilder, which holds the pen position and the open line. Place adds text
 * to that line, and Break finishes it, moves it into the layout and starts the next. Widths and
 * heights come from the one measurer installed for the process, or from the fallback when there is
 * none.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<const TextMeasurer>& Installed() {
    static std::shared_ptr<const TextMeasurer> measurer;
    return measurer;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
// counts as one.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Length of the UTF-8 sequence starting at byte `c`.
size_t SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead byte counts as one, so the loop that splits
    // words still moves forward.
    return 1;
}

struct LineBuilder {
    LineBuilder(const std::vector<TextRun>& r, const TextLayoutOptions& o, const TextMeasurer& me) : runs(r), opt(o), m(me) {}
    const std::vector<TextRun>& runs;
    const TextLayoutOptions& opt;
    const TextMeasurer& m;
    TextLayout layout;
    TextLine line;
    float x = 0;
    bool lineHasText = false;
    bool wrapped = false;  // the current line began at an automatic wrap

    TextStyle StyleOf(int run) const {
        const TextRun& r = runs[run];
        return {r.font.empty() ? opt.font : r.font, r.size, r.bold, r.italic};
    }
    // Width available once the run's margins are taken off: 200 with margins of 20 and 30 leaves
    // 150. Margins wider than the whole give 0, which puts one character on each line instead of
    // failing.
    float Limit(int run) const {
        if (!(opt.maxWidth > 0) || std::isinf(opt.maxWidth)) return INFINITY;
        return std::max(0.f, opt.maxWidth - runs[run].marginLeft - runs[run].marginRight);
    }
    float Measure(int run, std::string_view s) const {
        float w = m.Width(s, StyleOf(run));
        const size_t spaces = std::count(s.begin(), s.end(), ' ');
        // Word spacing scales with the run's size: two spaces at size 40 with a spacing of -35
        // change the width by 2 × -0.35 × 40 = -28.
        w += spaces * opt.wordSpacing / 100.f * runs[run].size;
        return w;
    }
    void Place(int run, std::string_view s) {
        if (s.empty()) return;
        const float w = Measure(run, s);
        // Text of the same run extends the last piece, and the widths are summed, not measured
        // again as a whole.
        if (!line.pieces.empty() && line.pieces.back().run == run) {
            line.pieces.back().text += s;
            line.pieces.back().width += w;
        } else {
            line.pieces.push_back({run, std::string(s), x, w});
        }
        x += w;
        line.height = std::max(line.height, m.LineHeight(StyleOf(run)) + opt.lineSpacing / 100.f * runs[run].size);
        lineHasText = true;
    }
    void Break(int run) {
        // Nothing was placed, as between two newlines: the line still takes the height of the run
        // that ends it.
        if (line.height == 0) line.height = m.LineHeight(StyleOf(run)) + opt.lineSpacing / 100.f * runs[run].size;
        line.marginLeft = runs[run].marginLeft;
        line.marginRight = runs[run].marginRight;
        // Trailing blanks do not count towards the line's width.
        while (!line.pieces.empty() && !line.pieces.back().text.empty() && line.pieces.back().text.back() == ' ') {
            TextPiece& p = line.pieces.back();
            p.text.pop_back();
            // Measured again after each blank removed, because the line's width below is read from
            // the last piece. A piece left empty is dropped, and trimming goes on into the one
            // before it.
            p.width = Measure(p.run, p.text);
            if (p.text.empty()) line.pieces.pop_back();
        }
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
        line.top = layout.height;
        layout.height += line.height;
        layout.width = std::max(layout.width, line.width + line.marginLeft + line.marginRight);
        layout.lines.push_back(std::move(line));
        line = TextLine{};
        x = runs[run].indent;
        lineHasText = false;
        wrapped = false;
    }
    void Wrap(int run) {
        Break(run);
        // Set after Break, which clears the flag.
        wrapped = true;
    }
    void Word(int run, std::string_view word) {
        const float limit = Limit(run);
        const float w = Measure(run, word);
        // Wraps only if the line has text and the pen is past the indent, since otherwise a new
        // line would offer no more room. With a limit of 100 and 10 per character, "hello world"
        // reaches 60 after the blank; 60 + 50 is too wide, so "world" moves down and the first
        // line is trimmed to 50.
        if (x + w > limit && lineHasText && x > runs[run].indent) Wrap(run);
        if (x + Measure(run, word) <= limit || std::isinf(limit)) {
            Place(run, word);
            return;
        }
        // Longer than a whole line: split by characters.
        size_t i = 0;
        while (i < word.size()) {
            const size_t len = SeqLen(static_cast<unsigned char>(word[i]));
            const std::string_view ch = word.substr(i, len);
            // A fresh line takes its first character even when that is wider than the limit;
            // without the lineHasText test, it would leave empty lines behind.
            if (x + Measure(run, ch) > limit && lineHasText) Wrap(run);
            Place(run, ch);
            i += len;
        }
    }
};
}  // namespace

float FallbackTextMeasurer::Width(std::string_view utf8, const TextStyle& style) const {
    return static_cast<float>(CodePoints(utf8)) * 0.5f * style.size;
}

const TextMeasurer& CurrentTextMeasurer() {
    static const FallbackTextMeasurer fallback;
    return Installed() ? *Installed() : fallback;
}

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { Installed() = std::move(measurer); }

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
    LineBuilder b(runs, options, CurrentTextMeasurer());
    // No runs give a layout without lines, while a single run with empty text still gets one line.
    if (runs.empty()) return b.layout;
    int lastRun = 0;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        lastRun = r;
        // An indent moves the pen forward on the current line (and starts wrapped lines there).
        if (runs[r].indent > b.x) b.x = runs[r].indent;
        const std::string& t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                b.Break(r);
                ++i;
                continue;
            }
            if (t[i] == ' ') {
                size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                // Blanks are placed without a check against the limit. They may run past it, as
                // the next word does the wrapping and Break trims what trails.
                if (!(b.wrapped && !b.lineHasText)) b.Place(r, std::string_view(t).substr(i, j - i));
                i = j;
                continue;
            }
            // A word also ends where its run ends, so a change of style inside a word is a place
            // where the line can wrap.
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
            b.Word(r, std::string_view(t).substr(i, j - i));
            i = j;
        }
    }
    if (b.lineHasText || !b.line.pieces.empty() || b.layout.lines.empty() || runs.back().text.back() == '\n')
        b.Break(lastRun);
    return b.layout;
}
