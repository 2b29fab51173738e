#pragma once
// The small drone: the game's code never moves it; the play manager's StartMovementDrone,
// StopMovementDrone and EndMovementDrone reach it where the scene binds them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/g02/DroneMoves02.h"

class DroneController02Script : public Component {
public:
    /// Ease-in-out from 0 to 1 by default.
    archery::Curve curve = archery::EaseInOut;

    void Start() override;
    /// Shows the drone: forward by 1.8 along z over 1 s, tilted.
    void StartMovementDrone();
    /// Forward by 0.25 over 1 s, level.
    void StopMovementDrone();
    /// Back by 2.05 over 1 s, tilted the other way; hidden 2 s later.
    void EndMovementDrone();
    void Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration);
    void Rotation(Transform* go, Quaternion start, Quaternion end, float timeDuration);

private:
    FrameTask End();
    FrameTask RotateFrom(Transform* go, Quaternion start, Quaternion end, float duration);
    void MoveBy(Vector3 delta, Vector3 euler);
    Vector3 startPosition{0};
    Vector3 endPosition{0};
};
