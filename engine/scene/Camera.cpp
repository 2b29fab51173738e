/*
 * Answers coordinate questions for a camera component by copying its transform and settings into a
 * render camera and passing that, with the current Screen size, to the engine/render functions.
 * Nothing is cached, so a result reflects the fields, transform and screen size at the moment of
 * the call. The static lookups search the active scene.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"

namespace gr = giostra::render;

namespace {
glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}
}  // namespace

gr::Camera Camera::ToRender() const {
    gr::Camera c;
    c.position = transform().position();
    c.rotation = transform().rotation();
    c.orthographic = orthographic;
    c.fieldOfView = fieldOfView;
    c.orthographicSize = orthographicSize;
    c.nearClip = nearClipPlane;
    c.farClip = farClipPlane;
    c.viewport = {rect.x, rect.y, rect.width, rect.height};
    c.clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    c.clear = clearFlags == CameraClearFlags::SolidColor;
    return c;
}

float Camera::aspect() const {
    return gr::Aspect(ToRender(), ScreenSize());
}

Rect Camera::pixelRect() const {
    const gr::Rect r = gr::PixelRect(ToRender(), ScreenSize());
    return {r.x, r.y, r.width, r.height};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return gr::WorldToScreenPoint(ToRender(), world, ScreenSize());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return gr::ScreenToWorldPoint(ToRender(), screen, ScreenSize());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return gr::WorldToViewportPoint(ToRender(), world, ScreenSize());
}

// Turns the viewport fraction into screen pixels and reuses ScreenToWorldPoint; z passes through
// as the distance. With a pixel rectangle starting at x 500 and 500 wide, viewport x 0.5 becomes
// 500 + 0.5 * 500 = 750.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const gr::Ray r = gr::ScreenPointToRay(ToRender(), screen, ScreenSize());
    return Ray{r.origin, r.direction};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return out;
    for (Camera* c : scene->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order the scene search gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// The list is sorted by depth, so among several tagged cameras the lowest depth wins, and the
// fallback is the lowest depth of all.
Camera* Camera::main() {
    const std::vector<Camera*> cameras = allCameras();
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}
