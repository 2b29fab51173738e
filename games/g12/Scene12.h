#pragma once
// The fruit-picking scene (game id 12).
#include "games/g12/Game12.h"

class Scene;

/// Backend game id of the fruit-picking game.
inline constexpr int kGame12Id = Game12::id;
/// Scene name of the fruit-picking game in the build list.
inline constexpr const char* kGame12SceneName = FindGame(kGame12Id)->sceneName;

/// Points of a grabbed fruit: the twenty fruits of a play make 30000.
inline constexpr int kFruitPoints12 = 1500;
/// Points of a grabbed stone.
inline constexpr int kStonePoints12 = -500;

/// Where the terrain stands: its holes are the spawn points, in three rows.
inline constexpr float kTerrainY12 = 0.2f;

/// Builds the fruit-picking scene: the frame, the terrain with its nine holes, the pools of eight
/// fruits and two stones, the hand, the tutorial, the countdown picture, the exit button and its
/// panel; every object named after the field that references it.
void BuildGame12Scene(Scene& scene);
