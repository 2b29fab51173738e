#pragma once
// The drone that carries the sponsor's billboard: it flies in over 10 s, tilting forward, levels
// out near its spot over the road, hangs there 5 s and leaves sideways, the billboard swinging
// from its hinge.
#include "engine/core/Component.h"

class HingeJoint;

class DroneController01Script : public Component {
public:
    /// The hinge of the billboard hanging from the drone.
    HingeJoint* hingeJointCartellone = nullptr;

    void Start() override;
    void Update() override;
    /// The easing of every move and turn: ease-in-out from 0 to 1.
    static float curve(float t);

private:
    FrameTask MoveTask(Vector3 from, Vector3 to, float duration);
    FrameTask RotateTask(Quaternion to, float duration);
    FrameTask DepartureTask();

    Vector3 startPosition{0}, endPosition{0};
    bool isResetRotation = false;
    bool isStartMovement = true;
};
