/*
 * Flies a billboard drone through its visit with eased move and turn tasks. Start launches the
 * approach, Update watches the distance to the end position to level the drone and then begin the
 * departure, and two flags keep these stages apart.
 */
#include "games/g01/DroneController01Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/HingeJoint.h"
#include "games/g01/Rules01.h"

float DroneController01Script::curve(float t) {
    return lane01::EaseInOut(t);
}

void DroneController01Script::Start() {
    GIOSTRA_ASSERT(hingeJointCartellone, "DroneController01Script: hingeJointCartellone is not wired");
    startPosition = transform().position();
    endPosition = Vector3(0, 4.4f, 0);
    StartTask(RotateTask(math::Euler(Vector3(-30, 0, 0)), 1));
    StartTask(MoveTask(startPosition, endPosition, 10));
    if (hingeJointCartellone) hingeJointCartellone->SetAxis(Vector3(1, 0, 0));
}

void DroneController01Script::Update() {
    const Vector3 position = transform().position();
    if (glm::length(position - endPosition) <= 5 && !isResetRotation)
        StartTask(RotateTask(Quaternion(1, 0, 0, 0), 1));
    const Vector3 d = position - endPosition;
    // Compares the squared distance, so arrival means within 0.00001 units; the flag lets the
    // departure start only once.
    if (glm::dot(d, d) < 1e-10f && isStartMovement) {
        StartTask(DepartureTask());
        isStartMovement = false;
    }
}

FrameTask DroneController01Script::MoveTask(Vector3 from, Vector3 to, float duration) {
    double progress = 0;
    while (progress < 1) {
        progress += static_cast<double>(Time::deltaTime) / duration;
        // Progress is capped at 1, so a long last frame cannot carry the drone past its target.
        transform().SetPosition(glm::mix(from, to, curve(static_cast<float>(std::min(progress, 1.0)))));
        co_await NextFrame();
    }
}

FrameTask DroneController01Script::RotateTask(Quaternion to, float duration) {
    const Quaternion from = transform().rotation();
    double progress = 0;
    while (progress < 1) {
        progress += static_cast<double>(Time::deltaTime) / duration;
        transform().SetRotation(glm::slerp(from, to, curve(static_cast<float>(std::min(progress, 1.0)))));
        co_await NextFrame();
    }
}

FrameTask DroneController01Script::DepartureTask() {
    // One draw decides both roll and side: below 0.5 rolls +30 degrees and leaves towards x = -7,
    // otherwise -30 and x = 7.
    const float r = Random::Value();
    co_await WaitSeconds(5);
    // Must be set before the roll starts, or Update would keep levelling the drone against it.
    isResetRotation = true;
    StartTask(RotateTask(math::Euler(Vector3(0, 0, r < 0.5f ? 30 : -30)), 1));
    co_await WaitSeconds(0.1f);
    if (hingeJointCartellone) {
        hingeJointCartellone->SetAxis(Vector3(0, 0, 1));
        hingeJointCartellone->spring.damper = 0;
    }
    const Vector3 here = transform().position();
    StartTask(MoveTask(here, Vector3(r < 0.5f ? -7 : 7, here.y, here.z), 10));
}
