#pragma once
// The underwater ring scene (game id 9).
#include "games/g09/Game09.h"

class Scene;

/// Backend game id of the ring game.
inline constexpr int kGame09Id = Game09::id;
/// Scene name of the ring game in the build list.
inline constexpr const char* kGame09SceneName = FindGame(kGame09Id)->sceneName;

/// Builds the ring scene: the tank with its floor, the ring, the target by the pearl in its shell,
/// the tuna school, the pufferfish, the sponsor bubbles' template, the ambient fish, the popups'
/// pools, the frame with its display, the exit button and its panel; every object named after the
/// field that references it, art and sounds from the built-in resources.
void BuildGame09Scene(Scene& scene);
