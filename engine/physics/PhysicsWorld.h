#pragma once
// One scene's 3D physics world (Bullet). The frame loop steps it after the components'
// FixedUpdate; a hand-stepped scene turns `autoSimulation` off and calls Step itself. One step:
// settings and moved transforms go into the world, hinge springs act, Bullet integrates, dynamic
// bodies write their poses back, then contacts are compared with the previous step's and the
// hooks run (never from inside Bullet, so a hook may destroy or change anything).
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

class Collider;
class Rigidbody;
class HingeJoint;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// Stepped by the frame loop's physics steps (off for a hand-stepped scene).
    bool autoSimulation = true;
    /// Contacts reach the components' hooks (off: they are tracked but never delivered).
    bool deliverContacts = true;

    /// Runs one step of `dt` seconds now.
    void Step(float dt);
    /// The nearest collider along the ray.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Physics::kInfinity,
                 int layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Physics::kInfinity,
                                       int layerMask = LayerMask::kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Pushes moved transforms and changed settings into the world now.
    void SyncTransforms();
    /// Collision objects in the Bullet world (bodies, static colliders, triggers).
    int BodyCount() const;
    Scene& scene() const { return scene_; }

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component* component) override;

    // Registration, called by the components' OnEnable/OnDisable.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(HingeJoint* joint);
    void Remove(HingeJoint* joint);
    void JointChanged(HingeJoint* joint);

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};
