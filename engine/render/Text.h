#pragma once
// Text: FreeType faces with glyph atlases, styled runs (bold via the bold face, colour, size,
// font switch), rich-text tags parsed into runs, and a layout into a rectangle with alignment,
// word wrap, line spacing and optional best fit. Layout needs no GL; the atlas pages become
// textures of whatever renderer the library is given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Result.h"
#include "engine/render/Types.h"

namespace giostra::render {

class Renderer;

/// One stretch of text with one style.
struct TextRun {
    std::string text;     ///< UTF-8
    std::string font;     ///< family name as registered; empty: the library's default
    float size = 32;      ///< em size in canvas units
    bool bold = false;    ///< drawn with the family's bold face
    bool italic = false;  ///< kept from the tags; there is no italic face, it draws upright
    Color color{0, 0, 0, 1};
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How runs are placed in their rectangle.
struct TextSettings {
    Rect rect;  ///< canvas units, y up
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;                                ///< break lines at the rectangle's width
    float lineSpacing = 1;                           ///< multiplier of each line's natural height
    bool bestFit = false;                            ///< scale all sizes to the largest that fits
    float bestFitMinSize = 10, bestFitMaxSize = 72;  ///< bounds for the base (first run's) size
    float pixelsPerUnit = 1;                         ///< screen pixels per canvas unit (glyph sharpness)
};

/// One glyph's quad in canvas units with its place in the atlas.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    int page = 0;
    Color color{1};
};

/// One laid-out line.
struct TextLine {
    float baseline = 0;  ///< y of the baseline
    float width = 0;     ///< advance width of its glyphs
    int firstGlyph = 0, glyphCount = 0;
};

/// The result of a layout.
struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    float height = 0;  ///< from the first line's top to the last line's bottom
    float scale = 1;   ///< size multiplier chosen by best fit (1 without it)
    bool fits = true;  ///< every line fits the rectangle's height (and width when wrapping)
};

/// Parses tags <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N>, <font="name"> (with their closing
/// tags) into runs; text that is not a well-formed known tag stays as text.
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);

/// The faces and their glyph atlases.
class FontLibrary {
public:
    /// A library whose atlas pages become textures of `renderer` (null: layout only).
    explicit FontLibrary(Renderer* renderer = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Registers a family from its regular and bold font files (bold may be empty: regular is used).
    Status AddFamily(const std::string& name, const std::string& regularPath, const std::string& boldPath);
    /// Registers Roboto Regular and Bold from `directory` as "Roboto" (the default family).
    Status AddRoboto(const std::string& directory = DefaultRobotoDirectory());
    /// Where the system's Roboto package puts the font files.
    static std::string DefaultRobotoDirectory();
    bool HasFamily(const std::string& name) const;  ///< registered
    /// The family used for runs with no font or an unknown one.
    void SetDefaultFamily(const std::string& name) { defaultFamily = name; }

    /// Lays out runs into the settings' rectangle.
    TextLayout Layout(const std::vector<TextRun>& runs, const TextSettings& settings);
    /// Advance width of a single-style string (no wrapping).
    float MeasureWidth(const TextRun& run);

    /// Uploads atlas pages that changed since the last call (needed before drawing).
    void Flush();
    /// The texture of an atlas page (empty before the first Flush or without a renderer).
    TextureHandle PageTexture(int page) const;
    /// Atlas pages in CPU memory (white, alpha = coverage).
    const std::vector<PixelBuffer>& Pages() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    std::string defaultFamily = "Roboto";
};

}  // namespace giostra::render
