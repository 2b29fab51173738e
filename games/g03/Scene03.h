#pragma once
// The quiz scene (game id 6).
#include "games/g03/Game03.h"
class Scene;

/// Backend game id of the quiz.
inline constexpr int kGame03Id = Game03::id;
/// Scene name of the quiz in the build list.
inline constexpr const char* kGame03SceneName = FindGame(kGame03Id)->sceneName;

/// Builds the quiz scene: every object named after the field that references it, the exit
/// button and its panel, the art and sounds from the built-in resources.
void BuildGame03Scene(Scene& scene);
