#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
// Anchors (0…1 of the parent's rectangle) say where the corners are tied; the pivot (0…1 of the
// own rectangle) is the point that anchoredPosition places and that scale and rotation turn
// around; sizeDelta is the size beyond the anchors' span. Set it with UseTransform<RectTransform>().
//
// The inherited localPosition stays the truth for world math: every setter writes it, and a
// parent's size change moves the children as their anchors say. Code that moves the object
// through the Transform (SetPosition, localPosition) is honoured too: the anchored position is
// derived from where the object is. Under a canvas, world units are screen pixels.
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// Keeps the anchored position: the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Makes the rectangle `size` long on one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Full size at once (both axes).
    void SetSize(Vector2 size);
    /// Anchors and pivot in one go, keeping the current rectangle size (a stretch-free setup helper).
    void Setup(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

    /// The rectangle in its own space (origin at the pivot).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    /// The rectangle in the parent's space (ignores its own rotation and scale).
    Rect rectInParent() const;
    /// Bounds of the rectangle in the root canvas's space (reference units), or world bounds off a canvas.
    Rect canvasRect() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Bounds of the world corners in screen pixels (a screen-space canvas's world is the screen).
    Rect screenRect() const;
    /// Centre of the rectangle in screen pixels (where a scripted tap lands).
    Vector2 screenCenter() const;
    /// A screen point in this rectangle's own space (origin at the pivot); false when folded flat.
    bool TryScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    /// Same, (0, 0) when folded flat.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    /// True when the screen point is inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The parent's rectangle, or an empty one when the parent is not a RectTransform.
    Rect ParentRect() const;
    /// The object's RectTransform, or null when it has a plain one.
    static RectTransform* Of(const GameObject* object);

private:
    Rect RectFor(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 AnchoredFor(const Rect& parentRect) const;
    void Sync(Vector2 anchored, const Rect& parentRect);
    template <typename F>
    void Change(F&& apply);
    void ParentChanged(const Rect& oldParent, const Rect& newParent);
    void PropagateToChildren(const Rect& oldRect, const Rect& newRect);

    Vector2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100, 100};
    Vector2 anchoredPosition_{0};
    // What Sync wrote last: a different localPosition or parent means someone moved the object.
    Vector2 syncedLocal_{0};
    const GameObject* syncedParent_ = nullptr;
    bool synced_ = false;
};
