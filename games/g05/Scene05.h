#pragma once
// The can knockdown scene (game id 3).
#include <array>

class Scene;

namespace scene05 {

/// The cans on the counter, bottom row first, left to right: four of 300, then 400, the
/// extra-throw can and 400, then two of 500, and the ×5 can on top.
inline constexpr std::array<int, 10> kCanPoints{300, 300, 300, 300, 400, 5, 400, 500, 500, 0};

}  // namespace scene05

/// Builds the can knockdown scene: the stall (counter, cans, catch zone, floor, back curtain, sky
/// with clouds, the ball's ledge and the sponsor's sign) under a fixed camera, the play frame with
/// its display, the flick control in use and the slingshot built but off, the intro, the final
/// panel with its ×5 stage and the exit button; art and sounds from the built-in resources.
void BuildGame05Scene(Scene& scene);
