/*
 * Holds the hub's three fonts as shared constants, each built on its first request and alive until
 * the program ends, and writes a font's name, weight and size on a text.
 */
#include "hub/FontAsset.h"

#include "engine/ui/Text.h"

const FontAsset& FontAsset::RobotoRegular() {
    static const FontAsset font{"Roboto-Regular", "Fonts/Roboto-Regular", false};
    return font;
}

const FontAsset& FontAsset::RobotoBold() {
    static const FontAsset font{"Roboto-Bold", "Fonts/Roboto-Bold", true};
    return font;
}

const FontAsset& FontAsset::Marvin() {
    static const FontAsset font{"marvin", "Fonts/marvin", false};
    return font;
}

void FontAsset::ApplyTo(Text* text, float size) const {
    if (!text) return;
    text->font = name;
    text->bold = bold;
    text->SetFontSize(size);
    // A best-fit label shrinks long texts; the size asked for is its largest.
    if (text->bestFit) {
        text->fontSizeMax = size;
        // Keeps the range valid: with a minimum of 40 and a size of 30, the minimum drops to 30.
        if (text->fontSizeMin > size) text->fontSizeMin = size;
    }
}
