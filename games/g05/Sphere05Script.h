#pragma once
// A timed removal of the ball.
#include "engine/core/Component.h"

class Sphere05Script : public Component {
public:
    /// Seconds from DestroyedBall to the ball's removal.
    static constexpr float kDelay = 5;
    /// Removes the ball 5 s later.
    void DestroyedBall();
};
