#pragma once
// Internal: an opened media file (libavformat), closed with its owner; shared by the clip probe
// and the decoder.
#include <string>

struct AVFormatContext;

/// The text of a libav error code.
std::string AvErrorText(int code);

class AvInput {
public:
    /// Opens `path` and reads its stream parameters; on failure `error` is set and format() is null.
    AvInput(const std::string& path, std::string& error);
    ~AvInput();
    AvInput(const AvInput&) = delete;
    AvInput& operator=(const AvInput&) = delete;

    AVFormatContext* format() const { return format_; }
    /// Index of the main video stream, or -1.
    int videoStream() const { return videoStream_; }

private:
    AVFormatContext* format_ = nullptr;
    int videoStream_ = -1;
};
