#pragma once
// How the snake game reads a player: arrow keys, a swipe, the four on-screen arrows and the
// joystick's four-way snap, as plain rules. The player input and joystick components feed them.
#include <optional>

#include "engine/core/Math.h"
#include "games/g11/Snake11Types.h"

/// One frame's requests, before they are weighed against each other.
struct InputRequests11 {
    // Arrow keys pressed in this frame.
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false;
    /// A pointer released this frame after a press at `swipeFrom`, now at `swipeTo` (pixels).
    bool released = false;
    Vector2 swipeFrom{0}, swipeTo{0};
    /// An on-screen arrow (or the joystick through them) asked this frame.
    bool button = false;
    bool buttonUp = false, buttonRight = false, buttonBottom = false, buttonLeft = false;
};

/// The frame's request as axes (−1, 0 or 1) and the arrow highlight to show (−1: leave them).
struct InputAxes11 {
    int horizontal = 0;
    int vertical = 0;
    /// 0 … 3 up, right, down, left; 4 hides them all; −1 when no button asked.
    int highlight = -1;
};

/// Keys, then the swipe, then the buttons: each later one overwrites, so the buttons win over a
/// swipe and a swipe over the keys.
InputAxes11 ResolveInput11(const InputRequests11& requests);
/// Vertical first (+1 Up), then horizontal (+1 Right); None when both are 0.
PlayerDirection AxesToDirection(int horizontal, int vertical);

/// The joystick knob's offset as a fraction of the base's radius: (P − C) ÷ (R × scale), the
/// excluded axis zeroed, nothing inside the dead zone, and never beyond the rim.
Vector2 JoystickInput(Vector2 point, Vector2 centre, Vector2 radius, float scaleFactor, AxisOptions axes,
                      float deadZone);
/// The four-way snap: the larger axis past `tolleranza` gives its unit direction, else (0, 0).
Vector2 SnapFourWay(Vector2 input, float tolleranza);
/// The direction a snapped value stands for (None for (0, 0)).
PlayerDirection SnapToDirection(Vector2 snapped);
/// One axis of the joystick snapped to −1, 0 or 1 (`horizontal` picks the axis); with Both the
/// angle to up decides, so a diagonal counts on both axes.
float SnapAxis(float value, Vector2 input, bool horizontal, AxisOptions axes);

/// The joystick's memory of its last snapped direction: holding the knob in one sector sends
/// that direction once.
struct FourWaySnap11 {
    /// The last snapped value, (0, 0) at first; a release does not reset it.
    Vector2 lastDirection{0};
    float tolleranza = 1.0f / 3.0f;
    /// The direction to send after a drag to `input`, or None.
    PlayerDirection Drag(Vector2 input) {
        const Vector2 s = SnapFourWay(input, tolleranza);
        if (s == lastDirection) return PlayerDirection::None;
        lastDirection = s;
        return SnapToDirection(s);
    }
};
