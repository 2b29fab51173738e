#pragma once
// The one palette and house style every generated image is drawn with (assets/palette.json).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

/// Named colours plus the shared corner and shadow proportions.
class Palette {
public:
    /// Reads the palette JSON; a missing key falls back to a visible default.
    static Palette FromJson(const nlohmann::json& j);
    /// A named colour, or a literal "#rrggbb[aa]"; an unknown name yields magenta.
    Color Get(const std::string& nameOrHex) const;
    /// The colour of a game (1 … 12; 0 is the hub).
    Color Game(int id) const;
    /// Corner radius for a box of the given smaller side.
    float Corner(float minSide) const;
    /// Shadow offset for a box of the given smaller side.
    float ShadowOffset(float minSide) const { return shadowOffset_ * minSide; }
    /// Shadow blur radius for a box of the given smaller side.
    float ShadowBlur(float minSide) const { return shadowBlur_ * minSide; }
    /// The shadow colour.
    Color ShadowColor() const { return Get(shadowColor_); }

private:
    nlohmann::json colors_ = nlohmann::json::object();
    std::vector<std::string> gameColors_;
    float cornerRatio_ = 0.22f, cornerMax_ = 48, shadowOffset_ = 0.035f, shadowBlur_ = 0.045f;
    std::string shadowColor_ = "#00000040";
};

}  // namespace assetgen
