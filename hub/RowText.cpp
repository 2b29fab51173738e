/*
 * The helpers here that take a UI part do nothing when it is null, so a row may pass a label or
 * image it was built without. Apply uses Hex for a style's colour, while Literal and UpperCulture
 * touch no part and return new strings.
 */
#include "hub/RowText.h"

#include "engine/format/Format.h"

#include <cctype>

#include "backend/BundleImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hub/FontAsset.h"

namespace row_text {

std::string Literal(std::string_view backendText) {
    // No markup, nothing to protect: keep the label's text as plain as the backend sent it.
    if (backendText.find('<') == std::string_view::npos) return std::string(backendText);
    return EscapeRichText(backendText);
}

std::string UpperCulture(std::string_view text) { return giostra::ToUpperCulture(text); }

Color Hex(std::string_view hex) {
    // White is set first because the result of ParseColor is not checked.
    Color c = Color::White();
    ParseColor(hex, c);
    return c;
}

void SetBundleImage(Image* image, std::string_view path) {
    if (image) image->sprite = BundleImage(path);
}

void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(Text* text, bool visible) {
    if (text) text->gameObject()->SetActive(visible);
}

void Show(Image* image, bool visible) {
    if (image) image->gameObject()->SetActive(visible);
}

void Apply(Text* text, const Style& style) {
    if (!text) return;
    // The size reaches the text only through ApplyTo, so a style without a font leaves the size
    // alone too.
    if (style.font) style.font->ApplyTo(text, style.size);
    if (style.color) text->color = Hex(style.color);
    if (style.lineSpacing) text->lineSpacing = *style.lineSpacing;
    if (style.wordSpacing) text->wordSpacing = *style.wordSpacing;
}

}  // namespace row_text
