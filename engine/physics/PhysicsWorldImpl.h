#pragma once
// Internals of PhysicsWorld shared with the components' sources: the Bullet objects behind one
// body record. Not part of the public API.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Rigid: a Rigidbody and its non-trigger colliders. Static: one collider without a body.
/// Trigger: one trigger collider, riding on `rb` when it has one.
enum class BodyKind { Rigid, Static, Trigger };

struct Body {
    BodyKind kind = BodyKind::Static;
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;      // the transform the record follows or writes
    std::vector<Collider*> colliders;  // child order of the shape
    std::unique_ptr<btRigidBody> co;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Collider::Shape> builtShapes;  // what the shape was made from, to see changes
    std::vector<btTransform> builtLocal;
    bool compound = false;
    bool inWorld = false;
    bool dirty = true;       // shape, kind or flags must be made again before the next use
    bool suspended = false;  // its object is being destroyed: out of the world already
    // Settings the Bullet body was made with.
    int layer = 0;
    bool kinematic = false;
    float mass = 1, drag = -1, angularDrag = -1, dampingStep = 0;
    bool useGravity = true;
    int constraints = 0;
    // Pose last written to or read from the transform.
    Vector3 lastPos{0};
    Quaternion lastRot{1, 0, 0, 0};
    Vector3 preStepVelocity{0};

    bool IsDynamic() const { return kind == BodyKind::Rigid && !kinematic; }
    /// The collider behind a shape part (-1: the only one).
    Collider* ColliderAt(int part) const {
        if (colliders.empty()) return nullptr;
        if (!compound || part < 0 || part >= static_cast<int>(colliders.size())) return colliders.front();
        return colliders[static_cast<size_t>(part)];
    }
};

inline Body* BodyOf(const btCollisionObject* co) {
    return static_cast<Body*>(co->getUserPointer());
}

}  // namespace physics_detail
