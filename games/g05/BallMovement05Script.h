#pragma once
// Takes a ball out of play once it has fallen to y = −4 or below.
#include "engine/core/Component.h"

class BallMovement05Script : public Component {
public:
    void Update() override;
};
