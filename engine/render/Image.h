#pragma once
// Screenshots: PNG files of pixel buffers, and comparing an image to a reference within a
// tolerance, with a picture of where they differ.
#include <string>

#include "engine/render/Result.h"
#include "engine/render/Types.h"

namespace giostra::render {

class Renderer;

/// Writes an RGBA PNG (the file is replaced whole, or not at all).
Status WritePng(const std::string& path, const PixelBuffer& pixels);
/// Reads back the renderer's current target and writes it as a PNG (the automation's screenshot).
Status SaveScreenshot(Renderer& renderer, const std::string& path);
/// Reads a PNG (any channel count) as RGBA.
Result<PixelBuffer> ReadPng(const std::string& path);

/// How far two images may differ and still match.
struct ImageTolerance {
    int channelThreshold = 8;             ///< a pixel differs when any channel differs by more
    double maxDifferingFraction = 0.002;  ///< share of pixels allowed to differ
};

/// The outcome of a comparison.
struct ImageComparison {
    bool sameSize = false;
    bool matches = false;
    long differingPixels = 0;
    double differingFraction = 0;
    int maxChannelDifference = 0;
    PixelBuffer difference;  ///< differing pixels in red over a faded copy of the reference
};

/// Compares `actual` to `reference` within the tolerance.
ImageComparison CompareImages(const PixelBuffer& actual, const PixelBuffer& reference,
                              const ImageTolerance& tolerance);

}  // namespace giostra::render
