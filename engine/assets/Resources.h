#pragma once
// Built-in assets: files under the data folder's "Resources", looked up by a name without its
// extension ("Textures/SfondoVertical-min", "Audio/Hub/audioH_02ChiusuraTasto", "Fonts/marvin").
// Images are kept for the whole process (their pixels decoded on first draw); their handles never
// go stale. Main thread only.
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/Sprite.h"

namespace giostra {

/// Lookup of built-in assets by name.
class Resources {
public:
    /// The built-in image of that name (.png or .jpg) as a sprite; no image if there is none.
    static Sprite LoadSprite(std::string_view name);
    /// The built-in image of that name as a texture handle; no image if there is none.
    static TextureRef LoadTexture(std::string_view name);
    /// The file of a built-in asset with one of the given extensions (".wav", ".mp4" …), tried in
    /// order; none for a missing file or a name that would leave the folder.
    static std::optional<std::filesystem::path> FindFile(std::string_view name,
                                                         std::span<const std::string_view> extensions);
    /// A built-in sound clip's file (.wav or .ogg).
    static std::optional<std::filesystem::path> FindAudio(std::string_view name);
    /// A built-in video clip's file (.mp4).
    static std::optional<std::filesystem::path> FindVideo(std::string_view name);
    /// A built-in font's file (.ttf or .otf).
    static std::optional<std::filesystem::path> FindFont(std::string_view name);
    /// Forgets the decoded images (handles already given out keep theirs); for test resets.
    static void ClearCache();
};

}  // namespace giostra
