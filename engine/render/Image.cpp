/*
 * Saves pixel buffers as PNG, loads them back, and scores one image against another. Saving checks
 * the buffer, encodes to a temporary file and renames it over the target; a screenshot takes the
 * same path with pixels read from the renderer. Loading yields four channels per pixel, the layout
 * that saving and comparing index by. Failures in file work come back as a failed Status or Result
 * carrying a message.
 */
#include "engine/render/Image.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Static so another library of the same program may carry its own copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace giostra::render {

Status WritePng(const std::string& path, const PixelBuffer& px) {
    // The encoder reads width * height * 4 bytes through a bare pointer, so the size must match
    // exactly; a 2x2 image needs 16.
    if (px.Empty() || px.rgba.size() != size_t(px.width) * px.height * 4)
        return Status::Fail("no pixels to write");
    // Write beside the target and rename, so a failed write never leaves half a file.
    std::string temp = path + ".part";
    if (!stbi_write_png(temp.c_str(), px.width, px.height, 4, px.rgba.data(), px.width * 4)) {
        std::remove(temp.c_str());
        return Status::Fail("cannot write " + path);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return Status::Fail("cannot write " + path + ": " + ec.message());
    }
    return Ok();
}

Status SaveScreenshot(Renderer& renderer, const std::string& path) { return WritePng(path, renderer.ReadPixels()); }

Result<PixelBuffer> ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand to RGBA whatever the file holds, so the copy below can count
    // four bytes per pixel.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return Result<PixelBuffer>::Fail("cannot read " + path + ": " + stbi_failure_reason());
    PixelBuffer px;
    px.width = w;
    px.height = h;
    px.rgba.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return px;
}

ImageComparison CompareImages(const PixelBuffer& actual, const PixelBuffer& reference,
                              const ImageTolerance& tol) {
    ImageComparison out;
    // Rejecting empty images here also keeps the division for the fraction away from zero.
    out.sameSize = actual.width == reference.width && actual.height == reference.height && !actual.Empty();
    if (!out.sameSize) return out;
    out.difference = reference;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.At(x, y);
            const std::uint8_t* r = reference.At(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(r[c])));
            out.maxChannelDifference = std::max(out.maxChannelDifference, worst);
            std::uint8_t* d = out.difference.At(x, y);
            // Strictly greater: with a threshold of 8, a difference of 8 passes and 9 counts.
            if (worst > tol.channelThreshold) {
                ++out.differingPixels;
                d[0] = 255;
                d[1] = d[2] = 0;
            } else {
                // Maps 0..255 to 140..203, pale enough for red to stand out.
                for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(d[c] / 4 + 140);  // faded context
            }
            d[3] = 255;
        }
    }
    out.differingFraction = double(out.differingPixels) / (double(actual.width) * actual.height);
    out.matches = out.differingFraction <= tol.maxDifferingFraction;
    return out;
}

}  // namespace giostra::render
