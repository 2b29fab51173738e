#pragma once
// Process state the scene layer's files share (not part of the public interface).
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace scene_graphics {
/// The global shader vectors by name.
std::map<std::string, Vector4, std::less<>>& Globals();
}  // namespace scene_graphics
