/*
 * Eases a local position or a world rotation frame by frame. Each value is blended afresh from
 * fixed end points, so rounding does not build up over the frames.
 */
#include "games/g02/DroneMoves02.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

namespace archery {

float EaseInOut(float t) {
    t = math::Clamp01(t);
    // A quarter of the way gives 0.0625 × 2.5 = 0.156, and halfway gives 0.5.
    return t * t * (3 - 2 * t);
}

Quaternion Blend(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter way.
    if (glm::dot(a, b) < 0) b = -b;
    const Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                       a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

FrameTask MoveLocal(Transform& target, Vector3 start, Vector3 end, float duration, Curve curve) {
    WeakRef<GameObject> object(target.gameObject());
    // The duration must not be zero, as the rate is its inverse.
    TweenProgress progress(1.0f / duration);
    // The object may be destroyed between frames, so it is checked before each write.
    while (object && progress.Step(Time::deltaTime)) {
        const float k = curve ? curve(progress.t()) : progress.t();
        target.localPosition = start + (end - start) * k;
        co_await NextFrame();
    }
}

FrameTask RotateWorld(Transform& target, Quaternion end, float duration, Curve curve) {
    WeakRef<GameObject> object(target.gameObject());
    const Quaternion start = target.rotation();
    TweenProgress progress(1.0f / duration);
    while (object && progress.Step(Time::deltaTime)) {
        const float k = curve ? curve(progress.t()) : progress.t();
        target.SetRotation(Blend(start, end, k));
        co_await NextFrame();
    }
}

}  // namespace archery
