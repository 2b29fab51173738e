#pragma once
// Short clips encoded with libavcodec into MP4 (MPEG-4 Part 2 video, AAC audio), single-threaded
// and bit-exact so that the same frames give the same file.
#include <functional>
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Sound.h"

namespace assetgen {

/// What to encode: the frame painter is called once per frame, in order.
struct ClipSpec {
    int width = 360, height = 640, fps = 24, frames = 0;
    std::function<void(Canvas&, int frame)> draw;  ///< paints the whole frame over the previous one
    Wave audio;                                    ///< empty for a clip without sound
};

/// Encodes the clip to an MP4 file; returns an error text, empty on success.
std::string EncodeClip(const std::string& path, const ClipSpec& spec);

}  // namespace assetgen
