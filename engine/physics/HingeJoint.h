#pragma once
// A hinge between the Rigidbody on its object and `connectedBody` (or the world when null). The
// angle is measured from the pose the two had when the hinge was made (or its axis last changed).
// With `useSpring` a spring turns the body toward `spring.targetPosition`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PhysicsWorld;
class Rigidbody;

/// A hinge spring: torque = spring × (target − angle) − damper × angular speed (radians).
struct JointSpring {
    float spring = 0;  ///< strength
    float damper = 0;
    float targetPosition = 0;  ///< degrees
};

/// Angle limits in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
};

class HingeJoint : public Component {
public:
    Rigidbody* connectedBody = nullptr;
    /// Pivot in the object's own space.
    Vector3 anchor{0};
    bool useSpring = false;
    JointSpring spring;
    bool useLimits = false;
    JointLimits limits;

    /// The axis in the object's own space.
    Vector3 axis() const { return axis_; }
    /// Changes the axis; the hinge is made again around it from the current pose.
    void SetAxis(Vector3 axis);
    /// Current angle in degrees (0 when the hinge is not live).
    float angle() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 axis_{1, 0, 0};
    PhysicsWorld* world_ = nullptr;
    void* joint_ = nullptr;
};
