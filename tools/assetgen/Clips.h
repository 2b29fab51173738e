#pragma once
// The short clips of assets/clips.json: the hub's video per game and the intro videos.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Palette.h"

namespace assetgen {

/// Encodes one clip entry to an MP4 file; returns an error text, empty on success.
std::string MakeClip(const nlohmann::json& entry, const Palette& pal, const std::string& path);
/// The recipe names MakeClip knows.
const std::vector<std::string>& ClipRecipes();

}  // namespace assetgen
