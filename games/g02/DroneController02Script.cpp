/*
 * Moves the small drone with eased position and turn tasks that run side by side. The three
 * offsets along z, 1.8, 0.25 and -2.05, add up to zero, so showing, stopping and ending it in that
 * order, each move finished, brings it back to where it began.
 */
#include "games/g02/DroneController02Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

void DroneController02Script::Start() {
    GIOSTRA_ASSERT(gameObject()->parent(), "the small drone hangs under an object it shows and hides");
    gameObject()->parent()->SetActive(false);
}

// The offset counts from where the drone is at the call, so the move before must have finished.
void DroneController02Script::MoveBy(Vector3 delta, Vector3 euler) {
    startPosition = transform().localPosition;
    endPosition = startPosition + delta;
    Position(gameObject(), startPosition, endPosition, 1);
    Rotation(&transform(), transform().rotation(), math::Euler(euler), 1);
}

void DroneController02Script::StartMovementDrone() {
    gameObject()->parent()->SetActive(true);
    MoveBy({0, 0, 1.8f}, {0, -90, -30});
}

void DroneController02Script::StopMovementDrone() {
    MoveBy({0, 0, 0.25f}, {0, -90, 0});
}

void DroneController02Script::EndMovementDrone() {
    StartTask(End());
}

FrameTask DroneController02Script::End() {
    MoveBy({0, 0, -2.05f}, {0, -90, 30});
    // The one-second move back ends well inside this wait, so the drone is hidden at rest.
    co_await WaitSeconds(2);
    gameObject()->parent()->SetActive(false);
}

void DroneController02Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    StartTask(archery::MoveLocal(go->transform(), start, end, timeDuration, curve));
}

void DroneController02Script::Rotation(Transform* go, Quaternion start, Quaternion end, float timeDuration) {
    StartTask(RotateFrom(go, start, end, timeDuration));
}

FrameTask DroneController02Script::RotateFrom(Transform* go, Quaternion start, Quaternion end, float duration) {
    go->SetRotation(start);
    co_await archery::RotateWorld(*go, end, duration, curve);
}
