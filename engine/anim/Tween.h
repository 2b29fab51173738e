#pragma once
// Tweens by the module's rule: each frame, progress grows by the frame delta × a rate, the value
// start + (end − start) × progress (clamped to 0…1) is written, and the task waits for the next
// frame; it ends on the first step at which progress is already at least 1. So the end value is
// written on one frame and the tween reports done on the next step: a tween awaited in a FrameTask
// (`co_await TweenLocalScale(...)`) hands back one frame after its last write. A tween of rate r
// writes ceil(r⁻¹ ÷ frame delta) times; its first step runs at once, in the frame that starts it.
//
// Choices where the rule alone would misbehave:
//   - progress counts as complete within 1e-6 of 1: summed float frame deltas fall just short of
//     whole numbers (60 × 1/60 s < 1), and that must not add a frame to a tween of nominal length;
//   - the value written at completion is the end value itself, not start + (end − start) × 1;
//   - a rate that is 0, negative or not a number would never complete: it logs a warning and the
//     tween jumps to the end instead (end written on the first step, done on the next), like an
//     infinite rate (a nominal time of 0);
//   - helpers that write to an object stop when that object is destroyed.
// Scaled tweens freeze while the time scale is 0 (they keep writing the same value); unscaled ones
// use the real frame delta.
#include <functional>
#include <limits>
#include <string>

#include "engine/anim/Interpolate.h"
#include "engine/core/GameObject.h"

enum class TweenClock {
    Scaled,    ///< game time: frozen at time scale 0
    Unscaled,  ///< real time
};

/// The rule's progress value, for code that steps a tween itself.
class TweenProgress {
public:
    explicit TweenProgress(float rate);
    /// One frame: false when progress was already complete (the tween is over, write nothing);
    /// otherwise progress grows by `frameDelta` × rate and the caller writes at t().
    bool Step(float frameDelta);
    /// Progress clamped to 0…1; exactly 1 once complete.
    float t() const;
    bool IsComplete() const;
    float rate() const { return rate_; }

private:
    double progress_ = 0;
    float rate_ = 0;
    bool instant_ = false;
};

/// The rate of a tween that lasts `nominalTime` ÷ `speed` seconds (a nominal time of 0 is instant).
inline float TweenRate(float speed, float nominalTime) {
    return nominalTime == 0 ? std::numeric_limits<float>::infinity() : speed / nominalTime;
}

/// Runs the rule, calling `apply(t)` on every step; the custom-setter form of every tween below.
FrameTask RunTween(float rate, std::function<void(float t)> apply, TweenClock clock = TweenClock::Scaled);

/// Tweens a float, Vector2, Vector3 or Color from `from` to `to`, writing each value with `set(value)`.
template <typename T, typename Setter>
FrameTask Tween(T from, T to, float rate, Setter set, TweenClock clock = TweenClock::Scaled) {
    static_assert(anim::kContinuous<T>,
                  "Tween blends float, Vector2, Vector3 or Color; use RunTween for others");
    return RunTween(
        rate, [from, to, set = std::move(set)](float t) { set(anim::Blend(from, to, t)); }, clock);
}

/// Tweens an object's local scale (a panel's scale animation: from (0, 0, 0) to (1, 1, 0), say).
FrameTask TweenLocalScale(GameObject* target, Vector3 from, Vector3 to, float rate,
                          TweenClock clock = TweenClock::Scaled);
/// Tweens an object's local position.
FrameTask TweenLocalPosition(GameObject* target, Vector3 from, Vector3 to, float rate,
                             TweenClock clock = TweenClock::Scaled);
/// Tweens an object's world position.
FrameTask TweenPosition(GameObject* target, Vector3 from, Vector3 to, float rate,
                        TweenClock clock = TweenClock::Scaled);

/// Hosts tweens for objects that have no component of their own to run them on. Like every
/// FrameTask, its tweens stop when its object goes inactive or is destroyed.
class TweenRunner : public Component {
public:
    /// Starts a tween (any FrameTask): its first step runs at once.
    TaskHandle Run(FrameTask tween) { return StartTask(std::move(tween)); }
    /// The runner on `object`, added when it has none.
    static TweenRunner* On(GameObject* object);
};
