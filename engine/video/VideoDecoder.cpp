/*
 * Turns a picture index into pixels in steps: ShowFrame decides whether to seek, NextPicture feeds
 * packets to the codec until a picture comes out, and Convert scales that picture into the
 * caller's buffer. They share frame_, the latest decoded picture, and current_, its index, which
 * NextPicture updates together. Sound takes a separate path: DecodeAudioTrack opens the file with
 * an input and codec of its own, so it does not move the picture position.
 */
#include "engine/video/VideoDecoder.h"

#include <cmath>

#include "engine/video/AvLibrary.h"
#include "engine/video/RgbaFrameBuffer.h"

namespace {
// Beyond this many pictures ahead a seek is quicker than decoding every picture on the way.
constexpr int64_t kSeekAhead = 50;

// The caller owns the returned context and frees it with avcodec_free_context. On null, `error`
// holds the reason without the file path, which Open puts in front.
AVCodecContext* OpenCodec(const AVStream* stream, std::string& error) {
    const AVCodec* decoder = Av().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        error = std::string("no decoder for ") + Av().avcodec_get_name(stream->codecpar->codec_id);
        return nullptr;
    }
    AVCodecContext* codec = Av().avcodec_alloc_context3(decoder);
    Av().avcodec_parameters_to_context(codec, stream->codecpar);
    // Packets carry timestamps in the stream's unit, which the codec parameters do not include, so
    // it is set here before the codec opens.
    codec->pkt_timebase = stream->time_base;
    if (int rc = Av().avcodec_open2(codec, decoder, nullptr); rc < 0) {
        error = "cannot open the decoder: " + AvErrorText(rc);
        // Freeing through the pointer also sets it to null, so the return below reports the
        // failure.
        Av().avcodec_free_context(&codec);
    }
    return codec;
}
}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(path, error));
    if (!decoder->input_.format()) return nullptr;
    const AVStream* stream = decoder->input_.format()->streams[decoder->input_.videoStream()];
    decoder->codec_ = OpenCodec(stream, error);
    if (!decoder->codec_) {
        error = "\"" + path + "\": " + error;
        return nullptr;
    }
    // A stream without an average rate falls back to r_frame_rate. If that is unusable too,
    // frameRate_ keeps its default of 25, so Seek can divide by it.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) decoder->frameRate_ = av_q2d(rate);
    decoder->frame_ = Av().av_frame_alloc();
    decoder->packet_ = Av().av_packet_alloc();
    return decoder;
}

VideoDecoder::~VideoDecoder() {
    // Each one only when it was made: a decoder whose input did not open never reached the library.
    if (sws_) Av().sws_freeContext(sws_);
    if (packet_) Av().av_packet_free(&packet_);
    if (frame_) Av().av_frame_free(&frame_);
    if (codec_) Av().avcodec_free_context(&codec_);
}

int64_t VideoDecoder::IndexOf(const AVFrame* frame) const {
    const AVStream* stream = input_.format()->streams[input_.videoStream()];
    // Prefers libavcodec's best-effort timestamp. A picture with no timestamp at all counts as the
    // one after current_, so this must run before current_ changes. Otherwise, with a time base of
    // 1/12800 at 25 pictures a second, a timestamp 1024 past the stream's start gives 1024 / 12800
    // * 25 = 2.
    int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (pts == AV_NOPTS_VALUE) return current_ + 1;
    if (stream->start_time != AV_NOPTS_VALUE) pts -= stream->start_time;
    return std::llround(static_cast<double>(pts) * av_q2d(stream->time_base) * frameRate_);
}

// Asks the codec for a picture first and reads another packet only when it answers EAGAIN, because
// one packet may yield no picture or several. False means nothing more can be decoded from here;
// frame_ and current_ then keep the last picture.
bool VideoDecoder::NextPicture() {
    AVFrame* next = Av().av_frame_alloc();
    for (;;) {
        int rc = Av().avcodec_receive_frame(codec_, next);
        if (rc == 0) {
            current_ = IndexOf(next);
            // av_frame_move_ref overwrites its target without releasing it, so the old picture's
            // buffers must be let go first.
            Av().av_frame_unref(frame_);
            Av().av_frame_move_ref(frame_, next);
            Av().av_frame_free(&next);
            ++picturesDecoded_;
            return true;
        }
        if (rc != AVERROR(EAGAIN) || drained_) break;
        rc = Av().av_read_frame(input_.format(), packet_);
        if (rc < 0) {
            // End of file: flush the pictures the decoder still holds.
            Av().avcodec_send_packet(codec_, nullptr);
            // The null packet is sent once per pass. The loop then goes on receiving the held
            // pictures until the codec reports its end, which breaks out.
            drained_ = true;
            continue;
        }
        if (packet_->stream_index == input_.videoStream()) Av().avcodec_send_packet(codec_, packet_);
        Av().av_packet_unref(packet_);
    }
    Av().av_frame_free(&next);
    return false;
}

// The inverse of IndexOf: picture 50 at 25 a second is 2 s, or 25600 in units of 1/12800, plus the
// stream's start time. BACKWARD lands on a key frame at or before that point, so ShowFrame still
// has to decode forward to the wanted picture.
void VideoDecoder::Seek(int64_t index) {
    const AVStream* stream = input_.format()->streams[input_.videoStream()];
    int64_t ts =
        static_cast<int64_t>(std::floor(static_cast<double>(index) / frameRate_ / av_q2d(stream->time_base)));
    if (stream->start_time != AV_NOPTS_VALUE) ts += stream->start_time;
    Av().av_seek_frame(input_.format(), input_.videoStream(), ts, AVSEEK_FLAG_BACKWARD);
    // Pictures held from the old position would otherwise come out after the jump. The flush also
    // lets a drained codec accept packets again.
    Av().avcodec_flush_buffers(codec_);
    drained_ = false;
    // The position is unknown until the next picture is decoded. frame_ still holds the old one,
    // so -1 also marks it as stale.
    current_ = -1;
}

void VideoDecoder::Convert(RgbaFrameBuffer& out) {
    if (out.width <= 0 || out.height <= 0) out.Resize(frame_->width, frame_->height);
    // Reuses the scaler while sizes and pixel format stay the same, and replaces it when the
    // picture or the target changes.
    sws_ = Av().sws_getCachedContext(sws_, frame_->width, frame_->height,
                                     static_cast<AVPixelFormat>(frame_->format), out.width, out.height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return;
    uint8_t* dst[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {out.width * 4, 0, 0, 0};
    Av().sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
    ++out.version;
}

bool VideoDecoder::ShowFrame(int64_t index, RgbaFrameBuffer& out) {
    // The picture is already decoded, but it is converted again because `out` may be another
    // buffer or have another size.
    if (index == current_ && frame_->data[0]) {
        Convert(out);
        return true;
    }
    // From picture 10, asking for 60 decodes forward, while 61 or 9 seeks. Before the first
    // picture there is no seek, and decoding runs from the start.
    if (current_ >= 0 && (index < current_ || index > current_ + kSeekAhead)) Seek(index);
    bool any = current_ >= 0 && frame_->data[0];
    while (current_ < index) {
        if (!NextPicture()) break;  // past the last picture: the last one stays
        any = true;
    }
    if (!any) return false;
    Convert(out);
    return true;
}

DecodedAudio VideoDecoder::DecodeAudioTrack(const std::string& path, int track) {
    DecodedAudio audio;
    std::string error;
    AvInput input(path, error);
    if (!input.format()) return audio;
    int streamIndex = -1;
    // `seen` grows only on audio streams, since the type is tested first. With streams video,
    // audio, audio, track 1 gives stream 2.
    for (unsigned i = 0, seen = 0; i < input.format()->nb_streams; ++i)
        if (input.format()->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && int(seen++) == track) {
            streamIndex = static_cast<int>(i);
            break;
        }
    if (streamIndex < 0) return audio;
    AVCodecContext* codec = OpenCodec(input.format()->streams[streamIndex], error);
    if (!codec) return audio;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* swr = nullptr;
    Av().swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, audio.frequency, &codec->ch_layout,
                             codec->sample_fmt, codec->sample_rate, 0, nullptr);
    if (!swr || Av().swr_init(swr) < 0) {
        Av().swr_free(&swr);
        Av().avcodec_free_context(&codec);
        return audio;
    }
    AVPacket* packet = Av().av_packet_alloc();
    AVFrame* frame = Av().av_frame_alloc();
    auto drain = [&](bool flush) {
        while (Av().avcodec_receive_frame(codec, frame) == 0) {
            // The resampler gives an upper bound for its output, so the vector grows to that and
            // is then cut to what arrived. A bound of 1100 with 1024 delivered adds 2200 values
            // and keeps 2048, two per stereo sample. `dst` is taken after the resize, which may
            // move the data.
            const int room = Av().swr_get_out_samples(swr, frame->nb_samples);
            const size_t at = audio.samples.size();
            audio.samples.resize(at + static_cast<size_t>(room) * 2);
            uint8_t* dst = reinterpret_cast<uint8_t*>(audio.samples.data() + at);
            const int got = Av().swr_convert(
                swr, &dst, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            audio.samples.resize(at + static_cast<size_t>(std::max(got, 0)) * 2);
        }
        if (flush) {
            // The resampler can hold back samples when it changes the rate; converting with no
            // input fetches that tail.
            const int room = Av().swr_get_out_samples(swr, 0);
            if (room <= 0) return;
            const size_t at = audio.samples.size();
            audio.samples.resize(at + static_cast<size_t>(room) * 2);
            uint8_t* dst = reinterpret_cast<uint8_t*>(audio.samples.data() + at);
            const int got = Av().swr_convert(swr, &dst, room, nullptr, 0);
            audio.samples.resize(at + static_cast<size_t>(std::max(got, 0)) * 2);
        }
    };
    while (Av().av_read_frame(input.format(), packet) >= 0) {
        if (packet->stream_index == streamIndex && Av().avcodec_send_packet(codec, packet) >= 0) drain(false);
        Av().av_packet_unref(packet);
    }
    Av().avcodec_send_packet(codec, nullptr);
    drain(true);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().swr_free(&swr);
    Av().avcodec_free_context(&codec);
    return audio;
}
