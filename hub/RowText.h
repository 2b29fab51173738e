#pragma once
// Small helpers the list rows share: backend texts shown literally, the device culture's upper
// case, images taken by asset path, and the house text styles.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class Image;
class Text;
struct FontAsset;

namespace row_text {

/// A backend text made safe for a rich-text label: its markup shows as written ("<color=red>x").
std::string Literal(std::string_view backendText);
/// Upper case as the Italian device culture writes it (ASCII and accented Latin-1 letters).
std::string UpperCulture(std::string_view text);
/// A colour from "#RRGGBB" (opaque white for anything else; only our own constants are passed).
Color Hex(std::string_view hex);
/// Shows the bundle image at `path` on `image`; an empty path or a missing bundle clears it.
void SetBundleImage(Image* image, std::string_view path);
/// Writes a row's text (a row built without that label: nothing).
void SetText(Text* text, const std::string& value);
/// Shows or hides a graphic's object.
void Show(Text* text, bool visible);
void Show(Image* image, bool visible);

/// Font, size and, when given, colour and spacings of a text.
struct Style {
    Style(const FontAsset* font, float size, const char* color = nullptr,
          std::optional<float> lineSpacing = {}, std::optional<float> wordSpacing = {})
        : font(font), size(size), color(color), lineSpacing(lineSpacing), wordSpacing(wordSpacing) {}
    const FontAsset* font = nullptr;
    float size = 0;
    const char* color = nullptr;
    /// Written only when the style names them (in hundredths of an em).
    std::optional<float> lineSpacing;
    std::optional<float> wordSpacing;
};
/// Applies a style to a text (null text: nothing).
void Apply(Text* text, const Style& style);

}  // namespace row_text
