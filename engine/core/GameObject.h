#pragma once
// GameObject: a named node of a scene with a transform, ordered children and components.
// A scene owns its roots, each object owns its children and components; everything else holds
// plain pointers, valid until the end of the frame in which the object is destroyed (or a WeakRef).
// An object or component queued for destruction is still found until that end of frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene* scene() const { return scene_; }
    Transform& transform() const { return *transform_; }
    /// Swaps in a transform of a derived kind (a UI RectTransform); keeps position, rotation, scale.
    template <typename T>
    T& UseTransform();

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    /// The child at `index`, or null when out of range.
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// Moves under another parent (null: a scene root) as its last child.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    /// Moves among the siblings (clamped); the last sibling is drawn on top.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// A descendant by relative path ("a/b/c"); inactive ones included; null when absent.
    GameObject* Find(std::string_view path) const;
    /// The first descendant (depth first, self excluded) with this name; inactive ones included.
    GameObject* FindDeep(std::string_view childName) const;
    /// Path from the scene root: names joined with "/".
    std::string Path() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component. Its Awake/OnEnable run now, or when the scene/template being built is done.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Self first, then descendants depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Self first, then the parent chain.
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Destroys an object (and its subtree) at the end of this frame, or `delay` scaled seconds later.
    static void Destroy(GameObject* object, float delay = 0);
    /// Destroys one component at the end of this frame, or `delay` scaled seconds later.
    static void Destroy(Component* component, float delay = 0);
    /// True once the object has been taken apart.
    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroyQueued() const { return destroyQueued_; }
    std::weak_ptr<const void> AliveToken() const { return alive_; }

private:
    friend class Scene;
    friend class Component;
    GameObject(Scene* scene, std::string objectName);
    void AttachComponent(std::unique_ptr<Component> component);
    void CollectSubtree(std::vector<GameObject*>& out);
    static void ActivateSubtree(GameObject* root);
    static void DeactivateSubtree(GameObject* root);

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

template <typename T>
T& GameObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* already = dynamic_cast<T*>(transform_.get())) return *already;
    auto next = std::make_unique<T>();
    next->localPosition = transform_->localPosition;
    next->localRotation = transform_->localRotation;
    next->localScale = transform_->localScale;
    next->gameObject_ = this;
    T& ref = *next;
    transform_ = std::move(next);
    return ref;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (includeInactive || child->activeSelf_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    auto own = GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    for (const auto& child : children_)
        if (includeInactive || child->activeSelf_) {
            auto sub = child->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), sub.begin(), sub.end());
        }
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
