#pragma once
// The match-three scene (game id 10).
#include "games/g10/Game10.h"
#include "games/g10/Level10Rules.h"

class Scene;

/// Backend game id of the match-three game.
inline constexpr int kGame10Id = Game10::id;
/// Scene name of the match-three game in the build list.
inline constexpr const char* kGame10SceneName = FindGame(kGame10Id)->sceneName;

/// Builds the match-three scene with the moves level: every object named after the field that
/// references it, the exit button and its panel, art and sounds from the built-in resources.
void BuildGame10Scene(Scene& scene);
/// The same scene with the level of the given kind switched on.
void BuildGame10Scene(Scene& scene, LevelType level);
