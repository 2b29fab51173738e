/*
 * Follows the target in x and y by a share of the remaining gap, so it slows as it nears.
 */
#include "games/g09/CameraController09Script.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CameraController09Script::LateUpdate() {
    if (!targetObject) return;
    const Vector3 target = targetObject->transform().position();
    const Vector3 at = transform().position();
    const Vector3 want(std::clamp(target.x, horizontalLimits.x, horizontalLimits.y),
                       std::clamp(target.y, verticalLimits.x, verticalLimits.y), at.z);
    // At speed 5 a 0.02 s frame covers a tenth of the gap.
    transform().SetPosition(math::Lerp(at, want, followSpeed * Time::deltaTime));
}
