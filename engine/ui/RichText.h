#pragma once
// Rich-text markup: <b>, <i>, <color=red|#RRGGBB|#RRGGBBAA>, <size=40|+10|-10|150%|1.5em>,
// <font="Roboto-Bold SDF">, <indent=1em>, <margin=…>, <margin-left=…>, <margin-right=…>, <br>
// and <noparse>…</noparse>. Tag names are case-insensitive (labels are often upper-cased whole,
// markup included). Anything that is not a well-formed known tag, and a closing tag with nothing
// open, stays in the text literally. A tag left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    /// True when a <color> tag set the colour (otherwise the renderer uses the Text's colour).
    bool hasColor = false;
    /// Font size in points (base size when no <size>).
    float size = 0;
    /// Font name from <font=…>; empty: the Text's own font.
    std::string font;
    /// Horizontal start of the text after an <indent> (points from the line's left margin).
    float indent = 0;
    float marginLeft = 0;
    float marginRight = 0;
};

/// The base style runs start from.
struct RichTextBase {
    float size = 36;
    bool bold = false;
    bool italic = false;
};

/// Splits marked-up text into styled runs (adjacent runs of one style are merged).
std::vector<TextRun> ParseRichText(std::string_view text, const RichTextBase& base);
/// Wraps text so that it shows literally even where rich text is on ("<color=red>x" from a backend).
std::string EscapeRichText(std::string_view text);
/// A colour from "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name ("red", "orange"...); false when not one.
bool ParseColor(std::string_view value, Color& out);
