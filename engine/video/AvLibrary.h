#pragma once
// Internal: the libav* functions the video code calls, taken from the libraries when a clip is
// first opened. libavformat and libavcodec bring about a hundred codec, network and hardware
// libraries with them; linked at build time they would be loaded on every start, though most
// runs never open a video (and headless ones only read a clip's container when it plays).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>
#include <vector>

class SharedLibrary;

// X(library, function): library is one of avutil, avcodec, avformat, swscale, swresample.
// One entry a line (clang-format would run them together).
// clang-format off
#define GIOSTRA_AV_FUNCTIONS(X) \
    X(avutil, av_strerror) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_frame_unref) \
    X(avutil, av_frame_move_ref) \
    X(avformat, avformat_open_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, av_find_best_stream) \
    X(avformat, avformat_close_input) \
    X(avformat, av_read_frame) \
    X(avformat, av_seek_frame) \
    X(avcodec, avcodec_find_decoder) \
    X(avcodec, avcodec_get_name) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_unref) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avcodec, avcodec_flush_buffers) \
    X(swscale, sws_getCachedContext) \
    X(swscale, sws_scale) \
    X(swscale, sws_freeContext) \
    X(swresample, swr_alloc_set_opts2) \
    X(swresample, swr_init) \
    X(swresample, swr_free) \
    X(swresample, swr_get_out_samples) \
    X(swresample, swr_convert)
// clang-format on

struct AvLibrary {
#define GIOSTRA_AV_POINTER(library, name) decltype(&::name) name = nullptr;
    GIOSTRA_AV_FUNCTIONS(GIOSTRA_AV_POINTER)
#undef GIOSTRA_AV_POINTER
    /// Why the libraries could not be opened; empty when every function above is set.
    std::string error;
    std::vector<std::unique_ptr<SharedLibrary>> libraries;
};

/// The libraries, opened on the first call and kept (a failure too: every later call reports it).
const AvLibrary& Av();
