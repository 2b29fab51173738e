#pragma once
// The picture a video player writes: RGBA pixels, rows from the top, and a version that grows with
// every new picture, so whoever shows it (a raw UI image, a material) uploads only when it changed.
#include <cstdint>
#include <vector>

struct RgbaFrameBuffer {
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes: red, green, blue, alpha.
    std::vector<uint8_t> pixels;
    uint64_t version = 0;

    /// Sets the size; the pixels become transparent black.
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        ++version;
    }
    /// The pixel at (x, y): its 4 bytes.
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};
