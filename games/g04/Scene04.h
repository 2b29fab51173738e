#pragma once
// The tilting maze's scene (game id 5).
#include "engine/core/Math.h"
#include "games/g04/Game04.h"

class Scene;

/// Scene name of the tilting maze in the build list.
inline constexpr const char* kGame04SceneName = FindGame(Game04::id)->sceneName;

/// The camera looks at this world point from kCameraHeight04 above and kCameraBack04 toward the
/// bottom of the screen (+x), with a vertical field of view of kCameraFov04 degrees: the whole
/// board shows under the display.
inline const Vector3 kBoardLookAt04{-1.1f, 0, 0};
inline constexpr float kCameraHeight04 = 22.5f, kCameraBack04 = 4.5f, kCameraFov04 = 44.0f;

/// Builds the maze scene: the frame, the three mazes (one active per play) with their boards,
/// walls, holes, goal, coins and diamonds, the ball's and the effect's templates, the start
/// picture, the sponsor logo and the exit button; every object named after the field that
/// references it, art and sounds from the built-in resources.
void BuildGame04Scene(Scene& scene);
