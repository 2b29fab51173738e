#pragma once
// 3D colliders. A collider belongs to the nearest Rigidbody on its object or its parents; without
// one it is static (it still follows its transform if moved). Fields are picked up at the next
// step. Contacts reach the collider's object and, when different, its body's object: trigger
// enter/stay/exit when either side is a trigger, collision enter/stay/exit otherwise (only when a
// dynamic body takes part). Disabling a collider (or its object) ends its contacts with exits;
// destroying it ends them silently.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PrimitiveMeshes.h"

class PhysicsWorld;
class Rigidbody;

/// How two materials' values mix in a contact.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface of a collider.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;  ///< 0 keeps no bounce, 1 bounces back at full speed
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    PhysicMaterial material;
    /// Offset of the shape in the object's own axes (scaled with it).
    Vector3 center{0};

    /// The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the object's unscaled local frame, for the world; internal.
    struct Shape {
        enum Kind { Box, Sphere, Capsule, Cylinder, Cone, Convex } kind = Box;
        Vector3 halfExtents{0.5f};  // Box, Cylinder (x radius, y half height)
        float radius = 0.5f;        // Sphere, Capsule, Cone
        float height = 2;           // Capsule: total, caps included; Cone
        int axis = 1;               // Capsule
        Vector3 center{0};
        std::vector<Vector3> points;  // Convex, scaled
        bool operator==(const Shape& o) const;
    };
    /// This collider's shape under the object's world scale.
    virtual Shape MakeShape(Vector3 lossyScale) const = 0;
    /// Adds a collider with the same settings to `target` (copies for a hand-stepped scene).
    virtual Collider* CopyTo(GameObject& target) const = 0;

protected:
    /// Copies the fields every collider has.
    void CopyCommonTo(Collider& copy) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* body_ = nullptr;  // the world's record while registered
    int index_ = -1;        // child slot in that record
    long long serial_ = 0;  // stable order of contact pairs
};

class BoxCollider : public Collider {
public:
    Vector3 size{1};
    Shape MakeShape(Vector3 lossyScale) const override;
    Collider* CopyTo(GameObject& target) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    /// Scaled by the largest axis of the object's scale.
    Shape MakeShape(Vector3 lossyScale) const override;
    Collider* CopyTo(GameObject& target) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   ///< total length along `direction`, caps included
    int direction = 1;  ///< 0 = X, 1 = Y, 2 = Z
    /// The radius takes the larger of the two other axes' scales, so a capsule flattened to zero
    /// along one of them keeps its full round shape.
    Shape MakeShape(Vector3 lossyScale) const override;
    Collider* CopyTo(GameObject& target) const override;
};

/// A convex hull of points: a generated primitive or any vertex list. The round primitives under
/// an even scale across their axis use Bullet's exact shapes of the same size (they rest and roll
/// as the hull would, without the hull's faceted contacts).
class MeshCollider : public Collider {
public:
    /// Uses a generated primitive's vertices.
    void SetPrimitive(PrimitiveType type);
    /// Uses these vertices (object space); their convex hull is the shape.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    Shape MakeShape(Vector3 lossyScale) const override;
    Collider* CopyTo(GameObject& target) const override;

private:
    std::vector<Vector3> vertices_ = PrimitiveVertices(PrimitiveType::Cube);
    int primitive_ = static_cast<int>(PrimitiveType::Cube);  // -1: a vertex list of its own
};
