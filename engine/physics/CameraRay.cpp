#include "engine/physics/CameraRay.h"

#include <cmath>

#include "engine/core/Transform.h"

Ray ScreenPointToRay(const Transform& camera, const PerspectiveView& view, Vector2 screenPoint) {
    const Vector2 size(std::max(view.screenSize.x, 1.f), std::max(view.screenSize.y, 1.f));
    const float ndcX = screenPoint.x / size.x * 2 - 1;
    const float ndcY = screenPoint.y / size.y * 2 - 1;
    const float tanHalf = std::tan(view.fieldOfView * 0.5f * math::kDeg2Rad);
    const Vector3 local(ndcX * tanHalf * view.aspect(), ndcY * tanHalf, 1);
    const Vector3 dir = glm::normalize(camera.rotation() * local);
    // The ray starts where the view begins: on the near plane, along the camera's forward.
    const float along = view.nearClipPlane * glm::length(local);
    return Ray{camera.position() + dir * along, dir};
}
