// Rich-text parsing and text layout on the real Roboto faces (no GL: layout only).
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/UiBatch.h"

using namespace giostra::render;

// Known tags split the text and disappear from it, even when never closed. Unknown or malformed
// tags, stray closing tags and a lone "<" stay in the text as written and do not start a run.
TEST(RichText, TagsBecomeRuns) {
    TextRun base;
    base.size = 30;
    base.color = {0, 0, 0, 1};
    struct Case {
        const char* input;
        std::vector<std::string> texts;
    } cases[] = {
        {"plain", {"plain"}},
        {"a <b>bold</b> word", {"a ", "bold", " word"}},
        {"<color=#FF0000>red</color><color=green>g</color>", {"red", "g"}},
        {"<size=60>big <size=50%>half</size></size>", {"big ", "half"}},
        {"<font=\"Mono\">m</font>", {"m"}},
        {"1 < 2 and <unknown>tags</unknown>", {"1 < 2 and <unknown>tags</unknown>"}},
        {"</b>stray close", {"</b>stray close"}},
        {"<color=#12345>bad hex</color>", {"<color=#12345>bad hex</color>"}},
        {"<b>unclosed", {"unclosed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto runs = ParseRichText(c.input, base);
        // The count must stop the test when it is wrong, since the loop uses the run's index to
        // read the expected texts.
        ASSERT_EQ(runs.size(), c.texts.size());
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].text, c.texts[i]);
    }
    // Styles nest: each closing tag brings back what was in force before its opening tag. The runs
    // are "a ", "b ", "c", "d ", "e" and "f".
    auto runs = ParseRichText(
        "a <b>b <color=#00FF0080>c</color></b><size=60>d <size=50%>e</size></size><font='X'>f</font>", base);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[2].bold);
    // The optional last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_EQ(runs[2].color, Color(0, 1, 0, 128.0f / 255));
    EXPECT_FLOAT_EQ(runs[3].size, 60);
    // A percentage is taken of the enclosing size, not of the base: half of 60 is 30, where half
    // of the base would be 15.
    EXPECT_FLOAT_EQ(runs[4].size, 30);
    EXPECT_EQ(runs[5].font, "X");
    EXPECT_EQ(runs[5].color, base.color);
}

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        Status s = fonts.AddRoboto();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test lays
        // out text without its faces.
        ASSERT_TRUE(s) << s.Error() << " (fonts-roboto is in scripts/packages.d)";
    }
    // Parses and lays out in one go. The size is that of untagged text, and a size tag in the
    // string overrides it.
    TextLayout Lay(const std::string& rich, TextSettings s, float size = 40) {
        TextRun base;
        base.size = size;
        return fonts.Layout(ParseRichText(rich, base), s);
    }
    FontLibrary fonts;
};

TEST_F(TextLayoutTest, WrapsWordsInsideTheWidth) {
    TextSettings s;
    s.rect = {100, 100, 300, 400};
    TextLayout l = Lay("La giostra dei giochi premia chi gioca ogni giorno con la sua squadra", s);
    ASSERT_GT(l.lines.size(), 2u);
    EXPECT_TRUE(l.fits);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 300.001f);
    for (const GlyphQuad& g : l.glyphs) {
        // Glyph rectangles get one unit of slack on either side because ink may reach a little
        // past the advance widths that make up the line width.
        EXPECT_GE(g.rect.x, 99);
        EXPECT_LE(g.rect.XMax(), 401);
    }
    // Baselines go down by the line height; the first line's top is at the rectangle's top.
    float gap = l.lines[0].baseline - l.lines[1].baseline;
    EXPECT_NEAR(gap, 40 * 1.172f, 1.0f);  // Roboto's line height is about 1.17 em
    // The y axis points up, so the rectangle's top is 100 + 400 = 500 and the first baseline must
    // lie less than one font size below it.
    EXPECT_LT(l.lines[0].baseline, 500);
    EXPECT_GT(l.lines[0].baseline, 500 - 40);

    s.lineSpacing = 1.5f;
    TextLayout spaced = Lay("La giostra dei giochi premia chi gioca ogni giorno con la sua squadra", s);
    // Spacing multiplies the distance between baselines: about 46.9 becomes about 70.3.
    EXPECT_NEAR(spaced.lines[0].baseline - spaced.lines[1].baseline, gap * 1.5f, 0.01f);

    s.wrap = false;
    TextLayout one = Lay("La giostra dei giochi premia chi gioca ogni giorno", s);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_FALSE(one.fits);  // wider than the rectangle
    // Explicit line breaks still count with wrapping off, and the empty line between them keeps
    // its place with no glyphs.
    TextLayout breaks = Lay("uno\n\ntre", s);
    EXPECT_EQ(breaks.lines.size(), 3u);
    EXPECT_EQ(breaks.lines[1].glyphCount, 0);
}

TEST_F(TextLayoutTest, AlignsHorizontallyAndVertically) {
    TextSettings s;
    s.rect = {0, 0, 600, 300};
    s.horizontal = HorizontalAlign::Left;
    s.vertical = VerticalAlign::Top;
    TextLayout left = Lay("Gioca", s);
    float w = left.lines[0].width;
    // Guards the arithmetic below: an empty layout would have no first glyph to compare.
    ASSERT_GT(w, 50);
    // Shifts are relative to the top-left layout, which cancels the glyph's own offset from the
    // pen. A width of 100 would give 250 when centred and 500 at the right. Vertical shifts are
    // negative because y points up.
    const struct {
        HorizontalAlign h;
        VerticalAlign v;
        float dx;
        float dy;  // baseline shift from the top-left layout
    } cases[] = {
        {HorizontalAlign::Center, VerticalAlign::Top, (600 - w) / 2, 0},
        {HorizontalAlign::Right, VerticalAlign::Top, 600 - w, 0},
        {HorizontalAlign::Left, VerticalAlign::Middle, 0, -(300 - left.height) / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 600 - w, -(300 - left.height)},
    };
    for (const auto& c : cases) {
        s.horizontal = c.h;
        s.vertical = c.v;
        TextLayout l = Lay("Gioca", s);
        ASSERT_EQ(l.glyphs.size(), left.glyphs.size());
        EXPECT_NEAR(l.glyphs[0].rect.x - left.glyphs[0].rect.x, c.dx, 1e-3f);
        EXPECT_NEAR(l.lines[0].baseline - left.lines[0].baseline, c.dy, 1e-3f);
    }
}

TEST_F(TextLayoutTest, StylesChangeFaceSizeAndColour) {
    TextSettings s;
    // A wide rectangle without wrapping keeps each text on one line, so widths can be compared
    // directly.
    s.rect = {0, 0, 2000, 500};
    s.wrap = false;
    TextLayout regular = Lay("Squadra", s), bold = Lay("<b>Squadra</b>", s),
               big = Lay("<size=80>Squadra</size>", s);
    // The bold face has heavier strokes: its glyphs carry more ink in the atlas.
    auto ink = [&](const GlyphQuad& g) {
        const PixelBuffer& page = fonts.Pages()[size_t(g.page)];
        // Texture coordinates count from the bottom and pixel rows from the top, so the cell's
        // first row comes from its upper edge: on a 1024 page, a YMax of 0.75 is row 256.
        int x0 = int(g.uv.x * page.width), y0 = int((1 - g.uv.YMax()) * page.height);
        long sum = 0;
        for (int y = y0; y < y0 + int(g.uv.height * page.height); ++y)
            for (int x = x0; x < x0 + int(g.uv.width * page.width); ++x) sum += page.At(x, y)[3];
        return sum;
    };
    ASSERT_EQ(bold.glyphs.size(), regular.glyphs.size());
    EXPECT_GT(ink(bold.glyphs[0]), ink(regular.glyphs[0]) * 1.2);
    // The tag's 80 is twice the default 40. The 3 % leaves room for advances that do not scale
    // exactly.
    EXPECT_NEAR(big.lines[0].width, regular.lines[0].width * 2, regular.lines[0].width * 0.03f);
    TextLayout colored = Lay("a<color=#FF0000>b</color>", s);
    ASSERT_EQ(colored.glyphs.size(), 2u);
    EXPECT_EQ(colored.glyphs[1].color, Color(1, 0, 0, 1));
    // Accented Italian letters are real glyphs, and an unknown font falls back to the default.
    TextLayout accents = Lay("perché è così", s);
    // The letters number 6 + 1 + 4; the two spaces make no quads.
    EXPECT_EQ(accents.glyphs.size(), 11u);
    TextLayout fallback = Lay("<font=\"Nessuno\">Squadra</font>", s);
    EXPECT_FLOAT_EQ(fallback.lines[0].width, regular.lines[0].width);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s;
    s.rect = {0, 0, 400, 120};
    s.bestFit = true;
    s.bestFitMinSize = 10;
    s.bestFitMaxSize = 90;
    const char* text = "Hai vinto tanti punti per la squadra";
    TextLayout l = Lay(text, s, 40);
    EXPECT_TRUE(l.fits);
    EXPECT_LE(l.height, 120.001f);
    // The layout reports its choice as a factor on the size it was given: 1.5 would mean 60 here.
    float chosen = 40 * l.scale;
    EXPECT_GE(chosen, 10);
    EXPECT_LE(chosen, 90);
    // One size up no longer fits.
    TextSettings bigger = s;
    bigger.bestFit = false;
    // With best fit off, the size is used as it stands, which checks the search independently. The
    // chosen size must fit, and one unit more must not, so the search has to end within one unit
    // of the limit.
    EXPECT_FALSE(Lay(text, bigger, chosen + 1).fits);
    EXPECT_TRUE(Lay(text, bigger, chosen).fits);
    // Short text grows to the maximum.
    s.rect = {0, 0, 1000, 1000};
    // The limit of 90 stops the growth although the rectangle has room for more; the factor is
    // then 2.25.
    EXPECT_FLOAT_EQ(Lay("Ok", s, 40).scale * 40, 90);
}

TEST_F(TextLayoutTest, GlyphsLandInTheAtlasAndBecomeTextures) {
    // Declared before the font library, which holds a pointer to it, so it is destroyed after the
    // library.
    NullRenderer renderer;
    FontLibrary withTextures(&renderer);
    ASSERT_TRUE(withTextures.AddRoboto());
    TextSettings s;
    s.rect = {0, 0, 500, 100};
    TextRun run;
    run.text = "Ciao";
    TextLayout l = withTextures.Layout({run}, s);
    ASSERT_EQ(l.glyphs.size(), 4u);
    UiBatch batch;
    batch.AddText(l, withTextures);
    // The four glyphs share one atlas page and so one texture, which lets them go into a single
    // command.
    ASSERT_EQ(batch.Commands().size(), 1u);
    EXPECT_TRUE(batch.Commands()[0].texture);
    EXPECT_EQ(renderer.TextureSize(batch.Commands()[0].texture), glm::ivec2(1024, 1024));
    // The glyph's atlas cell holds coverage: some of its pixels are opaque.
    const PixelBuffer& page = withTextures.Pages()[0];
    const GlyphQuad& g = l.glyphs[0];
    // The same flip from texture coordinates to pixel rows as in the ink count above. The 1024
    // relies on the page size just checked.
    int x0 = int(g.uv.x * 1024), y0 = int((1 - g.uv.YMax()) * 1024);
    int opaque = 0;
    for (int y = y0; y < y0 + int(g.uv.height * 1024); ++y)
        for (int x = x0; x < x0 + int(g.uv.width * 1024); ++x) opaque += page.At(x, y)[3] > 200;
    EXPECT_GT(opaque, 10);
}
