#pragma once
// The three font assets the hub's rows write their texts with: Roboto regular and bold, and the
// "marvin" display face. A text takes the asset's name (what its renderer resolves) and weight;
// the built-in resource name is where the asset pipeline ships the font file.
#include <string>

class Text;

struct FontAsset {
    /// The name a Text carries ("Roboto-Regular").
    std::string name;
    /// The built-in font file, by resource name ("Fonts/Roboto-Regular").
    std::string resource;
    bool bold = false;

    /// Roboto Regular.
    static const FontAsset& RobotoRegular();
    /// Roboto Bold.
    static const FontAsset& RobotoBold();
    /// The display face.
    static const FontAsset& Marvin();

    /// Writes the font and its size on a text (a best-fit text fits up to that size).
    void ApplyTo(Text* text, float size) const;
};
