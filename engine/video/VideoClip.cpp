#include "engine/video/VideoClip.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cmath>
#include <filesystem>

#include "engine/video/AvInput.h"

VideoClipLoad VideoClip::Load(const std::string& path) {
    std::string error;
    AvInput input(path, error);
    if (!input.format()) return {nullptr, error};
    const AVStream* stream = input.format()->streams[input.videoStream()];
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    clip->width_ = stream->codecpar->width;
    clip->height_ = stream->codecpar->height;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        clip->length_ = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (input.format()->duration != AV_NOPTS_VALUE && input.format()->duration > 0)
        clip->length_ = static_cast<double>(input.format()->duration) / AV_TIME_BASE;
    clip->frameCount_ = stream->nb_frames > 0
                            ? stream->nb_frames
                            : static_cast<int64_t>(std::llround(clip->length_ * clip->frameRate_));
    // Some containers give a frame count and rate but no duration.
    if (clip->length_ <= 0 && clip->frameRate_ > 0)
        clip->length_ = static_cast<double>(clip->frameCount_) / clip->frameRate_;
    if (clip->frameRate_ <= 0 && clip->length_ > 0)
        clip->frameRate_ = static_cast<double>(clip->frameCount_) / clip->length_;
    for (unsigned i = 0; i < input.format()->nb_streams; ++i)
        if (input.format()->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++clip->audioTrackCount_;
    if (clip->width_ <= 0 || clip->height_ <= 0 || clip->frameCount_ <= 0 || clip->frameRate_ <= 0)
        return {nullptr, "\"" + path + "\" does not say its picture size, frame rate or length"};
    return {clip, {}};
}
