#pragma once
// The lane runner's scene: the frame (display, managers, final panel, exit panel), the runner with
// its sword, the road and its spawners, the drone with the sponsor's billboard and the sky.
#include "engine/core/Scene.h"

/// The scene's name in the build list.
inline constexpr const char* kGame01SceneName = "Game01LaneRunner";

/// Builds the lane runner's scene into `scene`.
void BuildGame01Scene(Scene& scene);
