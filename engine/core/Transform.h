#pragma once
// Position, rotation and scale of an object relative to its parent, and the world values derived
// from the parent chain. The hierarchy itself lives on GameObject; these are shortcuts to it.
#include <string_view>

#include "engine/core/Math.h"

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    virtual ~Transform() = default;

    Vector3 localPosition{0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1};

    GameObject* gameObject() const { return gameObject_; }
    /// The parent's transform, or null at a scene root.
    Transform* parent() const;

    /// Local to world.
    Matrix4 LocalToWorldMatrix() const;
    /// World to local.
    Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    /// World scale, ignoring rotation skew.
    Vector3 lossyScale() const;

    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = math::Euler(degrees); }
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    /// Moves by `delta`, in the object's own axes or the world's.
    void Translate(Vector3 delta, Space space = Space::Self);
    /// Turns by Euler degrees, about the object's own axes or the world's.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    /// Turns so forward points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3(0, 1, 0));

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy shortcuts.
    int childCount() const;
    Transform* GetChild(int index) const;
    /// A descendant by relative path ("a/b/c"), inactive ones included; null when absent.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};
