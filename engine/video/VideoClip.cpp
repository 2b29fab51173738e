/*
 * Provides a clip's size, rate, length and track count, read from the file on first need and then
 * cached. OpenLater only records the path; the first call that goes through Read opens the file.
 * Load forces that read at once by asking for the error, and so can refuse a bad file.
 */
#include "engine/video/VideoClip.h"

#include <cmath>
#include <filesystem>

#include "engine/video/AvInput.h"
#include "engine/video/AvLibrary.h"
#include "engine/video/Mp4Header.h"

VideoClip::Container VideoClip::ReadContainer(const std::string& path) {
    Container c;
    // An MP4's own index says it all, without the video libraries; anything else goes to libavformat.
    if (const std::optional<Mp4VideoFacts> mp4 = ReadMp4VideoFacts(path)) {
        c.frameCount = mp4->frameCount;
        c.frameRate = mp4->frameRate;
        c.length = mp4->length;
        c.width = mp4->width;
        c.height = mp4->height;
        c.audioTrackCount = mp4->audioTrackCount;
        return c;
    }
    AvInput input(path, c.error);
    if (!input.format()) return c;
    // The index is valid here, because AvInput closes the format when it finds no video stream.
    const AVStream* stream = input.format()->streams[input.videoStream()];
    c.width = stream->codecpar->width;
    c.height = stream->codecpar->height;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    c.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // The stream's duration counts time_base units: 450000 at 1/90000 is 5 seconds. The
    // container's own duration, in AV_TIME_BASE units, serves only when the stream has none.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        c.length = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (input.format()->duration != AV_NOPTS_VALUE && input.format()->duration > 0)
        c.length = static_cast<double>(input.format()->duration) / AV_TIME_BASE;
    // A count of 0 means the container does not give one, so it is estimated: 5 s at 29.97 per
    // second is 149.85, rounded to 150.
    c.frameCount = stream->nb_frames > 0 ? stream->nb_frames
                                         : static_cast<int64_t>(std::llround(c.length * c.frameRate));
    // Some containers give a frame count and rate but no duration.
    if (c.length <= 0 && c.frameRate > 0) c.length = static_cast<double>(c.frameCount) / c.frameRate;
    if (c.frameRate <= 0 && c.length > 0) c.frameRate = static_cast<double>(c.frameCount) / c.length;
    for (unsigned i = 0; i < input.format()->nb_streams; ++i)
        if (input.format()->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++c.audioTrackCount;
    // Length needs no test of its own, as a positive count and rate have already given it a value.
    // The half-filled result is replaced by one that carries only the error.
    if (c.width <= 0 || c.height <= 0 || c.frameCount <= 0 || c.frameRate <= 0)
        return Container{.error = "\"" + path + "\" does not say its picture size, frame rate or length"};
    return c;
}

const VideoClip::Container& VideoClip::Read() const {
    // A failure is cached too, so a file that appears or is repaired later is not noticed by this
    // clip.
    if (!read_) {
        container_ = ReadContainer(path_);
        read_ = true;
    }
    return container_;
}

const std::string& VideoClip::error() const {
    return Read().error;
}

std::shared_ptr<VideoClip> VideoClip::OpenLater(const std::string& path) {
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    return clip;
}

VideoClipLoad VideoClip::Load(const std::string& path) {
    std::shared_ptr<VideoClip> clip = OpenLater(path);
    if (!clip->error().empty()) return {nullptr, clip->error()};
    return {clip, {}};
}
