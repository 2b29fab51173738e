/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and writes the resulting
 * pivot position to localPosition. The setters run through Change, which reads the old state,
 * applies the edit, writes the position back with Sync and passes a changed rectangle down to the
 * children. The screen queries take the corners through the world matrix, or a screen point back
 * through its inverted 2D part.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
Vector2 Local2(const Transform& t) { return {t.localPosition.x, t.localPosition.y}; }
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
}

Rect RectTransform::ParentRect() const {
    const GameObject* self = gameObject();
    if (!self || !self->parent()) return {};
    const RectTransform* p = Of(self->parent());
    return p ? p->rect() : Rect{};
}

// The anchors' span plus sizeDelta, placed so that the pivot is the origin. Anchors 0 to 1 in a
// parent 200 wide with sizeDelta -20 give width 180, and pivot 0.5 puts x at -90.
Rect RectTransform::RectFor(const Rect& parentRect) const {
    const Vector2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Uses the pivot to pick a point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4,
// which is 80 from the left edge of a parent 200 wide.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

Vector2 RectTransform::AnchoredFor(const Rect& parentRect) const {
    const GameObject* self = gameObject();
    const GameObject* parentObject = self ? self->parent() : nullptr;
    // The stored value holds only while localPosition and the parent are exactly as Sync left
    // them. After a direct move or a reparent it is worked back from localPosition instead.
    if (synced_ && Local2(*this) == syncedLocal_ && parentObject == syncedParent_) return anchoredPosition_;
    return Local2(*this) - AnchorReference(parentRect);
}

Vector2 RectTransform::anchoredPosition() const { return AnchoredFor(ParentRect()); }

void RectTransform::Sync(Vector2 anchored, const Rect& parentRect) {
    anchoredPosition_ = anchored;
    const Vector2 local = AnchorReference(parentRect) + anchored;
    localPosition.x = local.x;
    localPosition.y = local.y;
    syncedLocal_ = local;
    syncedParent_ = gameObject() ? gameObject()->parent() : nullptr;
    synced_ = true;
}

template <typename F>
void RectTransform::Change(F&& apply) {
    // The old state is read before `apply` runs, because AnchoredFor and RectFor both depend on
    // the fields it edits. A setter that leaves `anchored` alone keeps the anchored position, so
    // Sync may move localPosition.
    const Rect parentRect = ParentRect();
    Vector2 anchored = AnchoredFor(parentRect);
    const Rect before = RectFor(parentRect);
    apply(anchored);
    Sync(anchored, parentRect);
    const Rect after = RectFor(parentRect);
    // The rectangle is relative to the pivot, so a pure move changes nothing for the children. A
    // pivot change can shift it without resizing: the children follow, but no layout is marked.
    if (!(before == after)) {
        PropagateToChildren(before, after);
        if (before.size() != after.size()) LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

void RectTransform::PropagateToChildren(const Rect& oldRect, const Rect& newRect) {
    const GameObject* self = gameObject();
    if (!self) return;
    for (const auto& child : self->children())
        if (RectTransform* rt = Of(child.get())) rt->ParentChanged(oldRect, newRect);
}

void RectTransform::ParentChanged(const Rect& oldParent, const Rect& newParent) {
    // This needs the old parent rectangle: a child moved through localPosition would otherwise
    // have its anchored position measured from the wrong reference point.
    const Vector2 anchored = AnchoredFor(oldParent);
    const Rect before = RectFor(oldParent);
    Sync(anchored, newParent);
    const Rect after = RectFor(newParent);
    if (!(before == after)) PropagateToChildren(before, after);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Change([&](Vector2&) { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Change([&](Vector2&) { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&](Vector2&) {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    Change([&](Vector2&) { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Change([&](Vector2&) { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Change([&](Vector2& anchored) { anchored = v; });
}

void RectTransform::Setup(Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 anchored, Vector2 size) {
    Change([&](Vector2& a) {
        anchorMin_ = aMin;
        anchorMax_ = aMax;
        pivot_ = piv;
        sizeDelta_ = size;
        a = anchored;
    });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and holds the upper-right one. With pivot 0.5 an offset of 10
    // takes 10 off the size and adds 5 to the position, so offsetMax stays put.
    const Vector2 offset = v - offsetMin();
    Change([&](Vector2& anchored) {
        sizeDelta_ -= offset;
        anchored += offset * (Vector2(1) - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    Change([&](Vector2& anchored) {
        sizeDelta_ += offset;
        anchored += offset * pivot_;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const float parentSize = ParentRect().size()[i];
    // Takes off what the anchors already span: length 150 with anchors 0 to 1 in a parent 200 wide
    // needs sizeDelta -50.
    Change([&](Vector2&) { sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetSize(Vector2 size) {
    const Vector2 parentSize = ParentRect().size();
    Change([&](Vector2&) { sizeDelta_ = size - parentSize * (anchorMax_ - anchorMin_); });
}

Rect RectTransform::rect() const { return RectFor(ParentRect()); }

Rect RectTransform::rectInParent() const {
    Rect r = rect();
    r.x += localPosition.x;
    r.y += localPosition.y;
    return r;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    const Matrix4 m = LocalToWorldMatrix();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(corners[i], 0, 1));
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::screenCenter() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return Vector2((c[0] + c[2]) * 0.5f);
}

Rect RectTransform::canvasRect() const {
    const Canvas* canvas = gameObject() ? Canvas::RootOf(gameObject()) : nullptr;
    if (!canvas) return screenRect();
    const auto* canvasRt = RectTransform::Of(canvas->gameObject());
    if (!canvasRt) return screenRect();
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo = canvasRt->ScreenToLocal(Vector2(c[0])), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = canvasRt->ScreenToLocal(Vector2(c[i]));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::TryScreenToLocal(Vector2 screenPoint, Vector2& local) const {
    // The canvas plane is z = 0 in world. Only the 2D part of the transform is inverted: panels
    // are often scaled with z = 0, which would make the full 4x4 matrix singular.
    const Matrix4 m = LocalToWorldMatrix();
    // The pairs a, b and c, d are the images of the local x and y axes, and the 2x2 inverse undoes
    // them. With scale 2 and the pivot at (100, 50), screen point (120, 70) gives q (20, 20) and
    // local (10, 10).
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;  // folded to a line or a point: nothing to hit
    const Vector2 q = screenPoint - Vector2(m[3][0], m[3][1]);
    local = {(d * q.x - c * q.y) / det, (-b * q.x + a * q.y) / det};
    return true;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Vector2 local(0);
    TryScreenToLocal(screenPoint, local);
    return local;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // `local` has no value until the conversion succeeds, so the order of the && matters.
    return TryScreenToLocal(screenPoint, local) && rect().Contains(local);
}
