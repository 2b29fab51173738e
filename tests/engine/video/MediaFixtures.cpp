/*
 * Encodes generated pictures and sine tones into small media files with FFmpeg's libraries, and
 * also supplies raw tone samples and an empty folder to write in. Both file encoders take one
 * path: choose the container from the extension, open the encoders and add their streams, write
 * the header, send the frames, flush with a null frame, and write the trailer. That order matters,
 * because the header describes the streams and the trailer completes the file. Output owns the
 * contexts, so an early return on an error still releases them. Errors travel as strings, with an
 * empty one meaning success.
 */
#include "tests/engine/video/MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
std::string AvError(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// Owns the container context, its open file and the encoders. The file is closed before the
// container context is freed, because the handle is reached through that context. Streams belong
// to the container and are freed with it, so nothing else may free them.
struct Output {
    AVFormatContext* format = nullptr;
    std::vector<AVCodecContext*> codecs;
    ~Output() {
        for (AVCodecContext* c : codecs) avcodec_free_context(&c);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// Sends one frame (or null to flush) and writes every packet the encoder gives back.
std::string Encode(Output& out, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    // A null frame tells the encoder that no more input comes, and it then hands out what it still
    // holds. After that it takes no further frames.
    int rc = avcodec_send_frame(codec, frame);
    if (rc < 0) return "send frame: " + AvError(rc);
    AVPacket* packet = av_packet_alloc();
    std::string error;
    // One frame can yield no packet, one or several, so the encoder is drained until it reports a
    // code below zero.
    while ((rc = avcodec_receive_packet(codec, packet)) >= 0) {
        // The encoder counts time in its own units and the container may have chosen others when
        // the header was written. Picture 5 at 1/25 s becomes 2560 in a stream that counts in
        // 1/12800 s.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        // A new packet carries index 0, so without this line the sound would be filed under the
        // video stream.
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank for the next round.
        // It also orders packets of different streams by time, which matters because all pictures
        // are encoded before the sound.
        if ((rc = av_interleaved_write_frame(out.format, packet)) < 0) {
            error = "write: " + AvError(rc);
            break;
        }
    }
    av_packet_free(&packet);
    // EAGAIN means the encoder wants another frame and EOF that flushing is done, so both are
    // normal ends. A write error found in the loop is kept as it is.
    if (error.empty() && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) error = "receive packet: " + AvError(rc);
    return error;
}

// Returns the opened encoder, still owned by `out`, and hands the new stream back through
// `stream`. On failure it returns null with `error` filled in and adds no stream.
AVCodecContext* OpenAudioEncoder(Output& out, const AVCodec* encoder, int frequency, int channels,
                                 AVStream*& stream, std::string& error) {
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    // Handed to `out` straight away, so the failure return below does not leak it.
    out.codecs.push_back(codec);
    // The encoder's first listed format is taken, and planar float if it lists none. EncodeTone
    // adapts its samples to the choice.
    codec->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = frequency;
    av_channel_layout_default(&codec->ch_layout, channels);
    if (encoder->id == AV_CODEC_ID_VORBIS) {
        // Variable rate: a fixed bit rate has no setup at every channel count and sample rate.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 4;
    } else {
        codec->bit_rate = 96000;
    }
    // One tick is one sample, which lets EncodeTone use its sample position as the timestamp.
    codec->time_base = AVRational{1, frequency};
    // FFmpeg's own Vorbis encoder is marked experimental and does not open without this.
    codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    // Containers such as MP4 keep the encoder's setup data in their header instead of in the
    // packets. The flag has to be set before the encoder is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int rc = avcodec_open2(codec, encoder, nullptr); rc < 0) {
        error = "open audio encoder: " + AvError(rc);
        return nullptr;
    }
    // The stream is made after opening, since only then are the setup data and final parameters
    // there to be copied into it.
    stream = avformat_new_stream(out.format, nullptr);
    stream->time_base = codec->time_base;
    avcodec_parameters_from_context(stream->codecpar, codec);
    return codec;
}

// Writes `total` sample frames of a tone (amplitude 0 for silence) through an opened audio encoder.
std::string EncodeTone(Output& out, AVCodecContext* codec, AVStream* stream, int64_t total, float amplitude) {
    // PCM encoders report a frame size of 0, meaning that they take any number of samples, so 1024
    // is used for them.
    const int frameSize = codec->frame_size > 0 ? codec->frame_size : 1024;
    AVFrame* frame = av_frame_alloc();
    std::string error;
    for (int64_t done = 0; done < total && error.empty(); done += frameSize) {
        // The last frame holds what is left. For 52920 samples in steps of 1024 there are 52
        // frames, and the last has 52920 - 51 * 1024 = 696 samples.
        frame->nb_samples = static_cast<int>(std::min<int64_t>(frameSize, total - done));
        frame->format = codec->sample_fmt;
        frame->sample_rate = codec->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        // The buffer's size follows from the format, sample count and channel layout, so these are
        // set first. They are set again on each pass because the unref at the end of the loop
        // clears them.
        av_frame_get_buffer(frame, 0);
        const bool planar = av_sample_fmt_is_planar(codec->sample_fmt);
        const int channels = codec->ch_layout.nb_channels;
        for (int i = 0; i < frame->nb_samples; ++i) {
            // The phase comes from the position in the whole tone, not in this frame, so the wave
            // runs on without a jump between frames.
            const float v = amplitude * std::sin(2.0 * M_PI * 440.0 * double(done + i) / codec->sample_rate);
            for (int c = 0; c < channels; ++c) {
                // 16-bit samples are interleaved in the first plane, planar float has one plane
                // per channel, and the remaining case is interleaved float. Other sample formats
                // are not handled here.
                if (codec->sample_fmt == AV_SAMPLE_FMT_S16)
                    reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] =
                        static_cast<int16_t>(v * 32767);
                else if (planar)
                    reinterpret_cast<float*>(frame->data[c])[i] = v;
                else
                    reinterpret_cast<float*>(frame->data[0])[i * channels + c] = v;
            }
        }
        frame->pts = done;
        error = Encode(out, codec, stream, frame);
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    return error;
}

// The container is guessed from the path's extension, and an extension that FFmpeg does not know
// comes back as an error.
std::string OpenFile(Output& out, const std::string& path) {
    if (int rc = avformat_alloc_output_context2(&out.format, nullptr, nullptr, path.c_str()); rc < 0)
        return "container for " + path + ": " + AvError(rc);
    return {};
}

// Call this once all streams are added. Writing the header may change a stream's time base, which
// is why Encode reads it afresh for each packet.
std::string StartWriting(Output& out, const std::string& path) {
    if (int rc = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE); rc < 0)
        return "open: " + AvError(rc);
    if (int rc = avformat_write_header(out.format, nullptr); rc < 0) return "header: " + AvError(rc);
    return {};
}
}  // namespace

std::string EncodeTestVideo(const std::string& path, const TestVideoSpec& spec) {
    Output out;
    if (std::string e = OpenFile(out, path); !e.empty()) return e;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return "no MPEG-4 encoder";
    AVCodecContext* video = avcodec_alloc_context3(encoder);
    out.codecs.push_back(video);
    video->width = spec.width;
    video->height = spec.height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so the frame index serves as the timestamp.
    video->time_base = AVRational{1, spec.fps};
    video->framerate = AVRational{spec.fps, 1};
    video->gop_size = spec.gop;
    // Without B-frames the pictures are stored in the order in which they are shown.
    video->max_b_frames = 0;
    // A fine fixed quantiser keeps the solid colours close to what was encoded.
    video->flags |= AV_CODEC_FLAG_QSCALE;
    video->global_quality = FF_QP2LAMBDA * 2;
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int rc = avcodec_open2(video, encoder, nullptr); rc < 0) return "open video encoder: " + AvError(rc);
    AVStream* videoStream = avformat_new_stream(out.format, nullptr);
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;
    avcodec_parameters_from_context(videoStream->codecpar, video);

    AVCodecContext* audio = nullptr;
    AVStream* audioStream = nullptr;
    if (spec.withAudio) {
        // AVI gets uncompressed 16-bit sound and MP4 gets AAC.
        const AVCodec* audioEncoder =
            avcodec_find_encoder(path.ends_with(".avi") ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_AAC);
        if (!audioEncoder) return "no audio encoder";
        std::string error;
        audio = OpenAudioEncoder(out, audioEncoder, 44100, 2, audioStream, error);
        if (!audio) return error;
    }
    if (std::string e = StartWriting(out, path); !e.empty()) return e;

    SwsContext* sws = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // Three bytes per pixel with no padding between rows: 64 x 48 needs 9216 bytes.
    std::vector<uint8_t> rgb(static_cast<size_t>(spec.width * spec.height * 3));
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = spec.width;
    frame->height = spec.height;
    av_frame_get_buffer(frame, 0);
    std::string error;
    for (int i = 0; i < spec.frames && error.empty(); ++i) {
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x) {
                // At width 64 the columns 0 to 31 are the left half and 32 to 63 the right.
                // Without a colour function the picture is black.
                const Rgb c = spec.colour ? spec.colour(i, x >= spec.width / 2) : Rgb{};
                uint8_t* p = &rgb[static_cast<size_t>((y * spec.width + x) * 3)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        // The encoder may still hold the previous picture's buffer. This gives the frame a buffer
        // of its own in that case, so drawing does not change a picture already sent.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {rgb.data()};
        const int srcStride[1] = {spec.width * 3};
        sws_scale(sws, src, srcStride, 0, spec.height, frame->data, frame->linesize);
        frame->pts = i;
        error = Encode(out, video, videoStream, frame);
    }
    if (error.empty()) error = Encode(out, video, videoStream, nullptr);
    av_frame_free(&frame);
    sws_freeContext(sws);
    if (error.empty() && audio) {
        // The sound is made as long as the pictures: 30 frames at 25 fps give 44100 * 30 / 25 =
        // 52920 samples.
        const int64_t samples = static_cast<int64_t>(44100.0 * spec.frames / spec.fps);
        error = EncodeTone(out, audio, audioStream, samples, 0.f);
        if (error.empty()) error = Encode(out, audio, audioStream, nullptr);
    }
    // The trailer is written only after both encoders are flushed. For MP4 this is the step that
    // completes the index.
    if (error.empty())
        if (int rc = av_write_trailer(out.format); rc < 0) error = "trailer: " + AvError(rc);
    return error;
}

std::string EncodeTestOgg(const std::string& path, double seconds, int frequency, int channels) {
    Output out;
    if (std::string e = OpenFile(out, path); !e.empty()) return e;
    // libvorbis is preferred, and another Vorbis encoder is used where the FFmpeg build lacks it.
    const AVCodec* encoder = avcodec_find_encoder_by_name("libvorbis");
    if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_VORBIS);
    if (!encoder) return "no Vorbis encoder";
    AVStream* stream = nullptr;
    std::string error;
    AVCodecContext* codec = OpenAudioEncoder(out, encoder, frequency, channels, stream, error);
    if (!codec) return error;
    if (std::string e = StartWriting(out, path); !e.empty()) return e;
    // Rounded to the nearest sample: 0.5 s at 22050 Hz gives 11025. The amplitude of 0.5 makes
    // this tone audible, unlike the video's silent track.
    error = EncodeTone(out, codec, stream, std::llround(seconds * frequency), 0.5f);
    if (error.empty()) error = Encode(out, codec, stream, nullptr);
    if (error.empty())
        if (int rc = av_write_trailer(out.format); rc < 0) error = "trailer: " + AvError(rc);
    return error;
}

// The result holds frames times channels values, with the same sample in each channel: 0.1 s at
// 8000 Hz in stereo gives 1600. Amplitude must stay between -1 and 1 to fit 16 bits; 0.5 peaks at
// 16383.
std::vector<int16_t> ToneSamples(double seconds, int frequency, int channels, float amplitude) {
    const auto frames = static_cast<size_t>(std::llround(seconds * frequency));
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const auto v =
            static_cast<int16_t>(amplitude * 32767 * std::sin(2.0 * M_PI * 440.0 * double(i) / frequency));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
    }
    return samples;
}

// Whatever an earlier call with the same name left behind is deleted, so a test that writes
// several files should call this once and keep the path.
std::string TestMediaDir(const std::string& name) {
    const char* binary = std::getenv("GIOSTRA_BINARY_DIR");
    std::filesystem::path dir = std::filesystem::path(binary ? binary : "/tmp") / "test-media" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
