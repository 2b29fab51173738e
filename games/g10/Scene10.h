#pragma once
// The match-three scene (game id 10).
#include "games/g10/Level10Rules.h"

class Scene;

/// Scene name of the match-three game in the build list.
inline constexpr const char* kGame10SceneName = "Game10MatchThree";
/// Backend game id of the match-three game.
inline constexpr int kGame10Id = 10;

/// Builds the match-three scene with the moves level: every object named after the field that
/// references it, the exit button and its panel, art and sounds from the built-in resources.
void BuildGame10Scene(Scene& scene);
/// The same scene with the level of the given kind switched on.
void BuildGame10Scene(Scene& scene, LevelType level);
