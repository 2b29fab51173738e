/*
 * Frame-by-frame animations as coroutines: each pass advances a progress value, applies it, then
 * waits for the next frame.
 */
#include "gameframe/FrameTweens.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

// Halfway values lose their fraction: from 10 to 0 at progress 0.25 the sum is 7.5 and the result
// 7.
int CountValue(int a, int b, float progress) {
    // In double: the product of a 50000-point span and a float progress must not lose the units.
    const double value = a + (static_cast<double>(b) - a) * progress;
    return static_cast<int>(std::trunc(value));
}

FrameTask CountPoints(int a, int b, float duration, std::function<void(int)> write) {
    TweenProgress progress(4.0f / duration);
    while (progress.Step(Time::deltaTime)) {
        write(progress.IsComplete() ? b : CountValue(a, b, progress.t()));
        co_await NextFrame();
    }
}

FrameTask ScaleStep(Transform& target, Vector2 from, Vector2 to, float duration) {
    WeakRef<GameObject> object(target.gameObject());
    TweenProgress progress(1.0f / duration);
    // The weak reference is tested before anything touches `target`, a plain reference that
    // dangles if the object is destroyed during the wait.
    while (object && progress.Step(Time::deltaTime)) {
        const Vector2 s = from + (to - from) * progress.t();
        target.localScale = Vector3(s.x, s.y, 0);
        co_await NextFrame();
    }
}
