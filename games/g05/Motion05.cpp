/*
 * Switches the object on, then returns a tween task that the caller can await or start beside
 * others.
 */
#include "games/g05/Motion05.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace motion05 {

FrameTask Position(GameObject* go, Vector3 startPosition, Vector3 endPosition, float timeDuration) {
    go->SetActive(true);
    return TweenLocalPosition(go, startPosition, endPosition, TweenRate(1, timeDuration));
}

FrameTask Rotate(GameObject* go, Quaternion startRotation, Quaternion endRotation, float timeDuration) {
    go->SetActive(true);
    // The lambda runs after this call has returned, so it holds a weak reference and skips the
    // write once the object is gone.
    WeakRef<GameObject> alive(go);
    return RunTween(TweenRate(1, timeDuration), [alive, startRotation, endRotation](float t) {
        if (GameObject* o = alive.Get())
            o->transform().SetRotation(math::Slerp(startRotation, endRotation, t));
    });
}

}  // namespace motion05
