/*
 * Computes rectangle overlaps and creates pixel buffers filled with one colour.
 */
#include "engine/render/Types.h"

#include <algorithm>
#include <cmath>

namespace giostra::render {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Without overlap the differences are negative; clamping them keeps the size valid for further
    // intersections.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

PixelBuffer MakePixels(int width, int height, Color fill) {
    PixelBuffer p;
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.rgba.resize(size_t(p.width) * p.height * 4);
    std::uint8_t c[4];
    // Clamping prevents byte wrap-around, and rounding turns 0.5 into 128.
    for (int i = 0; i < 4; ++i) c[i] = std::uint8_t(std::lround(std::clamp(fill[i], 0.0f, 1.0f) * 255));
    for (size_t i = 0; i < p.rgba.size(); i += 4) std::copy(c, c + 4, &p.rgba[i]);
    return p;
}

}  // namespace giostra::render
