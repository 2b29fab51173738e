/*
 * Maps the pointer's pixel linearly onto the board rectangle each frame to move this object, and
 * offers the inverse map for turning a world point into a pixel.
 */
#include "games/g08/Target08Script.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

Vector3 Target08Script::PointFor(Vector2 screen) const {
    const float fx = std::clamp(screen.x / static_cast<float>(Screen::width), 0.0f, 1.0f);
    const float fy = std::clamp(screen.y / static_cast<float>(Screen::height), 0.0f, 1.0f);
    // On a 1080 pixel wide screen, x = 810 gives fx = 0.75 and -6 + 0.75 × 12 = 3.
    const float x = std::clamp(minX + fx * (maxX - minX), minX, maxX);
    const float y = std::clamp(minY + fy * (maxY - minY), minY, maxY);
    return Vector3(x, y, transform().position().z);
}

Vector2 Target08Script::ScreenPointFor(Vector3 world) const {
    const float fx = (std::clamp(world.x, minX, maxX) - minX) / (maxX - minX);
    const float fy = (std::clamp(world.y, minY, maxY) - minY) / (maxY - minY);
    return Vector2(fx * static_cast<float>(Screen::width), fy * static_cast<float>(Screen::height));
}

void Target08Script::Update() {
    transform().SetPosition(PointFor(Input::mousePosition()));
}
