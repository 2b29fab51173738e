#pragma once
// The word game's scene (game id 8).

class Scene;

/// Builds the word game's scene: the board's camera and light, the slot row and the two tile
/// rows with their templates, the drag target and input, the display (points, timer, lives, help
/// and reset buttons), the floating points texts, the sponsor logo, the clouds, the final score
/// panel and the exit button with its panel; every object named after the field that references it.
void BuildGame08Scene(Scene& scene);
