#pragma once
// The board's orthographic view: it maps screen pixels (origin bottom-left) to the world plane
// the pieces stand on and back, for the touch input and the automation driver.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BoardCamera10 : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 2.2f;

    /// Screen pixels → world point at `depth` in front of the camera.
    Vector3 ScreenToWorldPoint(Vector2 screen, float depth) const;
    /// World point → screen pixels.
    Vector2 WorldToScreenPoint(Vector3 world) const;
};
