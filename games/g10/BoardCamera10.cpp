/*
 * Converts between screen pixels and world points with a linear scale around the camera's
 * position. Both directions derive the same half extents, the width being the height times the
 * screen's aspect ratio, so each undoes the other in x and y; the camera's rotation plays no part.
 */
#include "games/g10/BoardCamera10.h"

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

Vector3 BoardCamera10::ScreenToWorldPoint(Vector2 screen, float depth) const {
    const float halfHeight = orthographicSize;
    const float halfWidth =
        halfHeight * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const Vector3 eye = transform().position();
    // Pixels 0 to width first become -1 to 1, so the middle pixel lands on eye.x and pixel 0 on
    // eye.x - halfWidth.
    return {eye.x + (screen.x / Screen::width * 2 - 1) * halfWidth,
            eye.y + (screen.y / Screen::height * 2 - 1) * halfHeight, eye.z + depth};
}

Vector2 BoardCamera10::WorldToScreenPoint(Vector3 world) const {
    const float halfHeight = orthographicSize;
    const float halfWidth =
        halfHeight * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const Vector3 eye = transform().position();
    return {((world.x - eye.x) / halfWidth + 1) * 0.5f * Screen::width,
            ((world.y - eye.y) / halfHeight + 1) * 0.5f * Screen::height};
}
