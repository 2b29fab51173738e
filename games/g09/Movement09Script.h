#pragma once
// A follower: a body that drifts along its right axis at a slow speed of its own, free of gravity
// (leftward for a group of fish).
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class Movement09Script : public Component {
public:
    bool isGroupFish = false;
    /// World units a second along the right axis; drawn from 0.02 … 0.15 at start.
    float speed = 0.2f;
    Rigidbody* rb = nullptr;

    void Start() override;
    void FixedUpdate() override;
};
