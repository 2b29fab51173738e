#pragma once
// The frame's small animations, each a FrameTask to start from the component that owns it:
// counts of points (count-ups and count-downs) and the scale step of the countdown's pop-in.
#include <functional>

#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

class Transform;

/// Counts from `a` to `b`: progress grows each frame by frame delta × 4 ÷ `duration` (so a
/// duration argument of 2 counts for 0.5 s), and `write` gets a + (b − a) × progress truncated
/// toward zero; the last value written is exactly `b`. The first step runs in the frame it starts.
FrameTask CountPoints(int a, int b, float duration, std::function<void(int)> write);

/// The value a count writes at `progress` (0…1): a + (b − a) × progress, truncated toward zero.
int CountValue(int a, int b, float progress);

/// Scales `target` from `from` to `to` (x, y; z becomes 0) over `duration` seconds of game time;
/// ends on the first frame at which progress was already complete. Stops if the object goes away.
FrameTask ScaleStep(Transform& target, Vector2 from, Vector2 to, float duration);
