/*
 * Converts points between world, viewport and screen, and builds the view and projection matrices.
 * Both directions share one model: PixelRect gives the camera's pixels, Aspect their shape, and
 * HalfExtentsAt the visible half size at a depth, so a change to one of these helpers moves
 * picking and projection together. The functions keep no state and work only from the Camera and
 * screen size passed in, so a conversion and its inverse need the same screen size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace giostra::render {

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // The cross product of parallel vectors is zero and cannot be normalised, so a different
    // reference axis has to replace `up` here.
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    // The order of both cross products follows the left-handed axes: up (0,1,0) × forward (0,0,1)
    // gives right (1,0,0). f and r are perpendicular unit vectors, so u already has length 1.
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 Forward(const Camera& camera) {
    return camera.rotation * glm::vec3(0, 0, 1);
}
glm::vec3 Up(const Camera& camera) {
    return camera.rotation * glm::vec3(0, 1, 0);
}
glm::vec3 Right(const Camera& camera) {
    return camera.rotation * glm::vec3(1, 0, 0);
}

Rect PixelRect(const Camera& camera, glm::vec2 screenSize) {
    const Rect& v = camera.viewport;
    return {v.x * screenSize.x, v.y * screenSize.y, v.width * screenSize.x, v.height * screenSize.y};
}

float Aspect(const Camera& camera, glm::vec2 screenSize) {
    Rect px = PixelRect(camera, screenSize);
    // A rectangle without height gets aspect 1 instead of a division by zero.
    return px.height > 0 ? px.width / px.height : 1.0f;
}

glm::mat4 ViewMatrix(const Camera& camera) {
    // Inverse of the camera's placement gives its local (left-handed) axes; negating z turns
    // that into GL's eye space.
    glm::mat4 world = glm::translate(glm::mat4(1), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    if (camera.orthographic) {
        float h = camera.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, camera.nearClip, camera.farClip);
    }
    return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

namespace {
// Half extents of the view at a distance along the forward axis.
glm::vec2 HalfExtentsAt(const Camera& camera, float aspect, float distance) {
    // A 60° field of view at distance 10 gives 10 · tan 30° ≈ 5.77; an orthographic view is the
    // same size at every distance.
    float h = camera.orthographic ? camera.orthographicSize
                                  : distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {h * aspect, h};
}

// Screen pixels → −1 … 1 over the camera's rectangle.
glm::vec2 ScreenToNdc(const Camera& camera, glm::vec2 screen, glm::vec2 screenSize) {
    Rect px = PixelRect(camera, screenSize);
    // On a full-screen camera 540 pixels wide, x = 135 gives 135 / 540 · 2 − 1 = −0.5.
    return {(screen.x - px.x) / px.width * 2 - 1, (screen.y - px.y) / px.height * 2 - 1};
}
}  // namespace

glm::vec3 WorldToViewportPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenSize) {
    float aspect = Aspect(camera, screenSize);
    glm::vec3 rel = world - camera.position;
    // Depth is negative behind the camera, and a perspective x and y then come out mirrored, so
    // callers should check z before using them.
    float depth = glm::dot(rel, Forward(camera));
    // Perspective divide by the depth; a point exactly in the camera's plane has no image.
    float along = camera.orthographic ? 1.0f : depth;
    // Extents at distance 1 are enough, since `along` scales them to the point's real depth below.
    glm::vec2 half = HalfExtentsAt(camera, aspect, 1.0f);
    glm::vec2 ndc{glm::dot(rel, Right(camera)) / (half.x * along),
                  glm::dot(rel, Up(camera)) / (half.y * along)};
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, depth};
}

glm::vec3 WorldToScreenPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenSize) {
    glm::vec3 vp = WorldToViewportPoint(camera, world, screenSize);
    Rect px = PixelRect(camera, screenSize);
    return {px.x + vp.x * px.width, px.y + vp.y * px.height, vp.z};
}

glm::vec3 ScreenToWorldPoint(const Camera& camera, glm::vec3 screen, glm::vec2 screenSize) {
    glm::vec2 ndc = ScreenToNdc(camera, screen, screenSize);
    glm::vec2 half = HalfExtentsAt(camera, Aspect(camera, screenSize), screen.z);
    // Undoes WorldToScreenPoint: the depth in screen.z must be the distance along the forward
    // axis, not the straight-line distance to the camera.
    return camera.position + Right(camera) * (ndc.x * half.x) + Up(camera) * (ndc.y * half.y) +
           Forward(camera) * screen.z;
}

Ray ScreenPointToRay(const Camera& camera, glm::vec2 screen, glm::vec2 screenSize) {
    glm::vec3 nearPoint = ScreenToWorldPoint(camera, {screen, camera.nearClip}, screenSize);
    if (camera.orthographic) return {nearPoint, Forward(camera)};
    // A second point under the same pixel gives the perspective direction; both lie on one line
    // through the camera position.
    glm::vec3 farPoint = ScreenToWorldPoint(camera, {screen, camera.farClip}, screenSize);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace giostra::render
