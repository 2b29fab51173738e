/*
 * Paints a clip frame by frame into one canvas, converts each to YUV 4:2:0, and muxes it with
 * optional mono sound into an MP4. EncodeClip sets up muxer and encoders, opens the output, writes
 * the header, loops over the frames, then flushes both encoders and writes the trailer; that order
 * is required by the libraries. Video and audio frames both go through Encoder::Send, which shares
 * one packet between them. Errors travel as negative FFmpeg codes and become text only in
 * EncodeClip, which returns at the first one.
 */
#include "tools/assetgen/Video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen {
namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Owns the muxer and both encoders; frees everything on every path out.
struct Encoder {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* vs = nullptr;
    AVStream* as = nullptr;
    AVPacket* pkt = av_packet_alloc();
    bool opened = false;
    ~Encoder() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_packet_free(&pkt);
        if (fmt) {
            // The I/O context is not released by avformat_free_context, so it is closed first, and
            // only if avio_open succeeded.
            if (opened) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }
    // Sends one frame (or nullptr to flush) and writes every packet that comes out.
    int Send(AVCodecContext* ctx, AVStream* st, AVFrame* frame) {
        // Each call drains the encoder until it asks for more input, so the next frame is never
        // refused for a full queue. After a null frame the encoder accepts no more input.
        int r = avcodec_send_frame(ctx, frame);
        if (r < 0) return r;
        while (true) {
            r = avcodec_receive_packet(ctx, pkt);
            // EAGAIN ends a normal call and EOF ends a flush; neither is an error.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
            if (r < 0) return r;
            // A video packet lasts one frame; without it the last frame has no length and the
            // file comes out one frame short.
            if (ctx->codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
            // The muxer may replace a stream's time base when the header is written, so timestamps
            // are converted from encoder ticks here, duration included. The duration must
            // therefore be set before this line.
            av_packet_rescale_ts(pkt, ctx->time_base, st->time_base);
            pkt->stream_index = st->index;
            // This call takes over the packet's data and leaves it blank, which is why one packet
            // can serve every call.
            r = av_interleaved_write_frame(fmt, pkt);
            if (r < 0) return r;
        }
    }
};

// BT.601 limited-range conversion straight from the canvas (premultiplied, so over black), done
// here so the result does not depend on swscale's SIMD paths.
void ToYuv(const Canvas& c, AVFrame* f) {
    int w = c.Width(), h = c.Height();
    // Black gives 16.5, cut to 16, and white gives 235.5, cut to 235; the extra half turns
    // truncation into rounding.
    auto y8 = [](const float* p) {
        return static_cast<std::uint8_t>(
            16.5f + 219.0f * std::clamp(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2], 0.0f, 1.0f));
    };
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by linesize, which can exceed the width because of alignment padding.
        std::uint8_t* out = f->data[0] + static_cast<ptrdiff_t>(y) * f->linesize[0];
        for (int x = 0; x < w; ++x) out[x] = y8(c.Pixel(x, y));
    }
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* u = f->data[1] + static_cast<ptrdiff_t>(y) * f->linesize[1];
        std::uint8_t* v = f->data[2] + static_cast<ptrdiff_t>(y) * f->linesize[2];
        for (int x = 0; x < w / 2; ++x) {
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks a 2×2 block: for x = 3, y = 1 it reads (6,2), (7,2), (6,3), (7,3). Even
                // dimensions keep this inside the canvas.
                const float* p = c.Pixel(x * 2 + k % 2, y * 2 + k / 2);
                r += p[0], g += p[1], b += p[2];
            }
            r = std::clamp(r / 4, 0.0f, 1.0f), g = std::clamp(g / 4, 0.0f, 1.0f),
            b = std::clamp(b / 4, 0.0f, 1.0f);
            // Grey gives 128 in both planes; pure blue gives u = 128.5 + 112, stored as 240.
            u[x] = static_cast<std::uint8_t>(128.5f + 224.0f * (-0.168736f * r - 0.331264f * g + 0.5f * b));
            v[x] = static_cast<std::uint8_t>(128.5f + 224.0f * (0.5f * r - 0.418688f * g - 0.081312f * b));
        }
    }
}

}  // namespace

std::string EncodeClip(const std::string& path, const ClipSpec& spec) {
    if (spec.frames <= 0 || spec.width % 2 || spec.height % 2) return "a clip needs frames and even sizes";
    // The encoders' statistics lines are noise in a build log.
    av_log_set_level(AV_LOG_ERROR);
    Encoder e;
    int r = avformat_alloc_output_context2(&e.fmt, nullptr, "mp4", path.c_str());
    if (r < 0 || !e.fmt) return "mp4 muxer: " + AvError(r);
    e.fmt->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!vc) return "no MPEG-4 encoder";
    e.video = avcodec_alloc_context3(vc);
    e.video->width = spec.width;
    e.video->height = spec.height;
    e.video->pix_fmt = AV_PIX_FMT_YUV420P;
    e.video->time_base = AVRational{1, spec.fps};
    e.video->framerate = AVRational{spec.fps, 1};
    e.video->gop_size = spec.fps;
    // Without B-frames, packets leave in display order.
    e.video->max_b_frames = 0;
    e.video->thread_count = 1;
    e.video->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this asks for a constant quantiser of 4, so size varies with content
    // instead of quality.
    e.video->global_quality = FF_QP2LAMBDA * 4;
    // Must be set before avcodec_open2, which then puts the codec headers in extradata;
    // avcodec_parameters_from_context copies them to the stream afterwards.
    if (e.fmt->oformat->flags & AVFMT_GLOBALHEADER) e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(e.video, vc, nullptr)) < 0) return "video encoder: " + AvError(r);
    e.vs = avformat_new_stream(e.fmt, nullptr);
    e.vs->time_base = e.video->time_base;
    avcodec_parameters_from_context(e.vs->codecpar, e.video);

    if (!spec.audio.samples.empty()) {
        const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!ac) return "no AAC encoder";
        e.audio = avcodec_alloc_context3(ac);
        e.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        e.audio->sample_rate = spec.audio.rate;
        av_channel_layout_default(&e.audio->ch_layout, 1);
        e.audio->bit_rate = 64000;
        e.audio->time_base = AVRational{1, spec.audio.rate};
        e.audio->thread_count = 1;
        e.audio->flags |= AV_CODEC_FLAG_BITEXACT;
        if (e.fmt->oformat->flags & AVFMT_GLOBALHEADER) e.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(e.audio, ac, nullptr)) < 0) return "audio encoder: " + AvError(r);
        e.as = avformat_new_stream(e.fmt, nullptr);
        e.as->time_base = e.audio->time_base;
        avcodec_parameters_from_context(e.as->codecpar, e.audio);
    }

    // The file is opened only once both encoders are ready, so an earlier failure leaves an
    // existing file untouched.
    if ((r = avio_open(&e.fmt->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return "cannot write " + path + ": " + AvError(r);
    e.opened = true;
    if ((r = avformat_write_header(e.fmt, nullptr)) < 0) return "mp4 header: " + AvError(r);

    std::unique_ptr<AVFrame, void (*)(AVFrame*)> vf(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    vf->format = AV_PIX_FMT_YUV420P;
    vf->width = spec.width;
    vf->height = spec.height;
    if ((r = av_frame_get_buffer(vf.get(), 0)) < 0) return AvError(r);
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> af(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });

    // Video and audio are written in step so the muxer interleaves them by time.
    size_t audioPos = 0;
    // Sends whole encoder frames until the given time is covered, so it may run ahead by part of
    // one. At 24 fps, 44100 Hz and 1024-sample frames, the first call aims for 1837 samples and
    // stops at 2048; the second aims for 3675 and stops at 4096. Only the last chunk can be
    // shorter.
    auto pushAudioUntil = [&](double seconds) -> int {
        if (!e.audio) return 0;
        size_t until = std::min(spec.audio.samples.size(), static_cast<size_t>(seconds * spec.audio.rate));
        while (audioPos < until || (seconds < 0 && audioPos < spec.audio.samples.size())) {
            int n =
                static_cast<int>(std::min<size_t>(e.audio->frame_size, spec.audio.samples.size() - audioPos));
            // The encoder may still hold the previous buffer, so each chunk gets a new one. Unref
            // also resets the fields, hence they are filled in again.
            av_frame_unref(af.get());
            af->format = AV_SAMPLE_FMT_FLTP;
            af->sample_rate = spec.audio.rate;
            av_channel_layout_copy(&af->ch_layout, &e.audio->ch_layout);
            af->nb_samples = n;
            int rr = av_frame_get_buffer(af.get(), 0);
            if (rr < 0) return rr;
            std::copy_n(spec.audio.samples.begin() + static_cast<long>(audioPos), n,
                        reinterpret_cast<float*>(af->data[0]));
            // Counted in samples, matching the encoder's time base of 1/rate.
            af->pts = static_cast<int64_t>(audioPos);
            audioPos += n;
            if ((rr = e.Send(e.audio, e.as, af.get())) < 0) return rr;
        }
        return 0;
    };

    Canvas c(spec.width, spec.height);
    for (int i = 0; i < spec.frames; ++i) {
        spec.draw(c, i);
        // The encoder may still reference the last picture; this gives the frame its own buffer
        // before ToYuv overwrites it.
        if ((r = av_frame_make_writable(vf.get())) < 0) return AvError(r);
        ToYuv(c, vf.get());
        vf->pts = i;
        if ((r = e.Send(e.video, e.vs, vf.get())) < 0) return "video encode: " + AvError(r);
        if ((r = pushAudioUntil(static_cast<double>(i + 1) / spec.fps)) < 0)
            return "audio encode: " + AvError(r);
    }
    if ((r = pushAudioUntil(-1)) < 0) return "audio encode: " + AvError(r);
    if ((r = e.Send(e.video, e.vs, nullptr)) < 0) return "video flush: " + AvError(r);
    if (e.audio && (r = e.Send(e.audio, e.as, nullptr)) < 0) return "audio flush: " + AvError(r);
    // Comes after both flushes because it finalises the MP4 index, which must cover every packet.
    if ((r = av_write_trailer(e.fmt)) < 0) return "mp4 trailer: " + AvError(r);
    return "";
}

}  // namespace assetgen
