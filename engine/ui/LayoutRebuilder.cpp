/*
 * Finds the layouts that need work and recomputes each affected tree from its topmost controller.
 * Controllers register here; RebuildDirty picks those that are dirty or whose signature changed,
 * reduces them to distinct outermost roots and rebuilds each one. A rebuild measures from the
 * leaves up and places from the root down, first horizontally, then vertically.
 * ForceRebuildLayoutImmediate takes the same path at once, without looking at dirty flags.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {
int& RebuildDepth() {
    static int depth = 0;
    return depth;
}

LayoutController* ControllerOn(const GameObject* o) {
    for (LayoutController* c : o->GetComponents<LayoutController>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void CalculateInputs(GameObject* o, Axis axis) {
    if (!o->activeSelf()) return;
    // Children go first because a group's totals are built from the totals its children have just
    // stored.
    for (const auto& child : o->children()) CalculateInputs(child.get(), axis);
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->CalculateLayoutInput(axis);
}

void SetLayouts(GameObject* o, Axis axis) {
    if (!o->activeSelf()) return;
    // A fitter sizes its own rectangle before a group on the same object places the children in it.
    for (ContentSizeFitter* f : o->GetComponents<ContentSizeFitter>())
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->SetLayout(axis);
    // Children go last: their own groups divide up the size that this level has just given them.
    for (const auto& child : o->children()) SetLayouts(child.get(), axis);
}

void ClearBelow(GameObject* o) {
    for (LayoutController* c : o->GetComponents<LayoutController>()) {
        c->ClearDirty();
        // Taken after placement because the signature includes the own size; an earlier value
        // would look like a change on the next check and rebuild again.
        c->lastSignature = c->Signature();
    }
    for (const auto& child : o->children()) ClearBelow(child.get());
}

// The topmost object of the unbroken chain of layout controllers above (and on) `o`.
GameObject* LayoutRoot(GameObject* o) {
    GameObject* root = o;
    // A parent without an active controller ends the chain, even if another controller sits higher
    // up.
    for (GameObject* p = o->parent(); p && ControllerOn(p); p = p->parent()) root = p;
    return root;
}

void Rebuild(GameObject* root) {
    ++RebuildDepth();
    CalculateInputs(root, Axis::Horizontal);
    SetLayouts(root, Axis::Horizontal);
    // Widths are final before heights are measured, so a preferred height that depends on width
    // sees the right one.
    CalculateInputs(root, Axis::Vertical);
    SetLayouts(root, Axis::Vertical);
    --RebuildDepth();
    ClearBelow(root);
}
}  // namespace

bool LayoutRebuilder::IsRebuilding() { return RebuildDepth() > 0; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Size changes made by the rebuild itself must not mark the tree dirty again.
    if (!rect || IsRebuilding()) return;
    for (GameObject* o = rect->gameObject(); o; o = o->parent())
        for (LayoutController* c : o->GetComponents<LayoutController>()) c->SetDirty();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    Rebuild(LayoutRoot(rect->gameObject()));
}

void LayoutRebuilder::RebuildDirty(Scene& scene) {
    LayoutRebuilder* self = scene.FindSystem<LayoutRebuilder>();
    if (!self || IsRebuilding()) return;
    std::vector<GameObject*> roots;
    std::unordered_set<GameObject*> seen;
    // Walks a copy, so registering or unregistering during the loop cannot invalidate the
    // iteration.
    for (LayoutController* c : std::vector<LayoutController*>(self->controllers_)) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->Signature() != c->lastSignature) c->SetDirty();
        if (!c->isDirty()) continue;
        GameObject* root = LayoutRoot(c->gameObject());
        if (seen.insert(root).second) roots.push_back(root);
    }
    // A root inside another root's tree is rebuilt with it.
    for (GameObject* root : roots) {
        bool nested = false;
        // Checks all ancestors, since an object without a controller may separate two roots.
        for (GameObject* p = root->parent(); p && !nested; p = p->parent()) nested = seen.count(p) > 0;
        if (!nested) Rebuild(root);
    }
}

void LayoutRebuilder::Register(LayoutController* controller) {
    if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
        controllers_.push_back(controller);
}

void LayoutRebuilder::Unregister(LayoutController* controller) { std::erase(controllers_, controller); }

void LayoutRebuilder::OnComponentDestroyed(Component* component) {
    if (auto* c = dynamic_cast<LayoutController*>(component)) Unregister(c);
}
