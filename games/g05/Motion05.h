#pragma once
// The two moves the ball's roll-in and the intro animation are made of. Both activate the object
// first, follow the module's tween rule (progress += frame delta ÷ duration, the value written
// at the clamped progress, done on the first step already complete) and stop if the object goes.
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

class GameObject;

namespace motion05 {

/// Moves `go`'s local position from `startPosition` to `endPosition` over `timeDuration` seconds.
FrameTask Position(GameObject* go, Vector3 startPosition, Vector3 endPosition, float timeDuration);
/// Turns `go` (world rotation) by a spherical blend from `startRotation` to `endRotation`.
FrameTask Rotate(GameObject* go, Quaternion startRotation, Quaternion endRotation, float timeDuration);

}  // namespace motion05
