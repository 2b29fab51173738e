#pragma once
// An ambient fish: it swims toward a point drawn inside its box, turning toward it, and draws a
// new one once it is there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FishMovement09Script : public Component {
public:
    float speed = 2;
    /// Turn rate (radians a second).
    float turnSpeed = 2;
    float minX = -3, maxX = 3, minY = -2, maxY = 3, minZ = 1, maxZ = 3;
    Vector3 targetPosition{0};

    void Start() override;
    void Update() override;

private:
    void NewTarget();
};
