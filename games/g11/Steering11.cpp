/*
 * Stateless rules that reduce input to a direction. Keys, swipe and buttons merge into axes, which
 * AxesToDirection turns into one heading; a joystick point becomes a fraction of the base radius,
 * then a unit axis, then a heading.
 */
#include "games/g11/Steering11.h"

#include <algorithm>
#include <cmath>

InputAxes11 ResolveInput11(const InputRequests11& r) {
    InputAxes11 out;
    if (r.keyLeft) out.horizontal = -1;
    else if (r.keyRight) out.horizontal = 1;
    // A sideways key masks the vertical ones: left and up together give (−1, 0).
    if (out.horizontal == 0) {
        if (r.keyUp) out.vertical = 1;
        else if (r.keyDown) out.vertical = -1;
    }
    if (r.released) {
        const Vector2 d = r.swipeTo - r.swipeFrom;
        // No minimum length: any movement from press to release is a swipe, a tap is none.
        // A swipe replaces both axes: a key's vertical left standing would otherwise win over a
        // sideways swipe of the same frame.
        if (d.x != 0 || d.y != 0) {
            // An exact diagonal counts as vertical: d = (5, 5) gives (0, 1).
            if (std::fabs(d.x) > std::fabs(d.y)) out.horizontal = d.x > 0 ? 1 : -1, out.vertical = 0;
            else out.vertical = d.y > 0 ? 1 : -1, out.horizontal = 0;
        }
    }
    // An arrow replaces the whole result; a button request naming no arrow keeps the axes and
    // changes only the highlight.
    if (r.button) {
        if (r.buttonUp) out = {0, 1, 0};
        else if (r.buttonRight) out = {1, 0, 1};
        else if (r.buttonBottom) out = {0, -1, 2};
        else if (r.buttonLeft) out = {-1, 0, 3};
        else out.highlight = 4;
    }
    return out;
}

PlayerDirection AxesToDirection(int horizontal, int vertical) {
    if (vertical != 0) return vertical > 0 ? PlayerDirection::Up : PlayerDirection::Down;
    if (horizontal != 0) return horizontal > 0 ? PlayerDirection::Right : PlayerDirection::Left;
    return PlayerDirection::None;
}

Vector2 JoystickInput(Vector2 point, Vector2 centre, Vector2 radius, float scaleFactor, AxisOptions axes,
                      float deadZone) {
    Vector2 input = (point - centre) / (radius * scaleFactor);
    if (axes == AxisOptions::Vertical) input.x = 0;
    if (axes == AxisOptions::Horizontal) input.y = 0;
    const float m = glm::length(input);
    // Values past the dead zone are not rescaled: with 0.2, a length of 0.21 stays 0.21.
    if (m <= deadZone) return Vector2(0);
    if (m > 1) input /= m;
    return input;
}

// Ties go to the vertical axis: (0.5, 0.5) with tolerance 1/3 gives (0, 1).
Vector2 SnapFourWay(Vector2 input, float tolleranza) {
    const float ax = std::fabs(input.x), ay = std::fabs(input.y);
    if (ax > ay && ax > tolleranza) return {input.x > 0 ? 1.f : -1.f, 0};
    if (ax <= ay && ay > tolleranza) return {0, input.y > 0 ? 1.f : -1.f};
    return Vector2(0);
}

PlayerDirection SnapToDirection(Vector2 s) {
    if (s.x > 0) return PlayerDirection::Right;
    if (s.x < 0) return PlayerDirection::Left;
    if (s.y > 0) return PlayerDirection::Up;
    if (s.y < 0) return PlayerDirection::Down;
    return PlayerDirection::None;
}

float SnapAxis(float value, Vector2 input, bool horizontal, AxisOptions axes) {
    if (value == 0) return 0;
    const float sign = value > 0 ? 1.f : -1.f;
    if (axes != AxisOptions::Both) return sign;
    const float len = glm::length(input);
    if (len == 0) return 0;
    // The angle from up runs 0 to 180 on either side. (1, 1) is at 45, so both axes keep their
    // sign; (0.3, 1) is near 17, so horizontal drops to 0. The clamp keeps rounding from pushing
    // acos outside its domain.
    const float angle = std::acos(std::clamp(input.y / len, -1.f, 1.f)) * math::kRad2Deg;
    if (horizontal) return (angle < 22.5f || angle > 157.5f) ? 0 : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0 : sign;
}
