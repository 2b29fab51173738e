#pragma once
// Labels of the generated art, set with FreeType from the fonts the pipeline ships (Roboto and
// the display face). Faces are opened once per thread, because FreeType handles are not shared.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

/// Which of the shipped faces a label uses.
enum class Face { regular, bold, display };

/// Where the three faces are read from; set once by the pipeline before any label is drawn.
void SetFontFiles(const std::string& regular, const std::string& bold, const std::string& display);

/// How a label is drawn.
struct TextStyle {
    Face face = Face::bold;
    float size = 48;  ///< wanted pixel size; shrunk to fit the box
    Color color{1, 1, 1, 1};
    float outline = 0;  ///< outline width in pixels, 0 for none
    Color outlineColor{0, 0, 0, 1};
    float shadow = 0;  ///< drop-shadow offset in pixels, 0 for none
    Color shadowColor{0, 0, 0, 0.3f};
    int maxLines = 2;  ///< words wrap onto at most this many lines
};

/// Draws UTF-8 text centred on (cx, cy) inside a box of maxWidth × maxHeight; returns the size used.
float DrawText(Canvas& c, const std::string& text, float cx, float cy, float maxWidth, float maxHeight,
               const TextStyle& style);

/// The coverage of text set on one line at a pixel size, tight around the ink; empty text gives an empty
/// mask.
Mask TextMask(const std::string& text, Face face, float size);

}  // namespace assetgen
