/*
 * Derives world position, rotation and scale by walking up the parent chain, and turns world
 * values back into local ones. Only local values are stored and nothing is cached, so a local
 * field can be written at any time, and a world read costs more the deeper the object sits. Calls
 * about children and siblings go straight to the owning GameObject.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

// A transform with no GameObject counts as a root: its local values are its world values.
Transform* Transform::parent() const {
    GameObject* p = gameObject_ ? gameObject_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

// Scale applies first, then rotation, then translation. With position (10, 0, 0), no rotation and
// scale 2, the local point (1, 0, 0) becomes (12, 0, 0) in the parent's space.
Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1), localScale);
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

// Only the parent's matrix is needed, since an object's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vector3(p->LocalToWorldMatrix() * Vector4(localPosition, 1)) : localPosition;
}

namespace {
Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Matrix4(1), t.localScale);
}

// A very small scale counts as flat too: 0.00001 on three axes gives a determinant of about 1e-15.
// SetPosition's fallback then tests each axis by itself and still divides by 0.00001.
bool Invertible(const Matrix4& m) {
    const float det = glm::determinant(m);
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}
}  // namespace

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    const Matrix4 parentToWorld = p->LocalToWorldMatrix();
    if (Invertible(parentToWorld)) {
        localPosition = Vector3(glm::inverse(parentToWorld) * Vector4(world, 1));
        return;
    }
    // An ancestor flattened to zero along an axis (a panel unfolding from scale 0, say): every local
    // value maps to the same world value along that axis, so the inverse does not exist. Walk down
    // from the root undoing each ancestor by hand; along a flattened axis keep where the object
    // already is, so the other axes still land exactly and nothing turns into NaN.
    std::vector<const Transform*> chain;
    for (const Transform* a = p; a; a = a->parent()) chain.push_back(a);
    std::reverse(chain.begin(), chain.end());
    Vector3 v = world;
    for (size_t j = 0; j < chain.size(); ++j) {
        const Transform& a = *chain[j];
        // Translation and rotation are undone here, in the reverse of the order LocalToWorldMatrix
        // applies them. Scale comes last, axis by axis, where a zero can be caught.
        v = glm::inverse(a.localRotation) * (v - a.localPosition);
        // Where the object is now, in the frame just below this ancestor's scale.
        Matrix4 below(1);
        // For the direct parent, last in the chain, this product stays the identity, so the
        // current point is localPosition itself.
        for (size_t k = j + 1; k < chain.size(); ++k) below = below * LocalMatrix(*chain[k]);
        const Vector3 current = Vector3(below * Vector4(localPosition, 1));
        for (int i = 0; i < 3; ++i) {
            const float s = a.localScale[i];
            // With one unrotated parent at the origin scaled (0, 2, 1), localPosition (5, 1, 0)
            // and target (7, 6, 0), x keeps 5 and y becomes 6 / 2 = 3.
            v[i] = std::isfinite(s) && std::fabs(s) > 1e-12f ? v[i] / s : current[i];
        }
    }
    localPosition = v;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // Normalised because the product of several rotations drifts from unit length; a root stores
    // the given value unchanged.
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::Translate(Vector3 delta, Space space) {
    // The step is turned into world axes but not scaled, so its length is in world units even
    // under a scaled parent.
    if (space == Space::Self) delta = rotation() * delta;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(glm::normalize(turn * rotation()));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    SetRotation(math::LookRotation(target - position(), worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1));
}

// From here down the calls need an attached GameObject; unlike parent(), they do not check for
// null.
int Transform::childCount() const { return static_cast<int>(gameObject_->childCount()); }

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject_->GetChild(index);
    return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject_->Find(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return gameObject_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject_->SetSiblingIndex(0); }
// Far beyond any real child count, yet still a positive int.
void Transform::SetAsLastSibling() { gameObject_->SetSiblingIndex(static_cast<int>(1u << 30)); }
