#pragma once
// Internal: what an MP4 (ISO base media) file's index says about its first video track, read
// straight from its boxes. Reading it needs no library: a clip's facts (all a headless run needs
// to time a video) are known without loading libavformat and its hundred dependencies. Files it
// does not understand (other containers, fragmented MP4, a damaged index) are left to libavformat.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct Mp4VideoFacts {
    int64_t frameCount = 0;   ///< pictures in the video track
    double frameRate = 0;     ///< pictures per second, over the whole track
    double length = 0;        ///< seconds of the video track
    int width = 0;            ///< pixels
    int height = 0;           ///< pixels
    int audioTrackCount = 0;  ///< tracks of sound beside it
};

/// The facts from the bytes of a file's `moov` box (its header included); nullopt when they are
/// not all there.
std::optional<Mp4VideoFacts> ParseMp4Movie(std::span<const uint8_t> moov);
/// Finds the `moov` box of an MP4 file and parses it; nullopt when the file is not one it can read.
std::optional<Mp4VideoFacts> ReadMp4VideoFacts(const std::string& path);
