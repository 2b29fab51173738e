/*
 * Runs tweens as frame tasks that all go through TweenLoop, where a TweenProgress decides whether
 * a step is left and which t to write. The object helpers wrap their setter in TweenObject, which
 * adds a weak reference and a check that ends the loop once the target is gone. RunTween uses the
 * same loop without a target.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

namespace {
// Summed float frame deltas miss whole numbers by a few ulps; see the header.
constexpr double kProgressEpsilon = 1e-6;

// Read afresh on each step, so a change of time scale takes effect in the middle of a tween.
float FrameDelta(TweenClock clock) {
    return clock == TweenClock::Unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
}

// The rule's loop; stops early once `alive` says the target is gone.
FrameTask TweenLoop(TweenProgress progress, std::function<void(float)> apply, TweenClock clock,
                    std::function<bool()> alive) {
    while (progress.Step(FrameDelta(clock))) {
        // The target may be destroyed while the task waits, so this runs after each wait and right
        // before the write; apply dereferences the target without a check of its own.
        if (alive && !alive()) co_return;
        apply(progress.t());
        co_await NextFrame();
    }
}

FrameTask TweenObject(GameObject* target, float rate, TweenClock clock,
                      std::function<void(GameObject&, float)> apply) {
    WeakRef<GameObject> ref(target);
    if (!target) LogWarning("Tween: no object to animate");
    return TweenLoop(
        TweenProgress(rate), [ref, apply = std::move(apply)](float t) { apply(*ref.Get(), t); }, clock,
        [ref] { return ref.Get() != nullptr; });
}
}  // namespace

TweenProgress::TweenProgress(float rate) : rate_(rate) {
    // Positive infinity is a legitimate instant tween and gets no warning. The negated comparison
    // below also catches NaN, which rate <= 0 would let through.
    if (std::isinf(rate) && rate > 0) {
        instant_ = true;
    } else if (!(rate > 0)) {
        LogWarning("Tween: rate " + std::to_string(rate) + " is not positive; jumping to the end value");
        instant_ = true;
    }
}

// With rate 4 and a delta of 0.1, progress goes 0.4, 0.8, 1.2: the third step writes t = 1 and the
// fourth returns false. Negative deltas count as 0, so progress never runs backwards.
bool TweenProgress::Step(float frameDelta) {
    if (IsComplete()) return false;
    // An instant tween completes on its first step whatever the delta (0 × infinity is no number).
    progress_ = instant_ ? 1.0 : progress_ + static_cast<double>(std::max(0.f, frameDelta)) * rate_;
    return true;
}

bool TweenProgress::IsComplete() const {
    return progress_ + kProgressEpsilon >= 1;
}

float TweenProgress::t() const {
    // Progress of 0.9999995 already counts as complete and must yield exactly 1, because Blend
    // returns the end value itself only from there.
    return IsComplete() ? 1.f : static_cast<float>(std::clamp(progress_, 0.0, 1.0));
}

FrameTask RunTween(float rate, std::function<void(float t)> apply, TweenClock clock) {
    // The empty function means no target is watched, so whatever apply refers to must outlive the
    // task.
    return TweenLoop(TweenProgress(rate), std::move(apply), clock, {});
}

FrameTask TweenLocalScale(GameObject* target, Vector3 from, Vector3 to, float rate, TweenClock clock) {
    return TweenObject(target, rate, clock, [from, to](GameObject& o, float t) {
        o.transform().localScale = anim::Blend(from, to, t);
    });
}

FrameTask TweenLocalPosition(GameObject* target, Vector3 from, Vector3 to, float rate, TweenClock clock) {
    return TweenObject(target, rate, clock, [from, to](GameObject& o, float t) {
        o.transform().localPosition = anim::Blend(from, to, t);
    });
}

FrameTask TweenPosition(GameObject* target, Vector3 from, Vector3 to, float rate, TweenClock clock) {
    return TweenObject(target, rate, clock, [from, to](GameObject& o, float t) {
        o.transform().SetPosition(anim::Blend(from, to, t));
    });
}

TweenRunner* TweenRunner::On(GameObject* object) {
    if (!object) return nullptr;
    // An existing runner is reused, so repeated calls do not pile up components.
    if (auto* runner = object->GetComponent<TweenRunner>()) return runner;
    return object->AddComponent<TweenRunner>();
}
