#pragma once
// Scene: the objects of one loaded scene, its running FrameTasks and timed calls, and its systems
// (physics worlds, the UI event system...). The frame loop (Engine) drives its phases.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

class Scene;

/// A template ("prefab"): a builder that makes an object tree under `parent` and returns its root.
using Template = std::function<GameObject*(Scene& scene, GameObject* parent)>;

/// A per-scene service driven by the frame loop (physics world, UI events, audio...).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Before Start and Update: input and pointer events.
    virtual void EarlyUpdate() {}
    /// After the components' FixedUpdate in every physics step.
    virtual void FixedStep(float) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// An object is about to be freed (the system drops what it holds for it).
    virtual void OnObjectDestroyed(GameObject*) {}
    /// A component is about to be freed.
    virtual void OnComponentDestroyed(Component*) {}
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Ends every object (OnDisable, OnDestroy) and task of the scene.
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// A new object (a root when `parent` is null), active.
    GameObject* CreateObject(std::string objectName, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// The first active object with this name, or at this path from a root ("Canvas/pnlHome").
    GameObject* Find(std::string_view nameOrPath) const;
    /// The object at this path from a root, inactive ones included.
    GameObject* FindPath(std::string_view path) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    /// Makes a template's tree under `parent`; hooks run once the whole tree is built.
    GameObject* Instantiate(const Template& templ, GameObject* parent = nullptr);
    /// While a build is open, Awake/OnEnable wait so builders can set fields first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    template <typename T>
    T& GetSystem();
    template <typename T>
    T* FindSystem() const;

    /// Delivers a contact hook to every component of `target` (disabled ones too, so a hook can enable them).
    static void SendContact(GameObject* target, ContactKind kind, const Contact& contact);

    // Frame phases, called by the Engine in this order.
    void RunEarlyUpdate();
    void RunStarts();
    void RunFixedStep(float dt);
    void RunUpdate();
    void RunTasksAndCalls();
    void RunLateUpdate();
    void RunEndOfFrame();

    // Used by Component and GameObject.
    TaskHandle StartTask(Component* owner, FrameTask task);
    void StopTask(Component* owner, TaskHandle handle);
    void StopTasksOf(Component* owner);
    bool IsTaskRunning(TaskHandle handle) const;
    void AddTimedCall(Component* owner, std::string name, float delay, float rate, std::function<void()> fn);
    void CancelCall(Component* owner, std::string_view name);
    void CancelCallsOf(Component* owner);
    bool IsCallPending(const Component* owner, std::string_view name) const;
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component, float delay);
    void ComponentAdded(Component* component);
    void QueueStart(Component* component);
    size_t RunningTaskCount() const;

private:
    friend class GameObject;
    struct TaskEntry {
        int id = 0;
        Component* owner = nullptr;
        FrameTask::Handle root;
        bool executing = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct TimedCall {
        Component* owner = nullptr;
        std::string name;
        double due = 0;
        float rate = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct PendingDestroy {
        GameObject* object = nullptr;
        Component* component = nullptr;
        std::weak_ptr<const void> alive;
        double due = 0;
    };

    void ResumeTask(TaskEntry& entry, FrameTask::promise_type& leaf);
    void FinishEntry(TaskEntry& entry);
    void CollectEnabled(std::vector<Component*>& out) const;
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void TearDown(GameObject* object);
    void RemoveFromParent(GameObject* object);
    void DeliverAwake(Component* component);

    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    std::vector<TimedCall> calls_;
    std::vector<PendingDestroy> destroys_;
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> scratch_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    int buildDepth_ = 0;
    int nextTaskId_ = 1;
    bool tearingDown_ = false;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        auto sub = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), sub.begin(), sub.end());
    }
    return found;
}

template <typename T>
T& Scene::GetSystem() {
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) {
        auto system = std::make_unique<T>(*this);
        T* raw = system.get();
        systems_.emplace(typeid(T), std::move(system));
        systemOrder_.push_back(raw);
        return *raw;
    }
    return static_cast<T&>(*it->second);
}

template <typename T>
T* Scene::FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

/// RAII build scope: hooks of everything created inside run when it closes.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
    ~SceneBuild() { scene_.EndBuild(); }
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

private:
    Scene& scene_;
};
