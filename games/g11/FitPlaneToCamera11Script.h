#pragma once
// Stretches the background plane over the whole view at its distance in front of the camera.
#include "engine/core/Component.h"

class Camera;

class FitPlaneToCamera11Script : public Component {
public:
    Camera* mainCamera = nullptr;
    /// World units in front of the camera.
    float distanceFromCamera = 10;

    void Start() override;
};
