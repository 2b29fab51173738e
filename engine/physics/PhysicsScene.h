#pragma once
// A scene of its own whose 3D physics advances only when told (`Simulate`): previews and "what
// if" throws. It holds invisible copies (colliders and bodies only) and templates instantiated
// into it. Its contacts never reach the game: by default no hook runs at all, and with
// `deliverContacts` only the copies' own components hear them. The copies' FixedUpdate, Update
// and Start never run; objects destroyed in it leave its physics at once and are freed at the
// end of the frame.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

class PhysicsWorld;

class PhysicsScene {
public:
    explicit PhysicsScene(std::string name = "Simulation");
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    Scene& scene() const { return *scene_; }
    PhysicsWorld& world() const { return *world_; }

    /// Advances its physics by one step of `dt` seconds.
    void Simulate(float dt);
    /// Lets the copies' own components hear their contacts (off by default).
    void SetDeliverContacts(bool deliver);

    /// A copy of `source` and its subtree at the same world pose: names, tags, layers, colliders
    /// and bodies only (nothing that draws or plays). Returns the copy's root.
    GameObject* AddCopy(const GameObject& source);
    /// Makes a template's tree in this scene at a pose.
    GameObject* Instantiate(const Template& templ, Vector3 position, Quaternion rotation = {1, 0, 0, 0});

    /// The nearest collider along the ray in this scene's physics.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Physics::kInfinity,
                 int layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

private:
    std::unique_ptr<Scene> scene_;
    PhysicsWorld* world_ = nullptr;
    int hook_ = 0;
};
