#pragma once
// An ambient mover that flies straight on in a random direction and bounces off the sides of its box.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BirdMovement09Script : public Component {
public:
    float speed = 5;
    Vector3 minLimits{-10, -10, -10};
    Vector3 maxLimits{10, 10, 10};
    /// Unit direction of flight.
    Vector3 direction{1, 0, 0};

    void Start() override;
    void Update() override;
};
