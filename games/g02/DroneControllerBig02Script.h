#pragma once
// The big drone: after every shot it flies in carrying a billboard on a hinge, swings it and
// flies off; the next-shot button puts it back and hides it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/g02/DroneMoves02.h"

class HingeJoint;

class DroneControllerBig02Script : public Component {
public:
    /// The flight's easing (scene configuration).
    archery::Curve curve = archery::EaseInOut;
    /// The hinge by which the billboard hangs from the drone.
    HingeJoint* hingeJointCartellone = nullptr;
    /// Not used.
    GameObject* mainCamera = nullptr;

    void Start() override;
    /// Shows the drone and starts its flight.
    void StartMovementDrone();
    /// Back to its place with the billboard straight, hidden.
    void RestartMovementDrone();
    /// Moves `go`'s local position from `start` to `end` over `timeDuration` seconds.
    void Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration);
    /// Turns `go` (world rotation) from `start` to `end` over `timeDuration` seconds.
    void Rotation(Transform* go, Quaternion start, Quaternion end, float timeDuration);

private:
    FrameTask Flight();
    FrameTask RotateFrom(Transform* go, Quaternion start, Quaternion end, float duration);
    void RotateTo(Vector3 euler, float duration);
    void MoveTo(Vector3 end, float duration);
    Vector3 startPosition{0};
    Vector3 endPosition{0};
};
