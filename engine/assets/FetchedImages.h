#pragma once
// Images fetched by asset path for paths that no loaded bundle holds (images uploaded to the
// backend after the bundle was built). Bundle lookups fall back to it, so image holders take a
// fetched image by its path like any other. It outlives bundle reloads; it keeps a bounded
// number of images and of decoded bytes, the oldest dropped first. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"

namespace giostra {

class FetchedImages {
public:
    /// Most images kept at once.
    static constexpr std::size_t kMaxImages = 64;
    /// Most decoded pixel bytes kept at once (the newest image is kept even when larger alone).
    static constexpr std::size_t kMaxPixelBytes = 64u << 20;

    /// The image kept under path (compared without case), or null.
    static std::shared_ptr<const Texture> Find(std::string_view path);
    /// Keeps a decoded image under path, replacing one kept there before, then drops the oldest
    /// until both limits hold.
    static void Keep(std::string_view path, std::shared_ptr<const Texture> texture);
    /// How many images are kept.
    static std::size_t Count();
    /// Drops every image (test resets).
    static void Clear();
};

}  // namespace giostra
