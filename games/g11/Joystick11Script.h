#pragma once
// The on-screen joystick: the knob follows the pointer inside the base's radius, and its
// four-way snap presses the player input's arrows once per sector entered (Steering11).
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/PointerEvents.h"
#include "games/g11/Snake11Types.h"
#include "games/g11/Steering11.h"

class Camera;
class Canvas;
class PlayerInput11Script;
class RectTransform;

class Joystick11Script : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    /// How far the knob travels, in base radii (kept non-negative before the first frame).
    float handleRange = 1;
    /// Offsets up to this fraction of the radius count as none (kept non-negative).
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    /// The joystick's base rectangle.
    RectTransform* background = nullptr;
    /// The knob's rectangle.
    RectTransform* handle = nullptr;
    /// Its own rectangle.
    RectTransform* baseRect = nullptr;
    Canvas* canvas = nullptr;
    Camera* cam = nullptr;
    /// The knob's offset as a fraction of the base's radius.
    Vector2 input{0};
    PlayerInput11Script* playerInput11 = nullptr;
    /// The last snapped direction, (0, 0) at first.
    Vector2 lastDirection{0};
    /// The offset beyond which the knob counts as a direction.
    float tolleranza = 1.0f / 3.0f;

    /// The one joystick of the running scene.
    static inline WeakRef<Joystick11Script> instance;

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = std::fabs(value); }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = std::fabs(value); }
    AxisOptions GetAxisOptions() const { return axisOptions; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }

    void Awake() override;
    void Start() override;
    void OnPointerDown(PointerEventData& data) override { OnDrag(data); }
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    /// Zeroes the axis `axisOptions` leaves out.
    void FormatInput();
    /// A screen point in the base's anchored coordinates, or (0, 0) when it is not on it.
    Vector2 ScreenPointToAnchoredPosition(Vector2 screenPoint) const;
};
