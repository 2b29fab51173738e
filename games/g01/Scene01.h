#pragma once
// The lane runner's scene (game id 1): the frame (display, managers, final panel, exit panel), the
// runner with its sword, the road and its spawners, the drone with the sponsor's billboard and
// the sky.
#include "games/g01/Game01.h"

class Scene;

/// Scene name of the lane runner in the build list.
inline constexpr const char* kGame01SceneName = FindGame(Game01::id)->sceneName;

/// Builds the lane runner's scene into `scene`.
void BuildGame01Scene(Scene& scene);
