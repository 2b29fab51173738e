/*
 * Turns collider settings and the object's world scale into plain `Shape` values, and registers
 * colliders with the scene's physics world while they are enabled. Each `MakeShape()` bakes the
 * scale into its result, so the shape needs no further scaling. Sizes use the scale's magnitude,
 * while centers keep its sign and so follow a mirrored object. `CopyTo()` rebuilds the same
 * settings on another object, without the registration.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

using namespace physics_detail;

// Compares exactly, including fields the kind does not use; `MakeShape()` leaves those at their
// defaults, so equal settings and scale give equal shapes.
bool Collider::Shape::operator==(const Shape& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && height == o.height &&
           axis == o.axis && center == o.center && points == o.points;
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the world's record decides, even if its body is null; the search through
    // the parents serves only unregistered colliders.
    if (const Body* b = static_cast<const Body*>(body_)) return b->rb;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    world_ = &scene()->GetSystem<PhysicsWorld>();
    world_->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider::CopyCommonTo(Collider& copy) const {
    copy.isTrigger = isTrigger;
    copy.material = material;
    copy.center = center;
    // Enabled state goes last, after the shape fields set by `CopyTo()` and the common ones above.
    copy.SetEnabled(IsEnabled());
}

namespace {
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Collider::Shape BoxCollider::MakeShape(Vector3 lossyScale) const {
    Shape s;
    s.kind = Shape::Box;
    // Size 2 under scale -3 gives a half extent of 3, never a negative one.
    s.halfExtents = Abs(size * lossyScale) * 0.5f;
    s.center = center * lossyScale;
    return s;
}

Collider* BoxCollider::CopyTo(GameObject& target) const {
    auto* c = target.AddComponent<BoxCollider>();
    c->size = size;
    CopyCommonTo(*c);
    return c;
}

Collider::Shape SphereCollider::MakeShape(Vector3 lossyScale) const {
    const Vector3 s3 = Abs(lossyScale);
    Shape s;
    s.kind = Shape::Sphere;
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 2, 3) becomes
    // 1.5.
    s.radius = std::fabs(radius) * std::max({s3.x, s3.y, s3.z});
    s.center = center * lossyScale;
    return s;
}

Collider* SphereCollider::CopyTo(GameObject& target) const {
    auto* c = target.AddComponent<SphereCollider>();
    c->radius = radius;
    CopyCommonTo(*c);
    return c;
}

Collider::Shape CapsuleCollider::MakeShape(Vector3 lossyScale) const {
    const Vector3 s3 = Abs(lossyScale);
    // Clamped because `axis` also indexes the scale below.
    const int axis = std::clamp(direction, 0, 2);
    const float across = axis == 0   ? std::max(s3.y, s3.z)
                         : axis == 1 ? std::max(s3.x, s3.z)
                                     : std::max(s3.x, s3.y);
    Shape s;
    s.kind = Shape::Capsule;
    s.axis = axis;
    s.radius = std::fabs(radius) * across;
    // With radius 0.5, height 2 and scale (3, 0.5, 1) along Y, the radius is 1.5 and the height
    // max(1, 3) = 3, which is a plain ball.
    s.height = std::max(std::fabs(height) * s3[axis], 2 * s.radius);  // never shorter than its caps
    s.center = center * lossyScale;
    return s;
}

Collider* CapsuleCollider::CopyTo(GameObject& target) const {
    auto* c = target.AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->direction = direction;
    CopyCommonTo(*c);
    return c;
}

void MeshCollider::SetPrimitive(PrimitiveType type) {
    vertices_ = PrimitiveVertices(type);
    primitive_ = static_cast<int>(type);
}
void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Marks the points as custom, so `MakeShape()` always builds a hull from them.
    primitive_ = -1;
}

Collider::Shape MeshCollider::MakeShape(Vector3 lossyScale) const {
    const Vector3 a = Abs(lossyScale);
    Shape s;
    s.center = center * lossyScale;
    const bool roundXZ = a.x == a.z;
    switch (primitive_) {
        case static_cast<int>(PrimitiveType::Cube):
            s.kind = Shape::Box;
            s.halfExtents = a * 0.5f;
            return s;
        case static_cast<int>(PrimitiveType::Sphere):
            // A case that breaks out falls through to the hull below, as uneven scale would make
            // an ellipsoid here.
            if (a.x != a.y || !roundXZ) break;
            s.kind = Shape::Sphere;
            s.radius = 0.5f * a.x;
            return s;
        case static_cast<int>(PrimitiveType::Cylinder):
            if (!roundXZ) break;
            s.kind = Shape::Cylinder;
            // The cylinder is 2 units tall unscaled, so its half height is the Y scale itself:
            // scale (2, 3, 2) gives radius 1 and half height 3.
            s.halfExtents = Vector3(0.5f * a.x, a.y, 0.5f * a.x);
            return s;
        case static_cast<int>(PrimitiveType::Capsule):
            if (!roundXZ) break;
            s.kind = Shape::Capsule;
            s.radius = 0.5f * a.x;
            s.height = std::max(2 * a.y, 2 * s.radius);
            return s;
        case static_cast<int>(PrimitiveType::Cone):
            if (!roundXZ) break;
            s.kind = Shape::Cone;
            s.radius = 0.5f * a.x;
            s.height = a.y;
            return s;
        default:
            break;
    }
    // The offset is baked into each point instead, so keeping it here would apply it twice. A
    // vertex at x 0.5 with center 1 and scale 2 lands at 3.
    s.center = Vector3(0);
    s.kind = Shape::Convex;
    s.points.reserve(vertices_.size());
    for (const Vector3& v : vertices_) s.points.push_back((v + center) * lossyScale);
    return s;
}

Collider* MeshCollider::CopyTo(GameObject& target) const {
    auto* c = target.AddComponent<MeshCollider>();
    // Copied directly, since `SetVertices()` would reset `primitive_` and lose the exact shape.
    c->vertices_ = vertices_;
    c->primitive_ = primitive_;
    CopyCommonTo(*c);
    return c;
}
