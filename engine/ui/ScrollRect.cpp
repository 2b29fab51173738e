/*
 * Moves a content rectangle by its anchored position, measuring both it and the view in the view's
 * local space. Drag events place the content straight from the pointer; LateUpdate springs or
 * glides it when no drag is on, samples its velocity during one, then refreshes the scrollbars and
 * raises onValueChanged. Dragging, gliding and ScrollToVisible share CalculateOffset, which gives
 * the shift that brings the content back within its limits. Scrollbars write back through
 * listeners, which updatingScrollbars_ mutes while the bars are being set.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace {
// Turns the distance pulled past an edge into the smaller distance shown, with the same sign. It
// grows ever more slowly and stays below viewSize: 100 units past the edge of a 500 view shows
// about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the usual game-programming formulation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The step reached or passed the target, so it lands there exactly and the velocity comes out
    // as 0; otherwise the spring could swing to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

void ScrollRect::Awake() { gameObject()->UseTransform<RectTransform>(); }

RectTransform* ScrollRect::View() const { return viewport ? viewport : &gameObject()->UseTransform<RectTransform>(); }

Rect ScrollRect::viewBounds() const { return View()->rect(); }

// Takes the smallest upright box around the four transformed corners, so a rotated or scaled
// rectangle can still be compared with the view edge by edge.
Rect ScrollRect::BoundsInView(const RectTransform& rect) const {
    const RectTransform* view = View();
    Vector3 c[4];
    rect.GetWorldCorners(c);
    Vector2 lo = view->ScreenToLocal(Vector2(c[0])), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = view->ScreenToLocal(Vector2(c[i]));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Rect ScrollRect::contentBounds() const {
    if (!content) return {};
    Rect b = BoundsInView(*content);
    // Content smaller than the view behaves as if it filled the view around its pivot, so it
    // rests where its pivot puts it instead of being pushed against an edge.
    const Rect v = viewBounds();
    const Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        // A 300 wide content in a 500 view has an excess of 200: with pivot 0.5 the box starts 100
        // further left, with pivot 0 it grows only to the right.
        const float excess = v.size()[a] - b.size()[a];
        if (excess > 0) {
            if (a == 0) {
                b.x -= excess * pivot.x;
                b.width = v.width;
            } else {
                b.y -= excess * pivot.y;
                b.height = v.height;
            }
        }
    }
    return b;
}

// Returns the correction to add after a move of delta that has not been applied yet; pass zero to
// test the present position. Axes that are switched off get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect b = contentBounds(), v = viewBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = b.min()[a] + delta[a], mx = b.max()[a] + delta[a];
        const float maxOffset = v.max()[a] - mx;
        const float minOffset = v.min()[a] - mn;
        // With a view of 0 to 500 and content of 0 to 800, a delta of 30 opens a gap at the low
        // edge and gives -30. contentBounds is at least as large as the view, so both edges can't
        // have a gap at once.
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) content->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Rect b = contentBounds(), v = viewBounds();
    // Nothing is hidden on this axis, so the division below would be by zero or nearly so; the
    // answer is just one end or the other.
    if (b.width <= v.width + 0.001f) return v.x > b.x ? 1.f : 0.f;
    return (v.x - b.x) / (b.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    const Rect b = contentBounds(), v = viewBounds();
    if (b.height <= v.height + 0.001f) return v.y > b.y ? 1.f : 0.f;
    return (v.y - b.y) / (b.height - v.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

// Inverts the normalized position: with 300 units hidden, 0.25 puts the content's low edge 75
// below the view's. NaN is ignored and values outside 0 to 1 are not clamped. It writes to the
// content directly, so it also moves an axis on which dragging is off.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    if (!content || value != value) return;
    const Rect b = contentBounds(), v = viewBounds();
    const float hidden = b.size()[axis] - v.size()[axis];
    const float wantedMin = v.min()[axis] - value * hidden;
    const float delta = wantedMin - b.min()[axis];
    if (std::fabs(delta) > 0.01f) {
        Vector2 p = content->anchoredPosition();
        p[axis] += delta;
        content->SetAnchoredPosition(p);
    }
    // A position set by code replaces any glide on that axis.
    velocity_[axis] = 0;
    UpdateScrollbars();
}

void ScrollRect::ScrollToVisible(const RectTransform* element, float margin) {
    if (!content || !element) return;
    const Rect e = BoundsInView(*element);
    const Vector2 lo = e.min(), hi = e.max();
    const Rect v = viewBounds();
    Vector2 shift(0);
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // An element reaching 600 in a view ending at 500, with margin 10, needs a shift of -110.
        if (hi[a] + margin > v.max()[a]) shift[a] = v.max()[a] - (hi[a] + margin);
        if (lo[a] - margin < v.min()[a] + shift[a]) shift[a] = v.min()[a] - (lo[a] - margin);
    }
    velocity_ = Vector2(0);
    SetContentAnchoredPosition(content->anchoredPosition() + shift);
    // The requested margin can pull the content past its own end, so the limits are applied once
    // more to the position just set.
    if (movementType != MovementType::Unrestricted)
        SetContentAnchoredPosition(content->anchoredPosition() + CalculateOffset(Vector2(0)));
    UpdateScrollbars();
}

void ScrollRect::OnEnable() { BindScrollbars(); }

void ScrollRect::OnDisable() {
    UnbindScrollbars();
    dragging_ = false;
    velocity_ = Vector2(0);
}

void ScrollRect::BindScrollbars() {
    // LateUpdate calls this each frame to notice reassigned scrollbar fields. The bound pointers
    // remember which bars hold the listeners, so unchanged fields cost nothing and listeners are
    // not added twice.
    if (boundH_ == horizontalScrollbar && boundV_ == verticalScrollbar) return;
    UnbindScrollbars();
    boundH_ = horizontalScrollbar;
    boundV_ = verticalScrollbar;
    if (boundH_)
        listenerH_ = boundH_->onValueChanged.AddListener([this](float v) {
            if (!updatingScrollbars_) SetNormalizedPositionOnAxis(v, 0);
        });
    if (boundV_)
        listenerV_ = boundV_->onValueChanged.AddListener([this](float v) {
            if (!updatingScrollbars_) SetNormalizedPositionOnAxis(v, 1);
        });
}

void ScrollRect::UnbindScrollbars() {
    // A bar can be destroyed before this component; its event is then left alone and only the
    // pointer is dropped.
    if (boundH_ && !boundH_->IsDestroyed()) boundH_->onValueChanged.RemoveListener(listenerH_);
    if (boundV_ && !boundV_->IsDestroyed()) boundV_->onValueChanged.RemoveListener(listenerV_);
    boundH_ = boundV_ = nullptr;
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    // While this is set the listeners ignore value events, so a bar being updated can't push its
    // own rounded or clamped position back onto the content.
    updatingScrollbars_ = true;
    const Rect b = contentBounds(), v = viewBounds();
    if (boundH_) {
        // The handle is the visible share of the content and shrinks during overshoot: a 500 view
        // over 800 content gives 0.625, or 0.575 when pulled 40 past the edge.
        boundH_->SetSize(b.width > 0 ? std::clamp((v.width - std::fabs(CalculateOffset(Vector2(0)).x)) / b.width, 0.f, 1.f) : 1.f);
        boundH_->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (boundV_) {
        boundV_->SetSize(b.height > 0 ? std::clamp((v.height - std::fabs(CalculateOffset(Vector2(0)).y)) / b.height, 0.f, 1.f) : 1.f);
        boundV_->SetValueWithoutNotify(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    // Both start points stay fixed for the whole drag, and OnDrag works from them rather than
    // adding up small moves. The pointer is measured in the view because the content itself moves.
    pointerStartLocal_ = View()->ScreenToLocal(e.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    const Vector2 local = View()->ScreenToLocal(e.position);
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds still reflect the current position, so only the difference is passed. Adding the
    // offset puts the content on its edge; elastic movement then gives back part of the overshoot.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect v = viewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    BindScrollbars();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The spring takes precedence over gliding and works with inertia off too. It starts
            // from the glide velocity, so content running past an edge slows and returns without a
            // jolt.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135
                // and 60 frames a second, about 97% of the speed is left after each frame. Below 1
                // unit per second it stops.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // A glide step may cross an edge, so clamped movement corrects the new position before it
        // is applied.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    const Vector2 now = content->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        const Vector2 newVelocity = (now - prevPosition_) / dt;
        // Blends in the measured speed, a sixth per frame at 60 frames a second, so one uneven
        // last move doesn't decide the release velocity. The factor is capped at 1 for long
        // frames.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.f, dt * 10);
    }
    // Changes made by code are reported here too, at the next LateUpdate. The first pass only sets
    // up the bars, as there is no earlier position to compare with.
    if (!hasPrev_ || now != prevPosition_) {
        UpdateScrollbars();
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    }
    // Stores the position read before the event, so a listener that moves the content causes
    // another event next frame.
    prevPosition_ = now;
    hasPrev_ = true;
}
