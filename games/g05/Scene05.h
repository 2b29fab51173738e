#pragma once
// The can knockdown scene (game id 3).
#include <array>

#include "games/g05/Game05.h"

class Scene;

namespace scene05 {

/// Scene name of the can knockdown in the build list.
inline constexpr const char* kSceneName = FindGame(Game05::id)->sceneName;

}  // namespace scene05
