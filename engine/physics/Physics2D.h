#pragma once
// 2D physics (Box2D) in the XY plane: bodies, box and circle colliders, point and ray queries, and
// contacts through the same hooks as 3D (trigger or collision enter/stay/exit). A collider without
// a Rigidbody2D on its object or a parent is static and follows its transform. Layers use the same
// collision matrix as 3D (Physics::IgnoreLayerCollision).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"

class PhysicsWorld2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The body's position in the plane.
    Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    void* body_ = nullptr;
    Vector2 pendingVelocity_{0};
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    /// Offset in the object's own axes (scaled with it).
    Vector2 offset{0};
    float friction = 0.4f;
    float bounciness = 0;

    Rigidbody2D* attachedRigidbody() const;
    /// True when the world point lies inside this collider.
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Shape under a world scale, in the object's unscaled frame; internal.
    struct Shape {
        bool circle = false;
        Vector2 halfSize{0.5f};
        float radius = 0.5f;
        Vector2 center{0};
        bool operator==(const Shape&) const = default;
    };
    virtual Shape MakeShape(Vector3 lossyScale) const = 0;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    void* body_ = nullptr;
    void* fixture_ = nullptr;
    long long serial_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1};
    Shape MakeShape(Vector3 lossyScale) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    /// Scaled by the larger of the X and Y scales.
    Shape MakeShape(Vector3 lossyScale) const override;
};

/// What a 2D ray met; false when nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0};
    Vector2 normal{0};
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// Gravity of every 2D world (default (0, −9.81)).
    static inline Vector2 gravity{0, -9.81f};
    /// Whether queries meet triggers (default true).
    static inline bool queriesHitTriggers = true;

    /// A collider of the active scene containing the point (the first made when several do).
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
    /// Every collider containing the point, in the order they were made.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    int layerMask = LayerMask::kDefaultRaycastLayers);
    /// The first collider along the ray; a zero direction (or a start inside a collider) answers the
    /// collider at the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f,
                                int layerMask = LayerMask::kDefaultRaycastLayers);
    /// Back to the defaults (tests, a fresh run).
    static void Reset();
};

/// One scene's 2D world, stepped after the components' FixedUpdate.
class PhysicsWorld2D : public SceneSystem {
public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;

    void Step(float dt);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);

    void FixedStep(float dt) override { Step(dt); }
    void OnComponentDestroyed(Component* component) override;

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    std::unique_ptr<Impl> impl_;
};
