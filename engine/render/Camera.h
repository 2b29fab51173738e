#pragma once
// Cameras and the conversions between world, viewport and screen. Pure math: no GL needed.
// World space is left-handed (x right, y up, z forward); a camera looks along its local +z.
// Screen points are in pixels from the lower-left corner of the screen.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Types.h"

namespace giostra::render {

/// A perspective or orthographic camera placed in the world.
struct Camera {
    glm::vec3 position{0, 0, -10};
    glm::quat rotation{1, 0, 0, 0};  ///< identity looks along +z with +y up
    bool orthographic = false;
    float fieldOfView = 60.0f;      ///< vertical, degrees (perspective)
    float orthographicSize = 5.0f;  ///< half the visible height in world units (orthographic)
    float nearClip = 0.3f, farClip = 1000.0f;
    Rect viewport{0, 0, 1, 1};  ///< part of the screen it draws to, 0 … 1
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool clear = true;  ///< clear colour and depth before drawing (false: draw over)
};

/// A half-line: origin and unit direction.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }  ///< point at distance
};

/// Rotation whose +z is `forward` and whose +y is as close to `up` as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
/// The camera's forward (+z), up (+y) and right (+x) axes in world space.
glm::vec3 Forward(const Camera& camera);
glm::vec3 Up(const Camera& camera);
glm::vec3 Right(const Camera& camera);

/// The camera's pixel rectangle on a screen of the given size.
Rect PixelRect(const Camera& camera, glm::vec2 screenSize);
/// Width over height of the camera's pixel rectangle.
float Aspect(const Camera& camera, glm::vec2 screenSize);
/// World → GL eye space (right-handed, looking down −z).
glm::mat4 ViewMatrix(const Camera& camera);
/// Eye space → clip space for the given aspect.
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

/// World point → screen pixels; z is the distance in front of the camera along its forward axis.
glm::vec3 WorldToScreenPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenSize);
/// Screen pixels with z = distance along the forward axis → world point.
glm::vec3 ScreenToWorldPoint(const Camera& camera, glm::vec3 screen, glm::vec2 screenSize);
/// World point → viewport (0 … 1 over the camera's rectangle); z as for screen points.
glm::vec3 WorldToViewportPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenSize);
/// Ray from the near plane through a screen point, into the scene.
Ray ScreenPointToRay(const Camera& camera, glm::vec2 screen, glm::vec2 screenSize);

}  // namespace giostra::render
