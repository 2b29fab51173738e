/*
 * Turns the text and its style into runs and lays them out at a chosen size and width. Drawing
 * measurements use the effective size, which best fit searches for, while preferred sizes use the
 * set font size. Setters request a layout rebuild only on a real change.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(&rectTransform());
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(&rectTransform());
}

std::vector<TextRun> Text::Runs(float baseSize) const {
    RichTextBase base{baseSize, bold, italic};
    if (richText) return ParseRichText(text_, base);
    if (text_.empty()) return {};
    TextRun run;
    run.text = text_;
    run.size = baseSize;
    run.bold = bold;
    run.italic = italic;
    return {run};
}

std::vector<TextRun> Text::Runs() const { return Runs(EffectiveFontSize()); }

// Takes the size as an argument because the best-fit search calls it; asking for the effective
// size here would recurse without end. A width of 0 means no wrapping.
TextLayout Text::LayoutAt(float size, float width) const {
    TextLayoutOptions o;
    o.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0;
    o.lineSpacing = lineSpacing;
    o.wordSpacing = wordSpacing;
    o.font = font;
    return LayOutText(Runs(size), o);
}

float Text::EffectiveFontSize() const {
    if (!bestFit || !gameObject()) return fontSize_;
    const Rect r = rectTransform().rect();
    auto fits = [&](float size) {
        const TextLayout l = LayoutAt(size, r.width);
        return l.height <= r.height + 1e-3f && l.width <= r.width + 1e-3f;
    };
    // Whole sizes, largest first that fits (binary search: fitting shrinks monotonically with size).
    int lo = static_cast<int>(std::ceil(fontSizeMin)), hi = static_cast<int>(std::floor(fontSizeMax));
    // A range such as 12.2 to 12.8 holds no whole size.
    if (hi < lo) return fontSizeMin;
    // If even the smallest size is too big it is used anyway, and the text overflows.
    if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
    while (lo < hi) {
        // Rounds up so that the range shrinks: with 10 and 11 left, rounding down would pick 10
        // again and loop forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
    }
    return static_cast<float>(lo);
}

TextLayout Text::Layout() const {
    const float width = gameObject() ? rectTransform().rect().width : 0;
    return LayoutAt(EffectiveFontSize(), width);
}

std::string Text::PlainText() const {
    std::string out;
    // Size doesn't affect the characters, so the best-fit search is skipped.
    for (const TextRun& r : Runs(fontSize_)) out += r.text;
    return out;
}

float Text::PreferredWidth() const { return LayoutAt(fontSize_, 0).width; }

// Depends on the current width, since wrapping decides the number of lines.
float Text::PreferredHeight() const {
    const float width = gameObject() ? rectTransform().rect().width : 0;
    return LayoutAt(fontSize_, width).height;
}
