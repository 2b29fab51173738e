#pragma once
// The floating pearl: it hovers near where it rose to, swaying, its body free of gravity.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class Perla09Script : public Component {
public:
    /// Pull toward the hover point and lift toward hoverHeight (newtons).
    float windForce = 0.5f;
    /// Height it is lifted toward (world y).
    float hoverHeight = 0.3f;
    /// Up and down sway of the hover point (world units).
    float hoverRange = 0.02f;
    /// Sideways sway (newtons).
    float lateralForce = 0.1f;
    /// Sway speed (radians a second of game time).
    float oscillationSpeed = 0.5f;
    Rigidbody* rb = nullptr;
    Vector3 startPos{0};

    void Start() override;
    void FixedUpdate() override;
};
