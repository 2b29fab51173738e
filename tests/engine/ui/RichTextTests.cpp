/*
 * Covers the path from marked-up text to measured lines: ParseRichText splits a string into styled
 * runs, LayOutText arranges them, and a measurer supplies widths and heights. Describe flattens
 * runs into one string so that parsing cases fit in a table. The layout numbers rest on the
 * fallback measurer, which counts half the font size per character and 1.2 times the size per
 * line. The installed measurer is shared by the whole process, so a test that replaces it has to
 * put the fallback back.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
// Runs written compactly: text, then b/i flags, colour (as #RRGGBBAA or "-"), size and font.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        char colour[16] = "-";
        // Adding 0.5 rounds to the nearest byte. Plain truncation could print 80 as 7F after the
        // trip through float.
        if (r.hasColor)
            std::snprintf(colour, sizeof colour, "#%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f), int(r.color.g * 255 + 0.5f),
                          int(r.color.b * 255 + 0.5f), int(r.color.a * 255 + 0.5f));
        char size[16];
        std::snprintf(size, sizeof size, "%g", r.size);
        if (!out.empty()) out += " | ";
        out += "[" + r.text + "]" + (r.bold ? "b" : "") + (r.italic ? "i" : "") + " " + colour + " " + size;
        if (!r.font.empty()) out += " " + r.font;
    }
    return out;
}

TEST(RichText, ParsingTable) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Relative sizes work from the base of 40: +10 gives 50, 50% gives 20 and 1.5em gives 60. A
    // close tag ends its own kind even when tags overlap, so </b> leaves the italic running. Tags
    // with an unknown name or a bad value, and closes with nothing open, stay in the text as
    // typed. Tag names ignore case, while a font name keeps the case it was written in.
    const Case cases[] = {
        {"plain", "[plain] - 40"},
        {"a <b>bold</b> c", "[a ] - 40 | [bold]b - 40 | [ c] - 40"},
        {"<b>x<i>y</i>z</b>", "[x]b - 40 | [y]bi - 40 | [z]b - 40"},
        {"<b><i>x</b>y</i>", "[x]bi - 40 | [y]i - 40"},
        {"<color=red>r</color><color=#00FF00>g</color><color=#0000FF80>b</color>",
         "[r] #FF0000FF 40 | [g] #00FF00FF 40 | [b] #0000FF80 40"},
        {"<color=\"orange\">o</color>", "[o] #FFA500FF 40"},
        {"<color=red>a<color=blue>b</color>c</color>", "[a] #FF0000FF 40 | [b] #0000FFFF 40 | [c] #FF0000FF 40"},
        {"<size=60>big</size><size=+10>p</size><size=-10>m</size><size=50%>h</size><size=1.5em>e</size>",
         "[big] - 60 | [p] - 50 | [m] - 30 | [h] - 20 | [e] - 60"},
        {"<font=\"Roboto-Bold SDF\">Mario</font>", "[Mario] - 40 Roboto-Bold SDF"},
        {"<FONT=\"ROBOTO-BOLD SDF\">MARIO</FONT>", "[MARIO] - 40 ROBOTO-BOLD SDF"},
        {"<B>up</B>", "[up]b - 40"},
        {"<b>never closed", "[never closed]b - 40"},
        {"</b>stray close", "[</b>stray close] - 40"},
        {"<blink>x</blink>", "[<blink>x</blink>] - 40"},
        {"<color=notacolour>x</color>", "[<color=notacolour>x</color>] - 40"},
        {"<size=big>x</size>", "[<size=big>x</size>] - 40"},
        {"<color=#12345>x</color>", "[<color=#12345>x</color>] - 40"},
        {"1 < 2 and <b", "[1 < 2 and <b] - 40"},
        {"a <<b>c</b>", "[a <] - 40 | [c]b - 40"},
        {"<b=1>x</b>", "[<b=1>x</b>] - 40"},
        {"line<br>next", "[line\nnext] - 40"},
        {"<noparse><b>x</b></noparse>", "[<b>x</b>] - 40"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.input, {40})), c.expected) << c.input;
}

TEST(RichText, EscapeShowsBackendTextLiterally) {
    const char* inputs[] = {"<color=red>x", "Mario </noparse><b>hack</b>", "</NOPARSE>", "plain"};
    for (const char* in : inputs) {
        // Escaped text may come back in several runs, so they are joined before the comparison and
        // each one is checked for leaked styling.
        const auto runs = ParseRichText(EscapeRichText(in), {40});
        std::string text;
        for (const TextRun& r : runs) {
            text += r.text;
            EXPECT_FALSE(r.bold || r.hasColor) << in;
        }
        EXPECT_EQ(text, in);
    }
    // The hub upper-cases whole labels, markup included; escaping survives that.
    std::string upper = EscapeRichText("<b>x");
    // std::toupper is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes; hence the cast.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Describe(ParseRichText(upper, {40})), "[<B>X] - 40");
}

TEST(RichText, IndentAndMarginsShapeLines) {
    const auto runs = ParseRichText("<margin-left=0.5em>•<indent=1em>uno</indent>\n•<indent=1em>due</indent>\n</margin>", {20});
    ASSERT_FALSE(runs.empty());
    // Here em is the font size of 20, so the margin of 0.5em is 10 and the indent of 1em is 20.
    EXPECT_FLOAT_EQ(runs[0].marginLeft, 10);
    const TextLayout l = LayOutText(runs, {});
    // The newline after "due" opens a third, empty line.
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_FLOAT_EQ(l.lines[0].marginLeft, 10);
    ASSERT_EQ(l.lines[0].pieces.size(), 2u);
    // The bullet is only 10 wide, so the 20 comes from the indent and not from where the bullet
    // ends. The line's margin is kept apart from x.
    EXPECT_FLOAT_EQ(l.lines[0].pieces[1].x, 20) << "text after the bullet starts at the indent";
    EXPECT_FLOAT_EQ(l.lines[1].top, 24);
}

TEST(TextMetricsFallback, DeterministicSizes) {
    FallbackTextMeasurer m;
    EXPECT_FLOAT_EQ(m.Width("abcd", {"", 40}), 80);
    // The accented letter takes two bytes in UTF-8; counting bytes would give 120.
    EXPECT_FLOAT_EQ(m.Width("città", {"", 40}), 100) << "counts characters, not bytes";
    EXPECT_FLOAT_EQ(m.LineHeight({"", 40}), 48);
    const TextLayout l = LayOutText(ParseRichText("ab\n<size=80>c</size>", {40}), {});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[1].height, 96) << "a line is as tall as its largest size";
    EXPECT_FLOAT_EQ(l.height, 48 + 96);
    TextLayoutOptions tight;
    tight.lineSpacing = -35;
    // Line spacing is added to the line height in pixels, may be negative, and counts even for a
    // single line.
    EXPECT_FLOAT_EQ(LayOutText(ParseRichText("a", {100}), tight).height, 120 - 35);
    TextLayoutOptions narrow;
    narrow.maxWidth = 20;
    // Each character is 5 wide, so 4 fit into 20 and the ten letters break as 4 + 4 + 2.
    EXPECT_EQ(LayOutText(ParseRichText("abcdefghij", {10}), narrow).lines.size(), 3u)
        << "a word longer than the width is split";
}

TEST(TextComponent, BestFitPicksTheLargestSizeThatFits) {
    Canvas* canvas = MakeCanvasScene();
    GameObject* o = MakeUi(*canvas->scene(), "t", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
    auto* text = o->AddComponent<Text>();
    text->bestFit = true;
    text->fontSizeMin = 10;
    text->fontSizeMax = 80;
    // Without wrapping the whole text has to fit on one line, so either the width or the height
    // can be the limit.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->SetText("abcdef");  // 6 chars: width 3 × size ≤ 300 and 1.2 × size ≤ 60
    // The width would allow 100 but the height only 60 / 1.2 = 50. For the 20 letters below, the
    // width is the tighter limit.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 50);
    text->SetText("abcdefghijklmnopqrst");  // 20 chars: 10 × size ≤ 300
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 30);
    text->SetText(std::string(200, 'x'));
    // 200 letters would need size 3 to fit, so the minimum wins and the text overflows.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 10) << "never below the minimum";
    text->bestFit = false;
    // The test never sets the plain font size, so 36 is the component's default, used once best
    // fit is off.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 36);
    text->richText = false;
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->PlainText(), "<b>x</b>");
}

// A measurer installed by the renderer replaces the fallback everywhere.
class WideMeasurer : public TextMeasurer {
public:
    // A full font size per byte is twice the fallback width, so "ab" at size 10 measures 20 here
    // and 10 there, which shows which measurer was asked.
    float Width(std::string_view s, const TextStyle& st) const override { return s.size() * st.size; }
    float LineHeight(const TextStyle& st) const override { return st.size * 2; }
};

TEST(TextMetricsFallback, InstalledMeasurerIsUsed) {
    SetTextMeasurer(std::make_shared<WideMeasurer>());
    EXPECT_FLOAT_EQ(LayOutText(ParseRichText("ab", {10}), {}).width, 20);
    // Null brings the fallback back. Skipping this would upset the expected sizes of tests that
    // run later in the same process.
    SetTextMeasurer(nullptr);
    EXPECT_FLOAT_EQ(LayOutText(ParseRichText("ab", {10}), {}).width, 10);
}
}  // namespace

TEST(RichText, MarginClosesTheSideMarginsItIsPairedWith) {
    // The generic close tag has to end whichever side margin is open: the left one after "a" and
    // the right one after "c". At size 20 these are 10 and 20 wide.
    const auto runs = ParseRichText("<margin-left=0.5em>a</margin>b<margin-right=1em>c</margin>d", {20});
    std::string plain;
    for (const auto& r : runs) plain += r.text;
    EXPECT_EQ(plain, "abcd") << "no literal </margin> is left";
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FLOAT_EQ(runs[0].marginLeft, 10);
    EXPECT_FLOAT_EQ(runs[1].marginLeft, 0);
    EXPECT_FLOAT_EQ(runs[2].marginRight, 20);
    EXPECT_FLOAT_EQ(runs[3].marginRight, 0);
}

