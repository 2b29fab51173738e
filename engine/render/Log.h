#pragma once
// Where the renderer's development messages go (misuse, driver errors). The engine points this
// at its own log; until then messages go to stderr.
#include <functional>
#include <string_view>

namespace giostra::render {

/// Sends renderer messages to `sink` (empty: back to stderr).
void SetRenderLogSink(std::function<void(std::string_view)> sink);
/// Writes one message.
void RenderLog(std::string_view message);

}  // namespace giostra::render
