#pragma once
// Internal: real decoding of a video file with libavcodec, pictures converted to RGBA with
// libswscale. Pictures are decoded forward; a step back (or far ahead) seeks to the key frame
// before the wanted one and decodes forward from there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/AvInput.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct RgbaFrameBuffer;

/// Interleaved 16-bit samples of a decoded audio track.
struct DecodedAudio {
    std::vector<int16_t> samples;
    int channels = 2;
    int frequency = 44100;
};

class VideoDecoder {
public:
    /// Opens the file's video stream for decoding; null with `error` when it cannot be decoded.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
    ~VideoDecoder();

    /// Writes picture `index` (0 is the first) into `out`, scaled to out's size; false when none decodes.
    bool ShowFrame(int64_t index, RgbaFrameBuffer& out);
    /// Pictures decoded since opening (every picture passed on the way counts).
    int64_t picturesDecoded() const { return picturesDecoded_; }
    /// Decodes audio track `track` (0 is the first) whole; empty samples when there is none.
    static DecodedAudio DecodeAudioTrack(const std::string& path, int track);

private:
    VideoDecoder(const std::string& path, std::string& error) : input_(path, error) {}
    bool NextPicture();
    int64_t IndexOf(const AVFrame* frame) const;
    void Seek(int64_t index);
    void Convert(RgbaFrameBuffer& out);

    AvInput input_;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    double frameRate_ = 25;
    int64_t current_ = -1;  // index of the picture in frame_, -1 before the first
    bool drained_ = false;  // the end of the file was reached and the decoder flushed
    int64_t picturesDecoded_ = 0;
};
