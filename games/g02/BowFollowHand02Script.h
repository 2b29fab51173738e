#pragma once
// Keeps the bow in the archer's left hand: the offsets at the start are kept every frame (the
// position offset is not turned with the hand).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BowFollowHand02Script : public Component {
public:
    Transform* leftHand = nullptr;

    void Start() override;
    void Update() override;

private:
    Vector3 initialPositionOffset{0};
    Quaternion initialRotationOffset{1, 0, 0, 0};
};
