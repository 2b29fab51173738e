/*
 * Routes render messages to one process-wide sink, or to stderr while none is set; setting an
 * empty function restores stderr.
 */
#include "engine/render/Log.h"

#include <cstdio>
#include <string>

namespace giostra::render {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void SetRenderLogSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}

void RenderLog(std::string_view message) {
    if (Sink()) {
        Sink()(message);
    } else {
        // The explicit length matters because a string_view need not be null-terminated.
        std::fprintf(stderr, "render: %.*s\n", int(message.size()), message.data());
    }
}

}  // namespace giostra::render
