/*
 * Each public call starts a task that writes one interpolated value per frame, so several tweens
 * can run side by side. Steps use Time::deltaTime, so a delta of zero holds them in place. Nothing
 * starts while this component is inactive or disabled.
 */
#include "gameframe/AnimationGOScript.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void AnimationGOScript::Awake() {
    // Comparing with `this` lets the registered instance pass if it wakes again.
    if (instance && instance.Get() != this) {
        LogError("Gia esiste una instance");
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void AnimationGOScript::Scale(GameObject* object, float startScale_x, float startScale_y, float endScale_x,
                              float endScale_y, float timeDurationScale) {
    if (object && isActiveAndEnabled())
        StartTask(
            ScaleTask(object, {startScale_x, startScale_y}, {endScale_x, endScale_y}, timeDurationScale));
}

void AnimationGOScript::Position(GameObject* object, float start_x, float start_y, float end_x, float end_y,
                                 float timeDuration) {
    if (object && isActiveAndEnabled())
        StartTask(PositionTask(object, {start_x, start_y}, {end_x, end_y}, timeDuration));
}

void AnimationGOScript::Alpha(float, float startNumber, float endNumber, float timeDuration) {
    if (isActiveAndEnabled()) StartTask(AlphaTask(startNumber, endNumber, timeDuration));
}

FrameTask AnimationGOScript::ScaleTask(WeakRef<GameObject> object, Vector2 from, Vector2 to, float duration) {
    // The step rate is the inverse of the duration: 0.5 s gives 2 per second, so a delta of 0.02 s
    // adds 0.04. The weak reference is tested before each step, so the tween ends quietly once its
    // object is destroyed.
    for (TweenProgress p(1 / duration); object && p.Step(Time::deltaTime);) {
        const Vector2 v = from + (to - from) * p.t();
        object->transform().localScale = Vector3(v, 0);
        co_await NextFrame();
    }
}

FrameTask AnimationGOScript::PositionTask(WeakRef<GameObject> object, Vector2 from, Vector2 to,
                                          float duration) {
    for (TweenProgress p(1 / duration); object && p.Step(Time::deltaTime);) {
        const Vector2 v = from + (to - from) * p.t();
        object->transform().SetPosition(Vector3(v, 0));
        co_await NextFrame();
    }
}

FrameTask AnimationGOScript::AlphaTask(float from, float to, float duration) {
    for (TweenProgress p(1 / duration); p.Step(Time::deltaTime);) {
        // Overlapping Alpha tweens share this number, and the last one to write in a frame wins.
        alpha_ = from + (to - from) * p.t();
        co_await NextFrame();
    }
}
