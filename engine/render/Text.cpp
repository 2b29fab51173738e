/*
 * Turns marked-up text into positioned, textured glyph quads. ParseRichText splits a string into
 * styled runs; Layout decodes them, measures characters through the glyph cache, breaks lines and
 * places quads in the rectangle. A glyph is rasterised the first time a layout asks for it and
 * packed into a CPU atlas page, which is marked dirty. Flush then hands dirty pages to the
 * renderer, so it has to run after Layout and before PageTexture is used for drawing. Without a
 * registered family, Layout returns an empty result.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/Log.h"
#include "engine/render/Renderer.h"

namespace giostra::render {

// ---------------------------------------------------------------- rich text

namespace {

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so a six-digit colour is opaque: "#ff8000" gives 255, 128, 0, 255
    // before the division.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            byte = byte * 16 + unsigned(d);
        }
        v[i] = byte;
    }
    // Written only once every digit has parsed, so a failed call leaves the caller's colour as it
    // was.
    out = Color(v[0], v[1], v[2], v[3]) / 255.0f;
    return true;
}

bool ParseColorValue(std::string_view value, Color& out) {
    if (ParseHexColor(value, out)) return true;
    // The transparent comparator lets find take the string_view without building a std::string.
    // Names match in lower case only.
    static const std::map<std::string, const char*, std::less<>> named = {
        {"black", "#000000"},   {"blue", "#0000ff"},   {"cyan", "#00ffff"},   {"aqua", "#00ffff"},
        {"green", "#008000"},   {"grey", "#808080"},   {"gray", "#808080"},   {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#ff0000"},
        {"white", "#ffffff"},   {"yellow", "#ffff00"},
    };
    auto it = named.find(value);
    return it != named.end() && ParseHexColor(it->second, out);
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    // Each attribute has its own stack, seeded with the base style so back() is valid throughout.
    // Separate stacks also let tags overlap: in "<b>x<i>y</b>z</i>" the z is italic but no longer
    // bold.
    std::vector<bool> bold{base.bold}, italic{base.italic};
    std::vector<Color> color{base.color};
    std::vector<float> size{base.size};
    std::vector<std::string> font{base.font};
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r;
        r.text = std::move(pending);
        r.bold = bold.back();
        r.italic = italic.back();
        r.color = color.back();
        r.size = size.back();
        r.font = font.back();
        runs.push_back(std::move(r));
        // A moved-from string has an unspecified value, so it is emptied explicitly before more
        // text is collected.
        pending.clear();
    };

    // Applies one tag; false when it is not a tag we know (then it is shown as typed).
    auto apply = [&](std::string_view tag) -> bool {
        bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        auto eq = tag.find('=');
        std::string_view name = tag.substr(0, eq),
                         value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
        auto pop = [&](auto& stack) {
            if (stack.size() < 2) return false;  // closing what was never opened
            // Text collected so far belongs to the style being closed, so it has to become a run
            // before the stack changes. The opening tags flush before pushing for the same reason.
            flush();
            stack.pop_back();
            return true;
        };
        if (closing) {
            if (!value.empty()) return false;
            if (name == "b") return pop(bold);
            if (name == "i") return pop(italic);
            if (name == "color") return pop(color);
            if (name == "size") return pop(size);
            if (name == "font") return pop(font);
            return false;
        }
        if ((name == "b" || name == "i") && eq == std::string_view::npos) {
            flush();
            (name == "b" ? bold : italic).push_back(true);
            return true;
        }
        if (name == "color") {
            Color c;
            if (!ParseColorValue(Unquote(value), c)) return false;
            flush();
            color.push_back(c);
            return true;
        }
        if (name == "size") {
            // strtof needs a terminated string, which a view into the middle of the text does not
            // provide, hence the copy.
            std::string v(Unquote(value));
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.pop_back();
            char* end = nullptr;
            float n = std::strtof(v.c_str(), &end);
            // The end pointer must reach the end of the string, so "12px" is refused, as is a bare
            // "%". Writing the test as !(n > 0) refuses NaN along with zero and negatives. Refusal
            // comes before flush, so a rejected tag does not split the run.
            if (v.empty() || end != v.c_str() + v.size() || !(n > 0)) return false;
            flush();
            // Percentages apply to the enclosing size, not the base: with a base of 32,
            // "<size=50%>" gives 16 and a second one nested inside it gives 8.
            size.push_back(percent ? size.back() * n / 100 : n);
            return true;
        }
        if (name == "font") {
            std::string_view f = Unquote(value);
            if (f.empty()) return false;
            flush();
            font.emplace_back(f);
            return true;
        }
        return false;
    };

    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // When the tag is refused, only the '<' is taken as text and scanning resumes right
            // after it. In "a < <b>x</b>" the first '<' pairs with the '>' of "<b>" and fails, yet
            // "<b>" is still recognised when the scan reaches it.
            if (close != std::string_view::npos && apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending += text[i++];
    }
    flush();
    return runs;
}

// ---------------------------------------------------------------- faces and atlas

namespace {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // For a multi-byte sequence the last index, i + extra, must lie inside the string; a
        // truncated sequence yields U+FFFD. For ASCII the added 1 makes the bounds test false.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one,
        // two or three continuation bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence advances by a single byte, so a valid character that starts inside it
        // is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;  // keeps bilinear filtering from picking up a neighbour

// Placement and size of one rasterised glyph. left and top run from the pen position on the
// baseline to the bitmap's left and top edges, with top positive upwards.
struct Glyph {
    float advance = 0;  // raster pixels
    int left = 0, top = 0, width = 0, height = 0;
    int page = -1;  // -1: nothing to draw (space)
    int atlasX = 0, atlasY = 0;
};

struct Face {
    FT_Face face = nullptr;
    // Map nodes do not move on insertion, so a reference returned by GetGlyph survives later
    // additions.
    std::map<std::pair<int, unsigned>, Glyph> glyphs;  // (pixel size, glyph index)
};

// Indices into Impl::faces; bold equals regular when the family has no bold file.
struct Family {
    int regular = -1, bold = -1;
};

}  // namespace

struct FontLibrary::Impl {
    Renderer* renderer = nullptr;
    FT_Library ft = nullptr;
    std::vector<Face> faces;
    std::unordered_map<std::string, Family> families;
    std::vector<PixelBuffer> pages;
    std::vector<TextureHandle> pageTextures;
    std::vector<bool> pageDirty;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // packing cursor in the last page

    ~Impl() {
        // Faces go before the library, because FT_Done_FreeType destroys the faces that remain and
        // their pointers would then dangle. The renderer is called below as well, so it must
        // outlive this object.
        for (Face& f : faces) FT_Done_Face(f.face);
        if (ft) FT_Done_FreeType(ft);
        if (renderer) {
            for (TextureHandle t : pageTextures) renderer->DestroyTexture(t);
        }
    }

    Result<int> LoadFace(const std::string& path) {
        if (!ft && FT_Init_FreeType(&ft) != 0) return Result<int>::Fail("FreeType did not start");
        FT_Face face = nullptr;
        if (FT_New_Face(ft, path.c_str(), 0, &face) != 0)
            return Result<int>::Fail("cannot open font " + path);
        faces.push_back({face, {}});
        return int(faces.size() - 1);
    }

    // Finds room for a w × h bitmap, opening a new page when the last is full.
    std::tuple<int, int, int> Place(int w, int h) {
        // Shelf packing: bitmaps go left to right, and a full row starts a new shelf below the
        // tallest bitmap of the last. A 10 × 12 glyph on a fresh page lands at (2, 2), moves the
        // cursor to x = 14, and puts the next shelf at y = 16.
        if (pages.empty() || shelfX + w + kPadding > kPageSize) {
            shelfX = kPadding;
            shelfY += shelfHeight;
            shelfHeight = 0;
        }
        // Checked after the shelf step, since moving down may be what runs off the page. The three
        // page vectors grow together and share indices. Earlier pages are not revisited, and the
        // caller must ensure that the bitmap fits an empty page.
        if (pages.empty() || shelfY + h + kPadding > kPageSize) {
            pages.push_back(MakePixels(kPageSize, kPageSize, {1, 1, 1, 0}));
            pageTextures.emplace_back();
            pageDirty.push_back(true);
            shelfX = shelfY = kPadding;
            shelfHeight = 0;
        }
        int x = shelfX, y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h + kPadding);
        return {int(pages.size() - 1), x, y};
    }

    const Glyph& GetGlyph(int faceIndex, int pixelSize, unsigned glyphIndex) {
        Face& f = faces[size_t(faceIndex)];
        auto key = std::make_pair(pixelSize, glyphIndex);
        auto it = f.glyphs.find(key);
        if (it != f.glyphs.end()) return it->second;
        // The default entry has no page and no advance. It is cached even if loading fails, so a
        // bad glyph is not tried again on every layout.
        Glyph g;
        FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize));
        if (FT_Load_Glyph(f.face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
            FT_GlyphSlot slot = f.face->glyph;
            // FreeType gives advances in 1/64 pixel, so 640 means 10 pixels.
            g.advance = float(slot->advance.x) / 64.0f;
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = int(bm.width);
            g.height = int(bm.rows);
            // A bitmap too large for a page keeps its advance but has page -1: it takes up room in
            // the line without being drawn.
            if (g.width > 0 && g.height > 0 && g.width + 2 * kPadding <= kPageSize &&
                g.height + 2 * kPadding <= kPageSize) {
                auto [page, x, y] = Place(g.width, g.height);
                g.page = page;
                g.atlasX = x;
                g.atlasY = y;
                PixelBuffer& px = pages[size_t(page)];
                for (int row = 0; row < g.height; ++row) {
                    // Rows are pitch bytes apart, which can differ from the width. Only alpha is
                    // written; the page's colour stays white, so filtering at a glyph's edge
                    // blends in no dark fringe.
                    const unsigned char* src = bm.buffer + row * bm.pitch;
                    for (int col = 0; col < g.width; ++col) px.At(x + col, y + row)[3] = src[col];
                }
                pageDirty[size_t(page)] = true;
            }
        }
        return f.glyphs.emplace(key, g).first->second;
    }
};

FontLibrary::FontLibrary(Renderer* renderer) : impl(std::make_unique<Impl>()) {
    impl->renderer = renderer;
}
FontLibrary::~FontLibrary() = default;

Status FontLibrary::AddFamily(const std::string& name, const std::string& regularPath,
                              const std::string& boldPath) {
    // Both files are loaded before the name is registered, so a failure leaves an existing family
    // of that name in place.
    auto regular = impl->LoadFace(regularPath);
    if (!regular) return Status::Fail(regular.Error());
    Family fam{*regular, *regular};
    if (!boldPath.empty()) {
        auto bold = impl->LoadFace(boldPath);
        if (!bold) return Status::Fail(bold.Error());
        fam.bold = *bold;
    }
    impl->families[name] = fam;
    return Ok();
}

std::string FontLibrary::DefaultRobotoDirectory() {
    if (const char* dir = std::getenv("GIOSTRA_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";
}

Status FontLibrary::AddRoboto(const std::string& directory) {
    return AddFamily("Roboto", directory + "/Roboto-Regular.ttf", directory + "/Roboto-Bold.ttf");
}

bool FontLibrary::HasFamily(const std::string& name) const {
    return impl->families.count(name) != 0;
}

void FontLibrary::Flush() {
    // Without a renderer the dirty flags stay set and the pages remain usable in CPU memory.
    if (!impl->renderer) return;
    for (size_t i = 0; i < impl->pages.size(); ++i) {
        if (!impl->pageDirty[i]) continue;
        if (!impl->pageTextures[i]) {
            impl->pageTextures[i] = impl->renderer->CreateTexture(impl->pages[i], {});
        } else {
            // Later changes go into the existing texture, so a handle obtained from PageTexture
            // stays the same as the page fills up.
            impl->renderer->UpdateTexture(impl->pageTextures[i], impl->pages[i]);
        }
        impl->pageDirty[i] = false;
    }
}

TextureHandle FontLibrary::PageTexture(int page) const {
    if (page < 0 || size_t(page) >= impl->pageTextures.size()) return {};
    return impl->pageTextures[size_t(page)];
}

const std::vector<PixelBuffer>& FontLibrary::Pages() const {
    return impl->pages;
}

// ---------------------------------------------------------------- layout

namespace {

// One character with its resolved style and metrics, in canvas units.
struct Item {
    char32_t cp;
    int face;
    int pixelSize;
    float unitsPerPixel;  // canvas units per raster pixel
    float advance;
    float ascent, descent, lineHeight;
    Color color;
    unsigned glyphIndex;
};

}  // namespace

TextLayout FontLibrary::Layout(const std::vector<TextRun>& runs, const TextSettings& settings) {
    TextLayout best;
    if (impl->families.empty()) {
        RenderLog("text: no font family registered, nothing laid out");
        return best;
    }

    // Tries the run's family, then the default, then whichever family the hash map yields first.
    // The emptiness check above guarantees that the last step finds one.
    auto faceFor = [&](const TextRun& run) {
        auto it = impl->families.find(run.font.empty() ? defaultFamily : run.font);
        if (it == impl->families.end()) it = impl->families.find(defaultFamily);
        if (it == impl->families.end()) it = impl->families.begin();
        return run.bold ? it->second.bold : it->second.regular;
    };

    // Performs one complete layout with all run sizes multiplied by scale. Best fit calls it
    // repeatedly, so it keeps no state between calls apart from the glyph cache.
    auto layoutAt = [&](float scale) {
        TextLayout out;
        out.scale = scale;
        std::vector<Item> items;
        Item lastStyle{};  // metrics for an empty text or empty lines
        bool haveStyle = false;
        float ppu = std::max(0.01f, settings.pixelsPerUnit);
        for (const TextRun& run : runs) {
            float size = std::max(0.01f, run.size * scale);
            int face = faceFor(run);
            FT_Face ftFace = impl->faces[size_t(face)].face;
            int px = std::clamp(int(std::lround(size * ppu)), 1, 512);
            // Rasterising needs a whole pixel size, and upp takes back the rounding: size 10.4 at
            // one pixel per unit is drawn at 10 pixels and scaled by 1.04, so the text keeps its
            // exact size.
            float upp = size / float(px);
            float em = float(ftFace->units_per_EM);
            Item style{0,
                       face,
                       px,
                       upp,
                       0,
                       float(ftFace->ascender) / em * size,
                       -float(ftFace->descender) / em * size,
                       float(ftFace->height) / em * size,
                       run.color,
                       0};
            lastStyle = style;
            haveStyle = true;
            for (char32_t cp : DecodeUtf8(run.text)) {
                Item it = style;
                it.cp = cp;
                // A newline keeps zero advance and serves only as a break marker. A tab borrows
                // the space glyph at four times its advance.
                if (cp != '\n') {
                    it.glyphIndex = FT_Get_Char_Index(ftFace, cp == '\t' ? U' ' : cp);
                    it.advance = impl->GetGlyph(face, px, it.glyphIndex).advance * upp;
                    if (cp == '\t') it.advance *= 4;
                }
                items.push_back(it);
            }
        }
        if (!haveStyle) return out;

        // Greedy breaking: a line ends at a newline, or before the word that would overflow;
        // a word longer than the whole width is broken between characters.
        std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) into items
        size_t lineStart = 0, lastSpace = SIZE_MAX;
        float width = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.cp == '\n') {
                lines.emplace_back(lineStart, i);
                lineStart = i + 1;
                lastSpace = SIZE_MAX;
                width = 0;
                continue;
            }
            bool space = it.cp == ' ' || it.cp == '\t';
            // Spaces do not trigger a break and may hang over the edge. Requiring i > lineStart
            // puts at least one character on each wrapped line, even when the rectangle is
            // narrower than that character.
            if (settings.wrap && !space && i > lineStart &&
                width + it.advance > settings.rect.width + 1e-3f) {
                size_t breakAt = lastSpace != SIZE_MAX ? lastSpace : i;
                lines.emplace_back(lineStart, breakAt);
                lineStart = breakAt;
                // The space at the break belongs to neither line. The characters already read from
                // the unfinished word are then measured again: with unit advances and width 5, "ab
                // cdef" overflows at 'e', ends the line after "ab", and restarts at 'c' with width
                // 2.
                while (lineStart < i && (items[lineStart].cp == ' ' || items[lineStart].cp == '\t'))
                    ++lineStart;
                lastSpace = SIZE_MAX;
                width = 0;
                for (size_t k = lineStart; k < i; ++k) width += items[k].advance;
            }
            if (space) lastSpace = i;
            width += it.advance;
        }
        // Added unconditionally, so there is at least one line, which baselines.back() below
        // relies on. Text ending in a newline gets a final empty line.
        lines.emplace_back(lineStart, items.size());

        // Vertical metrics per line; an empty line takes the style of what precedes it.
        float top = settings.rect.YMax();
        float baseline = top, lastDescent = 0;
        std::vector<float> baselines, widths;
        Item prevStyle = lastStyle;
        if (!items.empty()) prevStyle = items.front();
        for (size_t l = 0; l < lines.size(); ++l) {
            auto [b, e] = lines[l];
            float ascent = 0, descent = 0, height = 0, w = 0;
            // Trailing blanks are left out of the width, so they do not shift centred or
            // right-aligned lines.
            size_t visibleEnd = e;
            while (visibleEnd > b && (items[visibleEnd - 1].cp == ' ' || items[visibleEnd - 1].cp == '\t'))
                --visibleEnd;
            for (size_t k = b; k < e; ++k) {
                ascent = std::max(ascent, items[k].ascent);
                descent = std::max(descent, items[k].descent);
                height = std::max(height, items[k].lineHeight);
                if (k < visibleEnd) w += items[k].advance;
                prevStyle = items[k];
            }
            if (b == e) {
                ascent = prevStyle.ascent;
                descent = prevStyle.descent;
                height = prevStyle.lineHeight;
            }
            // The first line hangs from the top by its ascent; later ones step down by their own
            // tallest line height. With top 100, ascent 15, descent 5 and height 20, two lines sit
            // at 85 and 65, and the total height is 100 - 65 + 5 = 40.
            baseline = l == 0 ? top - ascent : baseline - height * settings.lineSpacing;
            baselines.push_back(baseline);
            widths.push_back(w);
            lastDescent = descent;
        }
        out.height = top - baselines.back() + lastDescent;
        out.fits = out.height <= settings.rect.height + 1e-3f;
        // The distance to move the block down from the top. A 40-unit block in a 100-unit
        // rectangle shifts by 30 for Middle and 60 for Bottom; a block that is too tall gives a
        // negative shift and spills out above.
        float shift = settings.vertical == VerticalAlign::Top ? 0
                      : settings.vertical == VerticalAlign::Middle
                          ? (settings.rect.height - out.height) * 0.5f
                          : settings.rect.height - out.height;

        for (size_t l = 0; l < lines.size(); ++l) {
            auto [b, e] = lines[l];
            float w = widths[l];
            // Reached with wrapping off, or when a single character is wider than the rectangle.
            if (w > settings.rect.width + 1e-3f) out.fits = false;
            float x = settings.rect.x;
            if (settings.horizontal == HorizontalAlign::Center) x += (settings.rect.width - w) * 0.5f;
            if (settings.horizontal == HorizontalAlign::Right) x += settings.rect.width - w;
            // firstGlyph and glyphCount index the drawn quads, so blanks are not counted.
            TextLine line{baselines[l] - shift, w, int(out.glyphs.size()), 0};
            for (size_t k = b; k < e; ++k) {
                const Item& it = items[k];
                const Glyph& g = impl->GetGlyph(it.face, it.pixelSize, it.glyphIndex);
                if (g.page >= 0 && it.cp != ' ' && it.cp != '\t') {
                    // Bitmap metrics are in raster pixels and are scaled back here. With top 10
                    // and height 13, the quad's lower edge lies 3 pixels below the baseline.
                    float u = it.unitsPerPixel;
                    Rect r{x + float(g.left) * u, line.baseline + float(g.top - g.height) * u,
                           float(g.width) * u, float(g.height) * u};
                    // Atlas rows are stored top first and uploaded bottom first.
                    Rect uv{float(g.atlasX) / kPageSize, 1.0f - float(g.atlasY + g.height) / kPageSize,
                            float(g.width) / kPageSize, float(g.height) / kPageSize};
                    out.glyphs.push_back({r, uv, g.page, it.color});
                }
                x += it.advance;
            }
            line.glyphCount = int(out.glyphs.size()) - line.firstGlyph;
            out.lines.push_back(line);
        }
        return out;
    };

    // The scale is a trial size divided by the first run's size, so that size has to be positive.
    if (!settings.bestFit || runs.empty() || !(runs.front().size > 0)) return layoutAt(1);
    // Largest whole base size in the bounds that fits; the smallest bound when none does.
    float baseSize = runs.front().size;
    int lo = int(std::ceil(settings.bestFitMinSize)), hi = int(std::floor(settings.bestFitMaxSize));
    if (hi < lo) hi = lo;
    // From here on best holds the layout for lo, which is also the answer when nothing fits.
    best = layoutAt(float(lo) / baseSize);
    while (lo < hi) {
        // Binary search, assuming that whatever fits at one size also fits at smaller ones.
        // Rounding up keeps it moving: with lo 3 and hi 4, rounding down would try 3 forever.
        // Glyphs of each size tried stay in the atlas.
        int mid = (lo + hi + 1) / 2;
        TextLayout candidate = layoutAt(float(mid) / baseSize);
        if (candidate.fits) {
            lo = mid;
            best = std::move(candidate);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float FontLibrary::MeasureWidth(const TextRun& run) {
    TextSettings s;
    s.wrap = false;
    // The huge rectangle only keeps the limits out of play. The result covers the first line
    // alone, without trailing blanks.
    s.rect = {0, 0, 1e9f, 1e9f};
    TextLayout l = Layout({run}, s);
    return l.lines.empty() ? 0 : l.lines.front().width;
}

}  // namespace giostra::render
