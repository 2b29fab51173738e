#pragma once
// The sprite recipes of the catalogue (assets/sprites.json): each line names a sprite and a recipe
// with a few parameters; this file turns one line into pixels.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

/// Pixels of one sprite, or why the recipe could not be drawn.
struct SpriteResult {
    std::optional<Canvas> canvas;
    std::string error;
};

/// Draws a catalogue entry; t in 0 … 1 is the frame position when the entry is a flip-book.
SpriteResult DrawSprite(const nlohmann::json& entry, const Palette& pal, float t = 0);

/// The recipe names DrawSprite knows, for the catalogue check.
const std::vector<std::string>& SpriteRecipes();

}  // namespace assetgen
