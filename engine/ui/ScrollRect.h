#pragma once
// ScrollRect: a viewport through which a larger content rectangle is dragged. Elastic movement
// lets the content overshoot and springs it back; clamped movement stops it at the edges.
// After a drag the content glides on with its release velocity, decelerating (inertia).
// Normalized positions: 0 is the left / bottom end, 1 the right / top end.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

class Scrollbar;

class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    /// The visible area (the scroll view's own rectangle when null).
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Spring time of the elastic return, seconds.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    /// Called with the normalized position whenever the content moves.
    UiEvent<Vector2> onValueChanged;

    /// Content velocity in units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// Stops gliding at once.
    void StopMovement() { velocity_ = Vector2(0); }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    /// Moves the content the least needed so `element` (a descendant of content) is fully visible.
    void ScrollToVisible(const RectTransform* element, float margin = 0);

    /// Content and viewport bounds in the viewport's space.
    Rect contentBounds() const;
    Rect viewBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    Rect BoundsInView(const RectTransform& rect) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void BindScrollbars();
    void UnbindScrollbars();
    void UpdateScrollbars();

    Vector2 velocity_{0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0};
    Vector2 contentStartPosition_{0};
    Vector2 prevPosition_{0};
    bool hasPrev_ = false;
    Scrollbar* boundH_ = nullptr;
    Scrollbar* boundV_ = nullptr;
    int listenerH_ = 0, listenerV_ = 0;
    bool updatingScrollbars_ = false;
};
