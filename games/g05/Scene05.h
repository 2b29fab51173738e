#pragma once
// The can knockdown scene (game id 3).
#include <array>

#include "games/g05/Game05.h"

class Scene;

namespace scene05 {

/// The cans on the counter, bottom row first, left to right: four of 300, then 400, the
/// extra-throw can and 400, then two of 500, and the ×5 can on top.
inline constexpr std::array<int, 10> kCanPoints{300, 300, 300, 300, 400, 5, 400, 500, 500, 0};

/// Scene name of the can knockdown in the build list.
inline constexpr const char* kSceneName = FindGame(Game05::id)->sceneName;

}  // namespace scene05
