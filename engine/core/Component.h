#pragma once
// Component: behaviour attached to a GameObject. Hooks, in the order the runtime calls them:
//   Awake      once, when the component first finds its object active in the hierarchy
//              (right away, or after the scene or template that made it has finished building);
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy;
//   Start      once, before its first Update;
//   FixedUpdate every physics step; contact hooks after each step;
//   Update, then LateUpdate, every frame;
//   OnDisable  each time it stops being enabled-and-active (disabled, object deactivated, destroyed);
//   OnDestroy  once, when its object (or the component itself) is destroyed at the end of a frame.
// FrameTasks started by a component stop when its object goes inactive in the hierarchy or when it
// is destroyed (disabling the component alone does not stop them). Timed calls keep running while
// the object is inactive and end when the component is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Contact.h"
#include "engine/core/FrameTask.h"

class GameObject;
class Transform;
class Scene;

/// Names a running FrameTask; 0 is "none".
struct TaskHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Scene* scene() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enableCalled_; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}

    /// Starts a task: it runs at once up to its first wait. A component whose object is inactive cannot start one.
    TaskHandle StartTask(FrameTask task);
    /// Stops a task of this component (a task may stop itself: it ends at its next wait).
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    /// Calls `fn` once after `delay` scaled seconds, under `name`.
    void CallLater(std::string name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay` and then every `rate` scaled seconds, under `name`.
    void CallRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    /// Cancels every pending call of that name on this component.
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    /// True when a call of that name is pending on this component.
    bool IsCallPending(std::string_view name) const;

    // Shortcuts to the object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    /// Dies with the component: used by WeakRef.
    std::weak_ptr<const void> AliveToken() const { return alive_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};
