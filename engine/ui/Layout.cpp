/*
 * Works out how much space objects ask for and places children accordingly, one axis at a time.
 * The size queries take an enabled LayoutElement's value first, then the totals a group stored in
 * CalculateLayoutInput and, for the preferred size, the graphics. Children must therefore
 * calculate before their parent, and a group's SetLayout along its stacking direction needs its
 * own totals for that axis to be fresh. Controllers stay registered with the scene's
 * LayoutRebuilder while enabled, and Signature gives it a hash by which to notice changes made
 * without SetDirty.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
int Index(Axis a) { return static_cast<int>(a); }

// A disabled element counts as absent, so its sizes and its ignoreLayout both stop applying.
const LayoutElement* ElementOf(const GameObject* o) {
    const auto* e = o->GetComponent<LayoutElement>();
    return e && e->IsEnabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const GameObject* o) {
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->IsEnabled()) return g;
    return nullptr;
}

// The content's own opinion: a group's totals, or the largest graphic preference.
float ContentPreferred(const GameObject* o, Axis axis) {
    if (const LayoutGroup* g = GroupOf(o)) return g->preferredSize(axis);
    float best = 0;
    for (Graphic* gr : o->GetComponents<Graphic>())
        if (gr->IsEnabled()) best = std::max(best, axis == Axis::Horizontal ? gr->PreferredWidth() : gr->PreferredHeight());
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    const GameObject* o = rect.gameObject();
    const LayoutElement* e = ElementOf(o);
    const float set = e ? (axis == Axis::Horizontal ? e->minWidth : e->minHeight) : -1;
    // Zero is a real override that hides the group's total; only a negative value falls through to
    // it.
    if (set >= 0) return set;
    const LayoutGroup* g = GroupOf(o);
    return g ? g->minSize(axis) : 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    const GameObject* o = rect.gameObject();
    const LayoutElement* e = ElementOf(o);
    const float set = e ? (axis == Axis::Horizontal ? e->preferredWidth : e->preferredHeight) : -1;
    const float preferred = set >= 0 ? set : ContentPreferred(o, axis);
    // Keeps preferred at or above minimum even when an element sets it lower, which the clamp and
    // the interpolation in SetLayout depend on.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    const GameObject* o = rect.gameObject();
    const LayoutElement* e = ElementOf(o);
    const float set = e ? (axis == Axis::Horizontal ? e->flexibleWidth : e->flexibleHeight) : -1;
    if (set >= 0) return set;
    const LayoutGroup* g = GroupOf(o);
    return g ? g->flexibleSize(axis) : 0;
}

RectTransform& LayoutController::rectTransform() const { return gameObject()->UseTransform<RectTransform>(); }

void LayoutController::OnEnable() {
    SetDirty();
    if (scene()) scene()->GetSystem<LayoutRebuilder>().Register(this);
}

void LayoutController::OnDisable() {
    if (scene()) scene()->GetSystem<LayoutRebuilder>().Unregister(this);
    // What it drove stays where it is; the parents' layouts may depend on its size.
    if (GameObject* p = gameObject()->parent())
        if (RectTransform* rt = RectTransform::Of(p)) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Covers direct children only, and not their sizes: a child that merely changes size leaves this
// hash as it was, so such a change has to be announced through MarkLayoutForRebuild or SetDirty.
// The mixing depends on order, so moving a sibling does show.
uint64_t LayoutController::Signature() const {
    // FNV-1a over the children (identity, activation, opt-out) and the own size.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const auto& child : gameObject()->children()) {
        mix(reinterpret_cast<uintptr_t>(child.get()));
        mix(child->activeSelf());
        const LayoutElement* e = ElementOf(child.get());
        mix(e && e->ignoreLayout);
    }
    if (const RectTransform* rt = RectTransform::Of(gameObject())) {
        const Rect r = rt->rect();
        // Sizes count in steps of 1/64, which keeps most tiny float differences from triggering a
        // rebuild.
        mix(static_cast<uint64_t>(static_cast<int64_t>(r.width * 64)));
        mix(static_cast<uint64_t>(static_cast<int64_t>(r.height * 64)));
    }
    return h;
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(child.get());
        if (!rt) continue;
        const LayoutElement* e = ElementOf(child.get());
        if (e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Reads the anchor as a 3×3 grid, row by row: value 5 is column 2 of row 1, giving 1 horizontally
// and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == Axis::Horizontal ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// With 300 available, padding 10 left and 20 right and 150 required, the surplus is 120, so
// centred content starts at 10 + 60 = 70. When content is too large the surplus is negative, and
// centred or far-side alignment starts before the padding.
float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    const float padded = requiredSpaceWithoutPadding + (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().rect().size()[Index(axis)];
    const float surplus = available - padded;
    return (axis == Axis::Horizontal ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size) const {
    const int i = Index(axis);
    // Children are placed from the top-left corner: x grows right, positions grow downwards.
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax();
    // Both anchors go to the same edge, so sizeDelta on this axis is the size itself rather than a
    // difference from the parent's size.
    aMin[i] = aMax[i] = axis == Axis::Horizontal ? 0.f : 1.f;
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[i] = size;
    Vector2 anchored = child->anchoredPosition();
    // The anchored position refers to the pivot, not the corner. On the vertical axis, position
    // 20, size 40 and pivot 0.5 give -20 - 20 = -40.
    anchored[i] = axis == Axis::Horizontal ? pos + size * child->pivot().x : -pos - size * (1 - child->pivot().y);
    child->Setup(aMin, aMax, child->pivot(), anchored, sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, Axis axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, child->rect().size()[Index(axis)]);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, Axis axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // An uncontrolled child asks for exactly its present size, so its LayoutElement sizes have
        // no effect on this axis.
        min = preferred = child->rect().size()[Index(axis)];
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(Axis axis) {
    const int i = Index(axis);
    const float padded = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    // True when the axis runs across the stacking direction, as with widths in a column; there the
    // largest child decides the total instead of the sum.
    const bool across = vertical_ != (axis == Axis::Vertical);
    float totalMin = padded, totalPreferred = padded, totalFlexible = 0;
    const auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padded, totalMin);
            totalPreferred = std::max(preferred + padded, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after each child, so one is taken back. Three children of 50 with
    // spacing 10 and padding 20 total 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalMin_[i] = totalMin;
    totalPreferred_[i] = std::max(totalMin, totalPreferred);
    totalFlexible_[i] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis) {
    const int i = Index(axis);
    const float size = rectTransform().rect().size()[i];
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == Axis::Vertical);
    auto children = RectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (across) {
        const float inner = size - (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // With size 200 and padding 20, inner is 180: a child preferring 120 gets 120, or the
            // full 180 if it is flexible. A minimum above 180 wins and the child overflows.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(size, min) : preferred);
            const float start = StartOffset(axis, required);
            if (control) SetChildAlongAxis(child, axis, start, required);
            else SetChildAlongAxis(child, axis, start + (required - child->rect().size()[i]) * alignment);
        }
        return;
    }
    float pos = axis == Axis::Horizontal ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[i];
    if (surplus > 0) {
        // StartOffset adds the padding itself, so it is removed from the total first. This applies
        // only when no child is flexible; otherwise the surplus is shared out, 90 over a total
        // flexibility of 3 giving 30 per unit.
        if (totalFlexible_[i] == 0) pos = StartOffset(axis, totalPreferred_[i] - (axis == Axis::Horizontal ? padding.horizontal() : padding.vertical()));
        else flexibleMultiplier = surplus / totalFlexible_[i];
    }
    // Between the two totals, children shrink in proportion: size 250 with minimum 200 and
    // preferred 300 gives 0.5, halfway for each. Below the minimum it stays 0 and the children
    // overflow. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (totalMin_[i] != totalPreferred_[i])
        minMaxLerp = std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.f, 1.f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) SetChildAlongAxis(child, axis, pos, childSize);
        else SetChildAlongAxis(child, axis, pos + (childSize - child->rect().size()[i]) * alignment);
        // Advances by the slot, not by the child's own size, so uncontrolled children keep the
        // distributed gaps.
        pos += childSize + spacing;
    }
}

void ContentSizeFitter::SetLayout(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    // When a group shares this object, its totals feed this size, so they must be calculated for
    // the axis beforehand.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}
