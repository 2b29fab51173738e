/*
 * Moves the object by its direction each frame and mirrors the direction on an axis that leaves
 * the box. Mirroring keeps the direction's length, so the speed holds.
 */
#include "games/g09/BirdMovement09Script.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BirdMovement09Script::Start() {
    direction = Random::OnUnitSphere();
}

void BirdMovement09Script::Update() {
    Vector3 p = transform().position() + direction * speed * Time::deltaTime;
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] < minLimits[axis] || p[axis] > maxLimits[axis]) {
            direction[axis] = -direction[axis];
            // Without the clamp, a shorter next step could still end outside and flip the
            // direction back.
            p[axis] = std::clamp(p[axis], minLimits[axis], maxLimits[axis]);
        }
    }
    transform().SetPosition(p);
    if (glm::length(direction) > 1e-6f) transform().SetRotation(math::LookRotation(direction));
}
