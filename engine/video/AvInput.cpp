/*
 * Opens a media file through the run-time loaded libav functions and picks its main video stream.
 * The constructor reports failure through the error text and leaves the format null, so callers
 * test format() before they use the stream index.
 */
#include "engine/video/AvInput.h"

#include "engine/video/AvLibrary.h"

std::string AvErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

AvInput::AvInput(const std::string& path, std::string& error) {
    // Must come first: when loading failed, the function pointers used below may be null.
    if (const std::string& missing = Av().error; !missing.empty()) {
        error = "cannot open \"" + path + "\": the video libraries cannot be loaded (" + missing + ")";
        return;
    }
    if (int rc = Av().avformat_open_input(&format_, path.c_str(), nullptr, nullptr); rc < 0) {
        error = "cannot open \"" + path + "\": " + AvErrorText(rc);
        format_ = nullptr;
        return;
    }
    if (int rc = Av().avformat_find_stream_info(format_, nullptr); rc < 0) {
        error = "\"" + path + "\" has no readable streams: " + AvErrorText(rc);
        // Closing also sets format_ to null, which marks the failure for callers and keeps the
        // destructor from closing twice.
        Av().avformat_close_input(&format_);
        return;
    }
    videoStream_ = Av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) {
        error = "\"" + path + "\" has no video stream";
        Av().avformat_close_input(&format_);
        videoStream_ = -1;
    }
}

AvInput::~AvInput() {
    if (format_) Av().avformat_close_input(&format_);
}
