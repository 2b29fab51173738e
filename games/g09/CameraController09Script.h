#pragma once
// The camera: after every frame's updates it closes in on its target (held within its limits),
// keeping its own depth.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraController09Script : public Component {
public:
    GameObject* targetObject = nullptr;
    /// Fraction of the way covered per second.
    float followSpeed = 5;
    Vector2 horizontalLimits{-5, 5};
    Vector2 verticalLimits{-5, 5};

    void SetTargetObject(GameObject* target) { targetObject = target; }
    void LateUpdate() override;
};
