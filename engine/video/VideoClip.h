#pragma once
// VideoClip: a video file and what its container says about it (frame count, frame rate, length,
// picture size, audio tracks), read with libavformat without decoding a picture. A clip made by
// OpenLater reads its container the first time it is asked about it, so a scene can hold clips it
// may never play without opening the video libraries at its start.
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
    /// A clip of `path` whose container is read on the first question about it (or its first
    /// Prepare); when that read fails, the answers are 0 and `error()` says why.
    static std::shared_ptr<VideoClip> OpenLater(const std::string& path);

    /// Why the container could not be read (reads it first on a clip opened later); empty when it was.
    const std::string& error() const;

    /// The file name without folder and extension.
    std::string name;
    const std::string& path() const { return path_; }
    int64_t frameCount() const { return Read().frameCount; }
    /// Frames per second.
    double frameRate() const { return Read().frameRate; }
    /// Seconds.
    double length() const { return Read().length; }
    /// Pixels.
    int width() const { return Read().width; }
    /// Pixels.
    int height() const { return Read().height; }
    int audioTrackCount() const { return Read().audioTrackCount; }

private:
    struct Container {
        int64_t frameCount = 0;
        double frameRate = 0;
        double length = 0;
        int width = 0;
        int height = 0;
        int audioTrackCount = 0;
        std::string error;
    };
    VideoClip() = default;
    static Container ReadContainer(const std::string& path);
    const Container& Read() const;

    std::string path_;
    // Filled on the first question for a clip opened later (a const question: the answers are
    // what the file says, reading it changes nothing a caller sees).
    mutable Container container_;
    mutable bool read_ = false;
};
