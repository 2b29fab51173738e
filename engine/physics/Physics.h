#pragma once
// 3D physics queries and settings shared by every physics world: gravity, the layer collision
// matrix, raycasts against the active scene. Bodies and colliders are components (Rigidbody.h,
// Collider.h); each scene's world (PhysicsWorld.h) steps them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// A half-line: origin and a unit direction.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// What a ray met.
struct RaycastHit {
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< its body, or null for a static collider
    Vector3 point{0};                ///< world point of the hit
    Vector3 normal{0};               ///< surface normal there
    float distance = 0;              ///< from the ray's origin
    /// The collider's object.
    GameObject* gameObject() const;
    /// The body's transform when it has one, else the collider's.
    Transform* transform() const;
};

/// How a force changes a body: per second (Force, Acceleration) or at once (Impulse, VelocityChange);
/// the Force and Impulse modes divide by the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Whether a query meets trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    /// World gravity of every 3D world (default (0, −9.81, 0)).
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    /// Whether queries meet triggers when they ask for UseGlobal (default true).
    static inline bool queriesHitTriggers = true;

    /// Stops (or restores) collisions and trigger contacts between two layers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// True when bodies on these layers may touch.
    static bool LayersCollide(int layer1, int layer2) { return !GetIgnoreLayerCollision(layer1, layer2); }

    /// The nearest collider along the ray in the active scene's world, within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Pushes moved transforms and changed collider settings of the active scene into its world now
    /// (a query otherwise sees them from its frame's first query or the next step on).
    static void SyncTransforms();

    /// Default gravity, trigger queries, an empty collision matrix and layer names (tests, a fresh run).
    static void Reset();

    static constexpr float kInfinity = 1e30f;
};
