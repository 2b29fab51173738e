#pragma once
// One tuna of the school: when enabled it waits a moment of its own, then swims.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class PesceTonno09Script : public Component {
public:
    Animator* animator = nullptr;
    /// The wait before it swims is drawn from minDelay … maxDelay (seconds).
    float minDelay = 0;
    float maxDelay = 1.5f;

    void OnEnable() override;

private:
    FrameTask StartRun();
};
