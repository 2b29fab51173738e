/*
 * Turns UTF-8 strings into coverage masks with FreeType and paints them onto a canvas. Font paths
 * are stored once for the process, while each thread opens its own faces from them when first
 * needed, so SetFontFiles has to run before a thread draws. DrawText decodes the string, then
 * measures and wraps it at falling sizes until it fits, renders a single mask and paints shadow,
 * outline and fill from it. TextMask takes the same route for one unwrapped line. Pixel size is
 * state on the cached face, so both set it before they measure, and rendering relies on that same
 * size.
 */
#include "tools/assetgen/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Indexed by the numeric value of Face, in the order SetFontFiles fills it: regular, bold,
// display. Guarded by gFilesMutex.
std::string gFiles[3];
std::mutex gFilesMutex;

// One FreeType library and three faces per thread, closed when the thread ends.
struct ThreadFonts {
    FT_Library lib = nullptr;
    FT_Face faces[3] = {nullptr, nullptr, nullptr};
    ThreadFonts() {
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    }
    ~ThreadFonts() {
        // Faces belong to the library, so they are closed before it goes.
        for (auto f : faces)
            if (f) FT_Done_Face(f);
        FT_Done_FreeType(lib);
    }
    // Opens a face on first use and keeps it for the life of the thread. A path set after that
    // does not reach a face already open here.
    FT_Face Get(Face which) {
        int i = static_cast<int>(which);
        if (!faces[i]) {
            std::string file;
            {
                // Copy the path under the lock so the slower file opening happens outside it.
                std::lock_guard lock(gFilesMutex);
                file = gFiles[i];
            }
            if (FT_New_Face(lib, file.c_str(), 0, &faces[i]) != 0)
                throw std::runtime_error("cannot open font " + file);
        }
        return faces[i];
    }
};

FT_Face FaceFor(Face f) {
    thread_local ThreadFonts fonts;
    return fonts.Get(f);
}

// Expects valid UTF-8. The lead byte gives the count of continuation bytes, and each of those adds
// six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives U+00E9. A sequence cut off by the end of
// the string yields the bits read so far.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0)
            cp = c & 0x07, extra = 3;
        else if (c >= 0xE0)
            cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0)
            cp = c & 0x1F, extra = 1;
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

struct Line {
    std::u32string text;
    float width = 0;
};

// Width in pixels at the face's current size; FreeType reports 1/64 pixel units. Kerning and
// unhinted advances are summed as in RenderLines, so a change to spacing must be made in both or
// lines drift off centre.
float Advance(FT_Face face, const std::u32string& text) {
    float pen = 0;
    FT_UInt prev = 0;
    for (char32_t cp : text) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_UNFITTED, &k);
            pen += k.x / 64.0f;
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING) == 0) pen += face->glyph->advance.x / 64.0f;
        prev = gi;
    }
    return pen;
}

// Renders lines centred on one another into a mask; the mask's box spans ascender to descender.
Mask RenderLines(FT_Face face, const std::vector<Line>& lines, float lineHeight, float ascender,
                 float descender, int pad) {
    float maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, l.width);
    // The extra 2 leaves one pixel each side beyond pad, matching the pad + 1 origin below. A
    // widest line of 100.3 with pad 2 gives 101 + 4 + 2 = 107.
    int w = static_cast<int>(std::ceil(maxW)) + pad * 2 + 2;
    // Needs at least one line, as size() - 1 is unsigned. The descender is negative below the
    // baseline, so subtracting it adds height.
    int h = static_cast<int>(std::ceil(lineHeight * (lines.size() - 1) + ascender - descender)) + pad * 2 + 2;
    Mask m{w, h, std::vector<float>(static_cast<size_t>(w) * h, 0.0f)};
    for (size_t li = 0; li < lines.size(); ++li) {
        float pen = pad + 1 + (maxW - lines[li].width) / 2;
        float baseline = pad + 1 + ascender + lineHeight * li;
        FT_UInt prev = 0;
        for (char32_t cp : lines[li].text) {
            FT_UInt gi = FT_Get_Char_Index(face, cp);
            if (prev && gi && FT_HAS_KERNING(face)) {
                FT_Vector k;
                FT_Get_Kerning(face, prev, gi, FT_KERNING_UNFITTED, &k);
                pen += k.x / 64.0f;
            }
            prev = gi;
            if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING) != 0) continue;
            // Place the outline at the fractional pen position so spacing stays even.
            float frac = pen - std::floor(pen);
            // Only the fraction goes into the outline; the whole pixels go into gx. A pen at 10.25
            // shifts the outline by 16/64 and places the bitmap from column 10.
            FT_Outline_Translate(&face->glyph->outline, static_cast<FT_Pos>(std::lround(frac * 64)), 0);
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            int gx = static_cast<int>(std::floor(pen)) + face->glyph->bitmap_left;
            int gy = static_cast<int>(std::lround(baseline)) - face->glyph->bitmap_top;
            for (unsigned y = 0; y < bm.rows; ++y) {
                for (unsigned x = 0; x < bm.width; ++x) {
                    int tx = gx + static_cast<int>(x), ty = gy + static_cast<int>(y);
                    if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                    float v = bm.buffer[y * bm.pitch + x] / 255.0f;
                    float& d = m.a[static_cast<size_t>(ty) * w + tx];
                    // Neighbouring glyph boxes can overlap, so keep the stronger coverage instead
                    // of overwriting or summing it.
                    d = std::max(d, v);
                }
            }
            pen += face->glyph->advance.x / 64.0f;
        }
    }
    return m;
}

// Splits words over at most n lines so that the longest line is as short as possible.
std::vector<Line> Wrap(FT_Face face, const std::u32string& text, int n, float maxWidth) {
    std::vector<std::u32string> words;
    std::u32string cur;
    for (char32_t c : text) {
        if (c == U' ') {
            if (!cur.empty()) words.push_back(cur), cur.clear();
        } else if (c == U'\n') {
            if (!cur.empty()) words.push_back(cur), cur.clear();
            // A break becomes a word of its own, so it can be found after splitting.
            words.push_back(U"\n");
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) words.push_back(cur);
    auto join = [](const std::vector<std::u32string>& w, size_t a, size_t b) {
        std::u32string s;
        for (size_t i = a; i < b; ++i) {
            if (w[i] == U"\n") continue;
            if (!s.empty()) s.push_back(U' ');
            s += w[i];
        }
        return s;
    };
    // An explicit line break wins over the balancing.
    auto nl = std::find(words.begin(), words.end(), U"\n");
    // The first break splits the text whatever n and maxWidth are; join skips later ones, so two
    // lines is the most returned.
    if (nl != words.end()) {
        size_t k = nl - words.begin();
        std::vector<Line> out{{join(words, 0, k)}, {join(words, k + 1, words.size())}};
        for (auto& l : out) l.width = Advance(face, l.text);
        return out;
    }
    std::vector<Line> best{{join(words, 0, words.size())}};
    best[0].width = Advance(face, best[0].text);
    // One line whenever it fits; otherwise the most balanced split.
    if (n < 2 || words.size() < 2 || best[0].width <= maxWidth) return best;
    // Try each gap between words and keep the split with the smallest longer line. Words 50, 30
    // and 40 wide with 10 wide spaces give 80 for k = 1 and 90 for k = 2, so the first stays. Ties
    // keep the earlier result.
    for (size_t k = 1; k < words.size(); ++k) {
        std::vector<Line> two{{join(words, 0, k)}, {join(words, k, words.size())}};
        for (auto& l : two) l.width = Advance(face, l.text);
        float worst = std::max(two[0].width, two[1].width);
        float bestWorst = 0;
        for (auto& l : best) bestWorst = std::max(bestWorst, l.width);
        if (worst < bestWorst) best = two;
    }
    return best;
}

}  // namespace

void SetFontFiles(const std::string& regular, const std::string& bold, const std::string& display) {
    std::lock_guard lock(gFilesMutex);
    gFiles[0] = regular, gFiles[1] = bold, gFiles[2] = display;
}

Mask TextMask(const std::string& text, Face which, float size) {
    FT_Face face = FaceFor(which);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(4.0f, std::round(size))));
    float asc = face->size->metrics.ascender / 64.0f, desc = face->size->metrics.descender / 64.0f;
    Line l{Decode(text)};
    l.width = Advance(face, l.text);
    return RenderLines(face, {l}, asc - desc, asc, desc, 0);
}

float DrawText(Canvas& c, const std::string& text, float cx, float cy, float maxWidth, float maxHeight,
               const TextStyle& st) {
    // Returns before any face is opened, so empty text needs no font.
    if (text.empty()) return 0;
    FT_Face face = FaceFor(st.face);
    std::u32string u = Decode(text);
    float size = st.size;
    std::vector<Line> lines;
    float asc = 0, desc = 0, lineH = 0;
    // Shrink until the wrapped text fits; each step re-wraps at the new size.
    for (int attempt = 0; attempt < 12; ++attempt) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(4.0f, std::round(size))));
        asc = face->size->metrics.ascender / 64.0f;
        desc = face->size->metrics.descender / 64.0f;
        lineH = (asc - desc) * 0.92f;
        lines = Wrap(face, u, st.maxLines, maxWidth);
        float w = 0;
        for (auto& l : lines) w = std::max(w, l.width);
        float h = lineH * (lines.size() - 1) + (asc - desc);
        // The tighter of the two ratios decides: 200 wide in 150 gives k = 0.75, taking size 40 to
        // 30. One step at most halves the size, since re-wrapping may already make the smaller
        // text fit.
        float k = std::min(maxWidth / std::max(w, 1.0f), maxHeight / std::max(h, 1.0f));
        if (k >= 1) break;
        size = std::max(4.0f, std::floor(size * std::max(k, 0.5f)));
    }
    // Room for the outline to grow around the glyphs without being cut at the mask edge.
    int pad = static_cast<int>(std::ceil(st.outline)) + 2;
    Mask m = RenderLines(face, lines, lineH, asc, desc, pad);
    // Centre on the band from the first line's cap height to the last baseline, so that labels
    // sit visually centred whatever the face's ascender and descender are.
    float capTop = pad + 1 + asc - size * 0.71f;
    float lastBaseline = pad + 1 + asc + lineH * (lines.size() - 1);
    int ox = static_cast<int>(std::lround(cx - m.width / 2.0f));
    // With pad 2, ascender 30, size 30 and one line, the band runs from 11.7 to 33, so its middle,
    // 22.35, lands on cy.
    int oy = static_cast<int>(std::lround(cy - (capTop + lastBaseline) / 2));
    if (st.shadow > 0) {
        // Blur a separate mask, because m must stay sharp for the outline and fill. The shadow
        // starts from the outlined shape when there is an outline.
        Mask s = st.outline > 0 ? DilateMask(m, static_cast<int>(std::lround(st.outline))) : m;
        BlurMask(s, st.shadow);
        int so = static_cast<int>(std::lround(st.shadow));
        c.PaintMask(s, ox, oy + so, st.shadowColor);
    }
    if (st.outline > 0)
        c.PaintMask(DilateMask(m, static_cast<int>(std::lround(st.outline))), ox, oy, st.outlineColor);
    // The fill goes last, covering the inner part of the dilated outline.
    c.PaintMask(m, ox, oy, st.color);
    return size;
}

}  // namespace assetgen
