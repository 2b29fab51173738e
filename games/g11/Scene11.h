#pragma once
// The snake scene (game id 11).

class Scene;

/// Builds the snake scene: the field with its walls and background, the snake, the input, the
/// frame's display and panels, the tutorial and the sponsor template; every object named after
/// the field that references it, art and sounds from the built-in resources.
void BuildGame11Scene(Scene& scene);
