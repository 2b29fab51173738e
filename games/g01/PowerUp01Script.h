#pragma once
// The motion of an item: a coloured item spins about its own y axis; the bonus item bobs up and
// down. It sits on the item's visual, under the root that the world mover carries, so that the
// spin does not turn the direction the item travels in.
#include "engine/core/Component.h"

class PowerUp01Script : public Component {
public:
    /// Set on the bonus item.
    bool isAdvertising = false;
    /// Bob height (units) and rate (per second, times speedMultiplier).
    float amplitude = 0.5f;
    float frequency = 1;

    void FixedUpdate() override;

private:
    /// Degrees per second of the spin.
    float velocityRotation = 110;
    float speedMultiplier = 2;
};
