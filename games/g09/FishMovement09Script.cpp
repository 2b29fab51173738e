/*
 * Swims at constant speed toward a random target while the heading catches up at a limited rate,
 * so the body may point elsewhere than it moves. Arrival within 0.1 draws the next target.
 */
#include "games/g09/FishMovement09Script.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FishMovement09Script::Start() {
    NewTarget();
}

void FishMovement09Script::NewTarget() {
    targetPosition = {Random::Range(minX, maxX), Random::Range(minY, maxY), Random::Range(minZ, maxZ)};
}

void FishMovement09Script::Update() {
    Transform& t = transform();
    const Vector3 at = t.position();
    const Vector3 to = targetPosition - at;
    const float distance = glm::length(to);
    if (distance > 1e-6f) {
        const float step = speed * Time::deltaTime;
        // A step longer than the remaining way lands on the target instead of overshooting it.
        t.SetPosition(step >= distance ? targetPosition : at + to / distance * step);
        // The forward axis turns toward the target by at most turnSpeed × delta radians.
        const Quaternion want = math::LookRotation(to / distance);
        const float angle = math::Angle(t.rotation(), want) * math::kDeg2Rad;
        const float most = turnSpeed * Time::deltaTime;
        // The fraction limits the turn: 0.04 radians allowed out of 0.4 gives a tenth. The
        // comparison also keeps a zero angle out of the division.
        t.SetRotation(angle <= most ? want : math::Slerp(t.rotation(), want, most / angle));
    }
    if (glm::length(targetPosition - t.position()) < 0.1f) NewTarget();
}
