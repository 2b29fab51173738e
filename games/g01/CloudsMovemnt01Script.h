#pragma once
// A cloud drifting left across the sky; past the left edge it comes back on the right.
#include "engine/core/Component.h"

class CloudsMovemnt01Script : public Component {
public:
    /// Units per second.
    float velocity = 1;
    /// World x at or below which it wraps, and where it reappears.
    float deactiveObjectLeft = -90;
    float spawnerPositionRight = 126;

    void Update() override;
};
