#pragma once
// The archery scene (game id 2).

class Scene;

// Game02::BuildScene (games/g02/Game02.h) builds it: the range with its three targets and the
// archer, the arrow template, the preview's cameras and side view, the drones, the intro video,
// the display on the kit's frame and the exit button; every object named after the field that
// references it, art and sounds from the built-in resources.

/// Layer of the surfaces where the landing preview may end (the rings and the ground).
inline constexpr int kBersagliLayer02 = 8;
/// Layer drawn only by the side view's camera (the trajectory line and the landing markers).
inline constexpr int kSideViewLayer02 = 9;
/// Layer of the drone's billboard, which touches nothing of the range.
inline constexpr int kDroneLayer02 = 10;
