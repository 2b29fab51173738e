#pragma once
// VideoClip: a video file and what its container says about it (frame count, frame rate, length,
// picture size, audio tracks), read with libavformat without decoding a picture.
#include <cstdint>
#include <memory>
#include <string>

class VideoClip;

/// The outcome of opening a clip: the clip, or a message saying why there is none.
struct VideoClipLoad {
    std::shared_ptr<VideoClip> clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

class VideoClip {
public:
    /// Reads the container of a video file (MP4, AVI, WebM, ...).
    static VideoClipLoad Load(const std::string& path);

    /// The file name without folder and extension.
    std::string name;
    const std::string& path() const { return path_; }
    int64_t frameCount() const { return frameCount_; }
    /// Frames per second.
    double frameRate() const { return frameRate_; }
    /// Seconds.
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int audioTrackCount() const { return audioTrackCount_; }

private:
    VideoClip() = default;
    std::string path_;
    int64_t frameCount_ = 0;
    double frameRate_ = 0;
    double length_ = 0;
    int width_ = 0;
    int height_ = 0;
    int audioTrackCount_ = 0;
};
