#pragma once
// Text: a label with rich-text markup, alignment, wrapping and best fit. The runs and lines it
// exposes are what the renderer draws; they come from the installed text measurer.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    /// Font asset name ("Roboto-Regular", "Roboto-Bold SDF"); the renderer resolves it.
    std::string font = "Roboto-Regular";
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool richText = true;
    /// Best fit: the largest size from fontSizeMin to fontSizeMax at which the text fits its rectangle.
    bool bestFit = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    /// Extra line and word spacing, in hundredths of an em (0 normal; −35 tighter).
    float lineSpacing = 0;
    float wordSpacing = 0;

    const std::string& text() const { return text_; }
    /// Sets the text (re-lays the parents' layout when it changes).
    void SetText(std::string value);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    /// The size drawn: fontSize, or the best-fit size.
    float EffectiveFontSize() const;
    /// Styled runs at a base size (the effective one by default).
    std::vector<TextRun> Runs() const;
    std::vector<TextRun> Runs(float baseSize) const;
    /// Lines placed inside the rectangle's width (wrapping as configured), at the effective size.
    TextLayout Layout() const;
    /// The text without markup.
    std::string PlainText() const;
    /// Width of the longest line without wrapping; height when wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    TextLayout LayoutAt(float size, float width) const;
    std::string text_;
    float fontSize_ = 36;
};
