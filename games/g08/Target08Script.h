#pragma once
// The drag target: every frame it stands where the pointer points, mapped linearly from the
// screen onto a rectangle of the board's plane (x −6 … 6, y −8 … 16; z kept).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Target08Script : public Component {
public:
    void Update() override;
    /// The target's point for a screen point (pixels, origin bottom-left).
    Vector3 PointFor(Vector2 screen) const;
    /// The screen point that puts the target on a world point (its x and y, clamped into the
    /// rectangle).
    Vector2 ScreenPointFor(Vector3 world) const;

private:
    float minX = -6;
    float maxX = 6;
    float minY = -8;
    float maxY = 16;
};
