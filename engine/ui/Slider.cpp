/*
 * Turns pointer positions into values and values into anchors for two controls. TrackPosition maps
 * a screen point to 0 to 1 along the parent of the handle or fill, and PlaceAlong does the reverse
 * by moving anchors. Value changes pass through each class's Set, which ignores NaN, limits the
 * value, updates the visuals and only then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Where along `track` a screen point falls, 0 … 1 in the slider's direction.
bool TrackPosition(const RectTransform* track, Vector2 screen, SliderDirection d, float& out) {
    if (!track) return false;
    Vector2 local;
    if (!track->TryScreenToLocal(screen, local)) return false;
    const Rect r = track->rect();
    const int a = AxisOf(d);
    if (r.size()[a] <= 0) return false;
    // On a track from -100 to 100, local 50 gives 0.75, or 0.25 when reversed. When the function
    // returns false, out is not written, so callers must check the result.
    out = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.f, 1.f);
    if (Reversed(d)) out = 1 - out;
    return true;
}

RectTransform* ParentRect(RectTransform* r) {
    return r && r->gameObject()->parent() ? RectTransform::Of(r->gameObject()->parent()) : nullptr;
}

// Covers the share from..to of the parent by anchors alone, filling the other axis. Reversed
// directions mirror it: 0 to 0.3 becomes 0.7 to 1.
void PlaceAlong(RectTransform* r, SliderDirection d, float from, float to) {
    if (!r) return;
    const int a = AxisOf(d);
    Vector2 mn(0), mx(1);
    if (Reversed(d)) {
        mn[a] = 1 - to;
        mx[a] = 1 - from;
    } else {
        mn[a] = from;
        mx[a] = to;
    }
    if (r->anchorMin() != mn || r->anchorMax() != mx) r->SetAnchors(mn, mx);
}
}  // namespace

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Needed even when the value stays the same: 5 of 10 fills half, but after the maximum becomes
    // 20 it fills a quarter.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    if (v != v) return;  // NaN: keep the value
    // A range may run backwards, and std::clamp requires its low bound first.
    float next = min_ <= max_ ? std::clamp(v, min_, max_) : std::clamp(v, max_, min_);
    if (whole_) next = std::round(next);
    // Stops here without an event, which also ends the loop when a listener sets the same value
    // again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    PlaceAlong(fillRect, direction, 0, n);
    PlaceAlong(handleRect, direction, n, n);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's parent is the track if there is a handle, else the fill's parent. With whole
    // numbers the handle jumps between steps, because it is placed from the rounded value.
    RectTransform* track = ParentRect(handleRect ? handleRect : fillRect);
    float n;
    if (TrackPosition(track, e.position, direction, n)) SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Scrollbar::Set(float v, bool notify) {
    if (v != v) return;
    const float next = std::clamp(v, 0.f, 1.f);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    size_ = s == s ? std::clamp(s, 0.f, 1.f) : 0.f;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    // The handle travels only over the part of the track it doesn't cover: size 0.2 at value 0.5
    // spans 0.4 to 0.6, and at value 1 spans 0.8 to 1.
    const float start = value_ * (1 - size_);
    PlaceAlong(handleRect, direction, start, start + size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    float n;
    grabOffset_ = 0;
    if (TrackPosition(ParentRect(handleRect), e.pressPosition, direction, n))
        grabOffset_ = n - (value_ * (1 - size_) + size_ * 0.5f);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    float n;
    if (!TrackPosition(ParentRect(handleRect), e.position, direction, n)) return;
    // A handle filling the track has nowhere to go, and the division below would be by zero.
    if (size_ >= 1) return;
    // Inverts UpdateVisuals: with size 0.2 and grab offset -0.05, a pointer at 0.55 puts the start
    // at 0.5 and the value at 0.625.
    SetValue((n - grabOffset_ - size_ * 0.5f) / (1 - size_));
}
