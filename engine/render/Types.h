#pragma once
// Plain data shared by every part of the renderer: colours, rectangles, pixel buffers and the
// handles of objects the renderer owns.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace giostra::render {

/// Linear RGBA colour, each channel 0 … 1.
using Color = glm::vec4;

/// Axis-aligned rectangle: x, y of its lower-left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float XMax() const { return x + width; }   ///< right edge
    float YMax() const { return y + height; }  ///< top edge
    bool operator==(const Rect&) const = default;
};

/// The overlap of two rectangles (zero-sized when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

/// An RGBA8 image, rows stored top row first.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;                           ///< width × height × 4 bytes
    bool Empty() const { return width <= 0 || height <= 0; }  ///< no pixels
    std::uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }  ///< pixel (x, y)
    const std::uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

/// Makes a buffer of the given size filled with one colour.
PixelBuffer MakePixels(int width, int height, Color fill);

/// Reference to a renderer-owned object. The generation makes a reference to a destroyed
/// object detectably stale instead of silently pointing at whatever reused its slot.
struct Handle {
    std::uint32_t index = 0;       ///< slot + 1; 0 is "no object"
    std::uint32_t generation = 0;  ///< slot generation at creation
    explicit operator bool() const { return index != 0; }
    bool operator==(const Handle&) const = default;
};

/// A texture (uploaded pixels or a render texture's colour buffer).
struct TextureHandle : Handle {};
/// A mesh uploaded to the renderer.
struct MeshHandle : Handle {};
/// An offscreen target whose colour buffer can be drawn as a texture.
struct RenderTextureHandle : Handle {};

/// How a texture is sampled.
struct TextureSettings {
    bool linear = true;    ///< bilinear filtering (false: nearest)
    bool repeat = false;   ///< wrap coordinates outside 0 … 1 (false: clamp to the edge)
    bool mipmaps = false;  ///< build mip levels (for textures seen at a distance)
};

}  // namespace giostra::render
