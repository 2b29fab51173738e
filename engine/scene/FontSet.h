#pragma once
// The faces UI text is drawn and measured with, and how a Text's font name picks one: names of
// the Roboto family ("Roboto-Regular", "Roboto-Bold SDF") pick Roboto, bold when the name says
// so; any other name is looked up among the built-in fonts ("marvin" → Resources/Fonts/marvin);
// an unknown name falls back to Roboto (logged once).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Text.h"
#include "engine/ui/TextMetrics.h"

class FontSet {
public:
    /// Faces whose atlas pages become textures of `renderer` (null: measuring only).
    explicit FontSet(giostra::render::Renderer* renderer);
    giostra::render::FontLibrary& Library() { return library_; }
    /// False when no Roboto face could be loaded (then nothing is drawn or measured).
    bool Ready() const { return ready_; }

    struct Choice {
        std::string family;
        bool bold = false;
    };
    /// The family (and boldness) that draws a font name.
    Choice Resolve(std::string_view fontName, bool bold);

private:
    giostra::render::FontLibrary library_;
    bool ready_ = false;
    std::unordered_map<std::string, std::string> families_;  // font name → registered family
    std::set<std::string, std::less<>> warned_;
};

/// The UI model's text measurer over real faces (what UseFontMetrics installs).
class FontTextMeasurer : public TextMeasurer {
public:
    FontTextMeasurer();
    float Width(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override;
    bool Ready() const { return fonts_->Ready(); }
    /// Screen pixels per canvas unit the text will be drawn at. Glyph advances are whole pixels of
    /// the size drawn, so measuring at the drawing's scale makes lines break where the pixels do.
    void SetPixelsPerUnit(float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::unique_ptr<FontSet> fonts_;
    float pixelsPerUnit_ = 1;
    mutable std::unordered_map<std::string, float> widths_, heights_;
};
