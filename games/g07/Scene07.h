#pragma once
// The bubble game's scene (game id 7).
#include "games/g07/Game07.h"

class Scene;

/// Scene name of the bubble game in the build list.
inline constexpr const char* kGame07SceneName = FindGame(Game07::id)->sceneName;

/// Builds the bubble game's scene: the frame, the underwater view with its camera, the spawner
/// with its pools and templates, the tap input, the sponsor images and the exit button; every
/// object named after the field that references it, art and sounds from the built-in resources.
void BuildGame07Scene(Scene& scene);
