#pragma once
// A cloud drifting left along its own x axis; past the left edge it starts again on the right.
#include "engine/core/Component.h"

class CloudsMovemnt05Script : public Component {
public:
    /// Units per second.
    float velocity = 1;
    /// World x at or below which the cloud goes back to the right.
    float deactiveObjectLeft = -90;
    /// World x where it starts again.
    float spawnerPositionRight = 126;

    void Update() override;
};
