#pragma once
// The few lines of camera math that picking needs: a perspective camera at an object's transform,
// looking along its +Z with +Y up, and the ray through a screen point (pixels, origin bottom-left).
// Kept apart so the renderer's camera can supply the same ray later.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

class Transform;

/// A perspective view: vertical field of view in degrees, clip planes, and the screen in pixels.
struct PerspectiveView {
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vector2 screenSize{1080, 1920};
    float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }
};

/// The ray from the near plane through `screenPoint` (pixels, (0, 0) at the bottom left).
Ray ScreenPointToRay(const Transform& camera, const PerspectiveView& view, Vector2 screenPoint);
