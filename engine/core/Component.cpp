/*
 * Passes most of a component's requests on to its object and scene, but runs the enable and
 * disable hooks itself. SetEnabled shares awoken_ and enableCalled_ with GameObject's subtree
 * walks, so whichever comes first, a hook is not repeated. Tasks and timed calls are kept by the
 * scene under this component's pointer.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

Transform& Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_->scene(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored here, so a change made during a build still counts when
    // ActivateSubtree reads it.
    if (!gameObject_ || destroyed_ || gameObject_->scene()->IsBuilding()) return;
    if (enabled && !enableCalled_ && gameObject_->activeInHierarchy()) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // If Awake switched the component off and on again, that inner call already ran OnEnable.
        if (!enabled_ || enableCalled_) return;  // Awake may have changed its mind
        enableCalled_ = true;
        OnEnable();
        if (!started_) scene()->QueueStart(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    if (!task.Valid()) return {};
    // A FrameTask is created suspended, so a refused one is destroyed without running any of its
    // body.
    if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) {
        LogWarning("StartTask: cannot start a task on the inactive object \"" +
                   (gameObject_ ? gameObject_->name : std::string("?")) + "\"");
        return {};
    }
    return scene()->StartTask(this, std::move(task));
}

void Component::StopTask(TaskHandle handle) {
    if (handle) scene()->StopTask(this, handle);
}
void Component::StopAllTasks() { scene()->StopTasksOf(this); }
bool Component::IsTaskRunning(TaskHandle handle) const { return handle && scene()->IsTaskRunning(handle); }

void Component::CallLater(std::string name, float delay, std::function<void()> fn) {
    // A rate of 0 stands for a call that does not repeat.
    scene()->AddTimedCall(this, std::move(name), delay, 0, std::move(fn));
}
void Component::CallRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    scene()->AddTimedCall(this, std::move(name), delay, rate, std::move(fn));
}
void Component::CancelCall(std::string_view name) { scene()->CancelCall(this, name); }
void Component::CancelAllCalls() { scene()->CancelCallsOf(this); }
bool Component::IsCallPending(std::string_view name) const { return scene()->IsCallPending(this, name); }
