/*
 * Keeps the object tree and turns changes in it into component hooks. An object is owned by its
 * parent's child list or, at the top, by the scene's root list, while parent_ is a plain back
 * pointer. SetActive and SetParent work out whether the active state in the hierarchy changes,
 * then walk the subtree to run the hooks. During a scene build these walks are skipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(std::make_unique<Transform>()) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !destroyed_;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    // Parents come before their children, so the hook walks run from the top down.
    out.push_back(this);
    for (auto& child : children_) child->CollectSubtree(out);
}

void GameObject::ActivateSubtree(GameObject* root) {
    // Snapshot first: hooks may create, move or deactivate objects while we walk.
    std::vector<GameObject*> objects;
    root->CollectSubtree(objects);
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> todo;
    // The weak token tells later whether the raw pointer still leads to a live component.
    for (GameObject* o : objects)
        for (auto& c : o->components_) todo.emplace_back(c.get(), c->alive_);
    for (auto& [c, alive] : todo) {
        // The expired test must come first, because the others read through c. Activity is asked
        // again since an earlier hook may have switched the object off.
        if (alive.expired() || c->destroyQueued_ || !c->gameObject_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the hook, so a nested SetActive or SetEnabled in Awake cannot run it
            // twice.
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have disabled the component, deactivated its object, or already caused
        // OnEnable through a nested call.
        if (c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
            if (!c->started_) c->gameObject_->scene_->QueueStart(c);
        }
    }
}

void GameObject::DeactivateSubtree(GameObject* root) {
    std::vector<GameObject*> objects;
    root->CollectSubtree(objects);
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> todo;
    for (GameObject* o : objects)
        for (auto& c : o->components_) todo.emplace_back(c.get(), c->alive_);
    for (auto& [c, alive] : todo) {
        // Components that had no OnEnable get no OnDisable, and those whose object an earlier hook
        // made active again are left alone.
        if (alive.expired() || !c->enableCalled_ || c->gameObject_->activeInHierarchy()) continue;
        c->enableCalled_ = false;
        c->gameObject_->scene_->StopTasksOf(c);
        c->OnDisable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Under an inactive parent only the flag changes: a child switched on there gets its hooks
    // when the parent is activated, as that walk covers the child too.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || scene_->buildDepth_ > 0) return;  // nothing changes in the hierarchy yet
    if (active)
        ActivateSubtree(this);
    else
        DeactivateSubtree(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // Such a cycle would cut the subtree off from the scene's roots.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            LogError("SetParent: an object cannot become a child of its own descendant");
            return;
        }
    const bool wasActive = activeInHierarchy();
    // World values depend on the parents, so they must be read before the move.
    const Vector3 worldPos = transform_->position();
    const Quaternion worldRot = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // the whole subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));

    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. An axis where the
        // parent's scale is 0 cannot be divided and takes the world value as it is.
        transform_->localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                         parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                         parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    if (scene_->buildDepth_ > 0) return;
    const bool nowActive = activeInHierarchy();
    // Moving between two active parents, or two inactive ones, runs no hooks.
    if (nowActive && !wasActive) ActivateSubtree(this);
    if (!nowActive && wasActive) DeactivateSubtree(this);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = GetSiblingIndex();
    // Out-of-range indexes go to the nearest end: in a list of four, 10 becomes 3 and -1 becomes
    // 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target is the final position, counted after the removal: moving A to 2 in A B C D gives
    // B C A D.
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        // With no matching child this becomes null, which ends the loop and is the result.
        node = next;
    }
    // An empty path, or one of slashes only, gives null and not this object.
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDeep(std::string_view childName) const {
    // Searches a child's whole branch before the next sibling, so a deep match under the first
    // child wins over a direct child further on.
    for (const auto& child : children_) {
        if (child->name == childName) return child.get();
        if (GameObject* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // Told last, when the component already has its object and its owner.
    scene_->ComponentAdded(raw);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object && !object->destroyed_) object->scene_->QueueDestroy(object, delay);
}

void GameObject::Destroy(Component* component, float delay) {
    if (component && !component->destroyed_) component->gameObject_->scene_->QueueDestroy(component, delay);
}
