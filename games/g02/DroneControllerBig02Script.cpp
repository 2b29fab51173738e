/*
 * Flies the big drone along a fixed timeline: one task starts shorter move and turn tasks and
 * waits by the clock, not for their ends, so they can overlap. Restarting stops the tasks, puts
 * the drone, the hinge and the billboard back and hides them for the next shot.
 */
#include "games/g02/DroneControllerBig02Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"

using archery::Blend;

void DroneControllerBig02Script::Start() {
    startPosition = transform().localPosition;
    GIOSTRA_ASSERT(gameObject()->parent(), "the big drone hangs under an object it shows and hides");
    gameObject()->parent()->SetActive(false);
}

void DroneControllerBig02Script::StartMovementDrone() {
    gameObject()->parent()->SetActive(true);
    StartTask(Flight());
}

// The end is an absolute local position; the start is read at the call, so a caller that wants an
// offset adds it to the current position.
void DroneControllerBig02Script::MoveTo(Vector3 end, float duration) {
    startPosition = transform().localPosition;
    endPosition = end;
    Position(gameObject(), startPosition, endPosition, duration);
}

void DroneControllerBig02Script::RotateTo(Vector3 euler, float duration) {
    Rotation(&transform(), transform().rotation(), math::Euler(euler), duration);
}

// The last move starts after waits of 1.5 + 2.5 + 0.3 + 0.2 = 4.5 s and lasts 1 s, so a whole
// flight takes about 5.5 s.
FrameTask DroneControllerBig02Script::Flight() {
    // In over the range, then a swing of the billboard and away to the side.
    RotateTo({-30, -105, 0}, 1);
    MoveTo({10, 2, -28}, 2);
    co_await WaitSeconds(1.5f);
    RotateTo({0, -90, 0}, 1);
    // The move in takes 2 s and 1.5 s of it are gone, so the drone hangs still for about 2 s
    // before the swing.
    co_await WaitSeconds(2.5f);
    GIOSTRA_ASSERT(hingeJointCartellone, "the billboard's hinge is wired");
    // The swing turns about the z axis; RestartMovementDrone sets the axis back to mostly x.
    hingeJointCartellone->SetAxis({0, 0, 1});
    hingeJointCartellone->spring.spring = 5;
    hingeJointCartellone->spring.damper = 0.5f;
    MoveTo(transform().localPosition - Vector3(0.5f, 0, 0), 0.7f);
    RotateTo({0, -90, 15}, 0.3f);
    co_await WaitSeconds(0.3f);
    RotateTo({0, -90, 0}, 0.2f);
    co_await WaitSeconds(0.2f);
    MoveTo(transform().localPosition + Vector3(5, 0, 0), 1);
    RotateTo({0, -90, -15}, 0.1f);
}

void DroneControllerBig02Script::RestartMovementDrone() {
    // This must come first: a flight or easing task still running would write over the pose set
    // below.
    StopAllTasks();
    transform().localPosition = Vector3(0);
    transform().SetRotation(math::Euler(0, -90, 0));
    GIOSTRA_ASSERT(hingeJointCartellone, "the billboard's hinge is wired");
    hingeJointCartellone->SetAxis({1, 0, 0.1f});
    hingeJointCartellone->spring.spring = 5;
    hingeJointCartellone->spring.damper = 0.5f;
    Transform& billboard = hingeJointCartellone->transform();
    billboard.localPosition = Vector3(0, -0.054f, 0);
    billboard.localRotation = Quaternion(1, 0, 0, 0);
    gameObject()->parent()->SetActive(false);
}

void DroneControllerBig02Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    StartTask(archery::MoveLocal(go->transform(), start, end, timeDuration, curve));
}

void DroneControllerBig02Script::Rotation(Transform* go, Quaternion start, Quaternion end, float timeDuration) {
    StartTask(RotateFrom(go, start, end, timeDuration));
}

FrameTask DroneControllerBig02Script::RotateFrom(Transform* go, Quaternion start, Quaternion end, float duration) {
    // RotateWorld starts from the rotation it finds, so the given start counts only if it is set
    // beforehand.
    go->SetRotation(start);
    co_await archery::RotateWorld(*go, end, duration, curve);
}
