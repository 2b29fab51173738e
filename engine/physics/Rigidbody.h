#pragma once
// A 3D physics body. Colliders on its object and on descendants without a body of their own are
// its shape. Settings are plain fields that the world picks up at its next step; velocities and
// forces act on the live body. A dynamic body writes its pose to the transform after every step;
// a kinematic one follows its transform (moving it pushes dynamic bodies); a transform moved by
// hand teleports a dynamic body at the next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

class PhysicsWorld;

/// Axes a body may not move along or turn about (world axes); flags combine with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    float mass = 1;             ///< kilograms (> 0)
    float drag = 0;             ///< linear damping: velocity × 1 / (1 + step × drag) every step
    float angularDrag = 0.05f;  ///< the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  ///< moved by its transform only; may be switched at run time
    int constraints = kFreezeNone;

    /// Linear velocity (m/s) of the live body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    /// Angular velocity (radians per second, world axes).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    /// Velocity of a world point carried by the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// The body's pose (its object's world pose).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports the body and its object.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    /// Moves a kinematic body toward a pose over the next step (it pushes what it meets).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: it also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Torque in world axes (an angular impulse with the Impulse mode).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// Puts the live body where the transform is, without a velocity.
    void Teleport();
    PhysicsWorld* world_ = nullptr;
    void* body_ = nullptr;  // the world's record while registered
    // Kept while the body is not in a world (before its first enable), applied when it joins one.
    Vector3 pendingVelocity_{0};
    Vector3 pendingAngularVelocity_{0};
};
