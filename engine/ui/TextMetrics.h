#pragma once
// Text measuring for layout. The renderer installs its font-backed measurer; until then (and
// headless) a deterministic fallback answers: every character advances 0.5 × size, a line is
// 1.2 × size high, so layouts and tests give the same numbers on every machine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

struct TextStyle {
    std::string font;
    float size = 36;
    bool bold = false;
    bool italic = false;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Advance width of a piece of UTF-8 text on one line.
    virtual float Width(std::string_view utf8, const TextStyle& style) const = 0;
    /// Distance between baselines of two lines at this style.
    virtual float LineHeight(const TextStyle& style) const = 0;
};

/// The fallback: 0.5 × size per code point, line height 1.2 × size.
class FallbackTextMeasurer : public TextMeasurer {
public:
    float Width(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override { return style.size * 1.2f; }
};

/// The measurer in use (the fallback unless one was installed).
const TextMeasurer& CurrentTextMeasurer();
/// Installs a measurer; null goes back to the fallback.
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

/// A piece of one run placed on a line.
struct TextPiece {
    int run = 0;  // index into the runs
    std::string text;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
    /// Line height (largest size on the line), and the line's top from the block's top (≥ 0, downwards).
    float height = 0;
    float top = 0;
    float marginLeft = 0, marginRight = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

struct TextLayoutOptions {
    /// Wrap at this width (≤ 0 or infinite: no wrapping); explicit newlines always break.
    float maxWidth = 0;
    /// Extra space between lines and between words, in hundredths of an em (0 normal, −35 tighter).
    float lineSpacing = 0;
    float wordSpacing = 0;
    /// Font used where a run names none.
    std::string font;
};

/// Breaks runs into lines (at spaces; a word longer than the width is split by characters).
TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
