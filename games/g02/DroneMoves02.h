#pragma once
// The drones' move and rotate tasks: progress grows by frame delta ÷ duration, the value is the
// blend of start and end at the curve's value of the clamped progress, and the task ends on the
// first frame at which the progress was already complete.
#include <functional>

#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

class Transform;

namespace archery {
/// An easing curve over 0 … 1.
using Curve = std::function<float(float)>;
/// The standard smooth step from 0 to 1.
float EaseInOut(float t);
/// The quaternion blend (normalised linear, along the shorter way) of two rotations.
Quaternion Blend(Quaternion a, Quaternion b, float t);
/// Moves `target`'s local position from `start` to `end`.
FrameTask MoveLocal(Transform& target, Vector3 start, Vector3 end, float duration, Curve curve);
/// Turns `target`'s world rotation from its rotation now to `end`.
FrameTask RotateWorld(Transform& target, Quaternion end, float duration, Curve curve);
}  // namespace archery
