#pragma once
// A cloud of the background: it drifts left and comes back in on the right.
#include "engine/core/Component.h"

class CloudsMovemnt08Script : public Component {
public:
    /// Units per second to the left.
    float velocity = 1;
    /// At or left of this x the cloud jumps back…
    float deactiveObjectLeft = -90;
    /// …to this x.
    float spawnerPositionRight = 126;

    void Update() override;
};
