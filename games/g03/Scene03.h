#pragma once
// The quiz scene (game id 6).
class Scene;

/// Scene name of the quiz in the build list.
inline constexpr const char* kGame03SceneName = "Game03Quiz";
/// Backend game id of the quiz.
inline constexpr int kGame03Id = 6;

/// Builds the quiz scene: every object named after the field that references it, the exit
/// button and its panel, the art and sounds from the built-in resources.
void BuildGame03Scene(Scene& scene);
