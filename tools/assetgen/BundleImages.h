#pragma once
// The images of the local asset bundle: one per line of assets/bundle-manifest.txt, styled by
// assets/bundle-styles.json (a sponsor card, a logo, a product, a texture, flags, a team crest…),
// with a readable Italian label derived from the path.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

/// The paths of a manifest text: one a line, '#' comments and blank lines skipped, duplicates
/// dropped. A line that is not a lower-case "assets/assetbundles/…" PNG/JPG path is reported in error.
std::vector<std::string> ParseManifest(const std::string& text, std::string& error);

/// The label a path gets ("…/texture_anello_emilia_romagna.jpg" → "Emilia Romagna").
std::string LabelForPath(const std::string& path, const nlohmann::json& styles);

/// The encoded image (PNG or JPEG after the path's extension) for one bundle path.
Bytes DrawBundleImage(const std::string& path, const nlohmann::json& styles, const Palette& pal);

}  // namespace assetgen
