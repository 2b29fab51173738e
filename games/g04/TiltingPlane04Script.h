#pragma once
// The maze's tilting board: every frame it turns toward the rotation the device's acceleration
// asks for (TiltTarget04), by a normalised interpolation with the factor frame delta × multiplier.
// The board is a kinematic body, so that turning it pushes the ball on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TiltingPlane04Script : public Component {
public:
    /// Degrees of the largest tilt on each axis.
    float maxTiltAngle = 35;
    /// Times the acceleration (in g) before the clamp to −1 … 1.
    float sensitivity = 1;
    /// Times the frame delta: the share of the way to the target covered in one frame.
    float multiplier = 2;
    /// The board's rotation before its first frame (not used afterwards).
    Quaternion initialRotation{1, 0, 0, 0};

    void Start() override;
    void Update() override;
};
