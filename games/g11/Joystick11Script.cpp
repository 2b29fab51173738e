/*
 * Turns pointer drags into arrow presses on the player input. Each drag computes an offset from
 * the base's centre, moves the knob by it and passes it to the four-way snap, whose remembered
 * direction is carried from one drag to the next. Start must have found the player input and the
 * canvas before a drag can steer.
 */
#include "games/g11/Joystick11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/g11/PlayerInput11Script.h"

void Joystick11Script::Awake() {
    if (Joystick11Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void Joystick11Script::Start() {
    playerInput11 = PlayerInput11Script::instance.Get();
    GIOSTRA_ASSERT(playerInput11 && background, "the joystick presses the player input's arrows");
    // Passing the fields through their own setters removes a negative sign set beforehand: -0.2
    // becomes 0.2.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = RectTransform::Of(gameObject());
    canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) LogError("The Joystick is not placed inside a canvas");
    background->SetPivot({0.5f, 0.5f});
    if (handle) {
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0, 0});
    }
}

void Joystick11Script::OnDrag(PointerEventData& data) {
    // Outside a canvas the joystick cannot be used (logged before its first frame).
    if (!canvas) return;
    cam = canvas->renderMode == RenderMode::ScreenSpaceCamera ? Camera::main() : nullptr;
    const Vector2 centre = background->screenCenter();
    const Vector2 radius = background->sizeDelta() / 2.0f;
    input = JoystickInput(data.position, centre, radius, canvas->scaleFactor(), axisOptions, deadZone);
    // With a radius of 100, a range of 1 and an input of (0.5, 0), the knob sits 50 to the right
    // of the centre.
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);

    // The snap object lives for this call only, so the last direction is copied in here and back
    // out below; without that, every drag would start afresh.
    FourWaySnap11 snap{lastDirection, tolleranza};
    switch (snap.Drag(input)) {
        case PlayerDirection::Right: playerInput11->BtnArrowRight(); break;
        case PlayerDirection::Left: playerInput11->BtnArrowLeft(); break;
        case PlayerDirection::Up: playerInput11->BtnArrowUp(); break;
        case PlayerDirection::Down: playerInput11->BtnArrowBottom(); break;
        default: break;
    }
    lastDirection = snap.lastDirection;
}

void Joystick11Script::OnPointerUp(PointerEventData&) {
    // Only the offset and the knob are reset; lastDirection stays, so the next drag starts from
    // it.
    input = Vector2(0);
    if (handle) handle->SetAnchoredPosition({0, 0});
}

void Joystick11Script::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    else if (axisOptions == AxisOptions::Vertical) input.x = 0;
}

float Joystick11Script::Horizontal() const {
    return snapX ? SnapAxis(input.x, input, true, axisOptions) : input.x;
}
float Joystick11Script::Vertical() const {
    return snapY ? SnapAxis(input.y, input, false, axisOptions) : input.y;
}

Vector2 Joystick11Script::ScreenPointToAnchoredPosition(Vector2 screenPoint) const {
    Vector2 local;
    if (!baseRect || !baseRect->TryScreenToLocal(screenPoint, local)) return {0, 0};
    const Vector2 pivotOffset = baseRect->pivot() * baseRect->sizeDelta();
    // Moves the origin from the pivot to the centre offset: with width 200 and pivot 0, a local x
    // of 150 gives 150 - 100 + 0 = 50. A centred pivot makes the two terms cancel.
    return local - (Vector2(0.5f) * baseRect->sizeDelta()) + pivotOffset;
}
