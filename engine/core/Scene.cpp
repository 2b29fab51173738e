/*
 * Runs the life of a scene's objects and components: creation, lookup, hooks for each frame phase,
 * coroutine tasks, timed calls and destruction. A new component goes through ComponentAdded to
 * DeliverAwake, then waits in pendingStart_ until RunStarts; only then does CollectEnabled hand it
 * to the update phases. Destroy requests wait in destroys_ until RunEndOfFrame, which tears down
 * the tree and frees it. Hooks may change the scene while a list is being walked, so the loops
 * rely on indexes, copies and alive tokens, and finished work is marked first and erased later.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // From here on AddTimedCall ignores new calls, so hooks run by the teardown cannot schedule
    // more work.
    tearingDown_ = true;
    // Everything ends: disable and destroy each root's tree, newest hooks cannot start anything.
    while (!roots_.empty()) {
        GameObject* root = roots_.back().get();
        DestroyNow(root);
    }
    // Destroys the coroutine frames still left after the trees are gone. The systems are dropped
    // last because tearing down each tree notifies them through systemOrder_.
    for (auto& entry : tasks_)
        if (entry->root) entry->root.destroy();
    tasks_.clear();
    calls_.clear();
    systemOrder_.clear();
    systems_.clear();
}

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    // The constructor is private and open to Scene as a friend, which make_unique is not, hence
    // the plain new.
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(objectName)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

namespace {
GameObject* FindActiveByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        // Skipping an inactive object also skips its whole subtree, so any match found is active
        // in the hierarchy.
        if (!o->activeSelf()) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindActiveByName(o->children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

// Inactive objects count here. "/a/b" loses its leading slash, matches a root named "a" and asks
// it for "b"; if that root lacks "b", the next root with the same name is tried.
GameObject* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* found = FindPath(nameOrPath);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    return FindActiveByName(roots_, nameOrPath);
}

GameObject* Scene::Instantiate(const Template& templ, GameObject* parent) {
    SceneBuild build(*this);
    return templ(*this, parent);
}

void Scene::ComponentAdded(Component* component) {
    // While a build is open the component only queues, so its hooks do not run against a
    // half-built tree; EndBuild delivers them.
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(component);
        return;
    }
    DeliverAwake(component);
}

void Scene::DeliverAwake(Component* c) {
    if (c->destroyQueued_ || !c->gameObject_->activeInHierarchy()) return;  // waits for activation
    if (!c->awoken_) {
        // Flags are set before their hooks so that a nested delivery for the same component cannot
        // run a hook twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Activity is checked again because Awake may have deactivated the object.
    if (c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
        // Start happens once in a lifetime, so a component enabled again after starting is not
        // queued.
        if (!c->started_) QueueStart(c);
    }
}

void Scene::EndBuild() {
    // Only the outermost build delivers: a nested one takes the depth from 2 to 1 and leaves the
    // queue alone.
    if (--buildDepth_ > 0) return;
    // Hooks of the whole tree run now, in creation order, each component's Awake then OnEnable.
    std::vector<Component*> pending;
    // The queue is emptied before any hook runs, so builds opened by those hooks gather their own
    // components. The alive tokens catch components that an earlier hook destroyed.
    pending.swap(pendingAwake_);
    std::vector<std::weak_ptr<const void>> alive;
    alive.reserve(pending.size());
    for (Component* c : pending) alive.push_back(c->alive_);
    for (size_t i = 0; i < pending.size(); ++i)
        if (!alive[i].expired()) DeliverAwake(pending[i]);
}

void Scene::QueueStart(Component* component) { pendingStart_.emplace_back(component, component->alive_); }

void Scene::SendContact(GameObject* target, ContactKind kind, const Contact& contact) {
    if (!target || target->IsDestroyQueued() || !target->activeInHierarchy()) return;
    // A snapshot, since a contact hook may add components and move the vector; components added
    // meanwhile do not get this contact.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> todo;
    for (auto& c : target->components()) todo.emplace_back(c.get(), c->AliveToken());
    for (auto& [c, alive] : todo) {
        if (alive.expired() || c->IsDestroyed()) continue;
        switch (kind) {
            case ContactKind::TriggerEnter: c->OnTriggerEnter(contact); break;
            case ContactKind::TriggerStay: c->OnTriggerStay(contact); break;
            case ContactKind::TriggerExit: c->OnTriggerExit(contact); break;
            case ContactKind::CollisionEnter: c->OnCollisionEnter(contact); break;
            case ContactKind::CollisionStay: c->OnCollisionStay(contact); break;
            case ContactKind::CollisionExit: c->OnCollisionExit(contact); break;
        }
    }
}

// ---- frame phases ----

void Scene::CollectEnabled(std::vector<Component*>& out) const {
    // Walks depth first with a stack. Pushing in reverse makes the first sibling pop first: root A
    // with children B and C, followed by root D, gives A, B, C, D.
    out.clear();
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_) continue;
        for (const auto& c : o->components_)
            if (c->enableCalled_ && c->started_) out.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void Scene::RunEarlyUpdate() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EarlyUpdate();
}

void Scene::RunStarts() {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        // Copied out because Start may enable further components and grow the vector under a
        // reference.
        auto [c, alive] = pendingStart_[i];
        // A component disabled before its start is dropped here; with started_ still false,
        // DeliverAwake queues it again when it is next enabled. The started_ check also absorbs
        // duplicate entries.
        if (alive.expired() || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Scene::RunFixedStep(float dt) {
    CollectEnabled(scratch_);
    std::vector<Component*> list;
    // The list is taken out of scratch_ so that a nested collection cannot overwrite it, and
    // swapped back afterwards to reuse its storage. The flags are tested again for each component,
    // as an earlier hook may have disabled a later one.
    list.swap(scratch_);
    for (Component* c : list)
        if (c->enableCalled_ && !c->destroyed_) c->FixedUpdate();
    list.swap(scratch_);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

// Components run before systems, so each system sees the state this frame's component updates left
// behind.
void Scene::RunUpdate() {
    CollectEnabled(scratch_);
    std::vector<Component*> list;
    list.swap(scratch_);
    for (Component* c : list)
        if (c->enableCalled_ && !c->destroyed_) c->Update();
    list.swap(scratch_);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Update();
}

void Scene::RunLateUpdate() {
    CollectEnabled(scratch_);
    std::vector<Component*> list;
    list.swap(scratch_);
    for (Component* c : list)
        if (c->enableCalled_ && !c->destroyed_) c->LateUpdate();
    list.swap(scratch_);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateUpdate();
}

void Scene::RunTasksAndCalls() {
    constexpr double kEpsilon = 1e-6;
    // Timed calls first; calls added while we run wait for a later frame.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount && i < calls_.size(); ++i) {
        // The small tolerance keeps rounding in the summed time from pushing a call back by a
        // frame.
        if (calls_[i].cancelled || Time::time + kEpsilon < calls_[i].due) continue;
        // A copy, because the function may add calls and reallocate calls_ while it is running.
        std::function<void()> fn = calls_[i].fn;
        // Rescheduled before the call, so a function that cancels itself stays cancelled. Stepping
        // from due rather than from the current time avoids drift: due 1.0 at rate 0.5 becomes 1.5
        // even if the frame came at 1.1. A late call runs once per frame until it has caught up.
        if (calls_[i].rate > 0)
            calls_[i].due += calls_[i].rate;
        else
            calls_[i].cancelled = true;
        fn();
    }
    std::erase_if(calls_, [](const TimedCall& c) { return c.cancelled; });

    // Tasks started during this loop already ran up to their first wait in StartTask, so their
    // next step is left to a later frame.
    const size_t taskCount = tasks_.size();
    for (size_t i = 0; i < taskCount && i < tasks_.size(); ++i) {
        TaskEntry& entry = *tasks_[i];
        if (entry.finished || !entry.root) continue;
        FrameTask::promise_type& leaf = entry.root.promise().Leaf();
        if (leaf.WaitIsOver()) ResumeTask(entry, leaf);
    }
    std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& e) { return e->finished; });
}

void Scene::ResumeTask(TaskEntry& entry, FrameTask::promise_type& leaf) {
    const int id = entry.id;
    entry.executing = true;
    leaf.waitKind = FrameTask::WaitKind::None;
    FrameTask::Handle::from_promise(leaf).resume();
    // `entry` stays valid: entries are heap nodes removed only outside a resume.
    (void)id;
    entry.executing = false;
    // A stop requested during the resume takes effect here, once the coroutine is suspended and
    // its frame may be destroyed.
    if (entry.root.done() || entry.stopRequested) FinishEntry(entry);
}

// Frees the coroutine frame at once but leaves the entry in tasks_, because a caller may be
// looping over that vector; RunTasksAndCalls erases it later.
void Scene::FinishEntry(TaskEntry& entry) {
    if (entry.root) {
        entry.root.destroy();
        entry.root = {};
    }
    entry.finished = true;
}

TaskHandle Scene::StartTask(Component* owner, FrameTask task) {
    auto entry = std::make_unique<TaskEntry>();
    entry->id = nextTaskId_++;
    entry->owner = owner;
    entry->root = task.Release();
    TaskEntry& ref = *entry;
    tasks_.push_back(std::move(entry));
    // The first stretch runs before this returns, so a task that never waits is already finished
    // and yields an empty handle.
    ResumeTask(ref, ref.root.promise());
    return ref.finished ? TaskHandle{} : TaskHandle{ref.id};
}

void Scene::StopTask(Component* owner, TaskHandle handle) {
    for (auto& entry : tasks_) {
        if (entry->id != handle.id || entry->owner != owner || entry->finished) continue;
        if (entry->executing)
            entry->stopRequested = true;  // it is running right now: ends at its next wait
        else
            FinishEntry(*entry);
    }
}

void Scene::StopTasksOf(Component* owner) {
    for (auto& entry : tasks_) {
        if (entry->owner != owner || entry->finished) continue;
        if (entry->executing)
            entry->stopRequested = true;
        else
            FinishEntry(*entry);
    }
}

// A task with a stop requested counts as not running here, although RunningTaskCount includes it
// until it is finished.
bool Scene::IsTaskRunning(TaskHandle handle) const {
    for (const auto& entry : tasks_)
        if (entry->id == handle.id) return !entry->finished && !entry->stopRequested;
    return false;
}

size_t Scene::RunningTaskCount() const {
    size_t n = 0;
    for (const auto& entry : tasks_) n += !entry->finished;
    return n;
}

// A negative delay counts as zero. A rate above zero repeats the call; otherwise it runs once.
void Scene::AddTimedCall(Component* owner, std::string name, float delay, float rate, std::function<void()> fn) {
    if (tearingDown_) return;
    calls_.push_back({owner, std::move(name), Time::time + std::max(0.f, delay), rate, std::move(fn), false});
}

void Scene::CancelCall(Component* owner, std::string_view name) {
    // Calls are only marked, since this may be reached from a function that RunTasksAndCalls is
    // running and erasing would shift its indexes.
    for (auto& call : calls_)
        if (call.owner == owner && call.name == name) call.cancelled = true;
}

void Scene::CancelCallsOf(Component* owner) {
    for (auto& call : calls_)
        if (call.owner == owner) call.cancelled = true;
}

bool Scene::IsCallPending(const Component* owner, std::string_view name) const {
    for (const auto& call : calls_)
        if (call.owner == owner && call.name == name && !call.cancelled) return true;
    return false;
}

// ---- destruction ----

void Scene::QueueDestroy(GameObject* object, float delay) {
    // Only an immediate request sets the flag; an object with a delay is treated as usual until
    // its time comes.
    if (delay <= 0) object->destroyQueued_ = true;
    destroys_.push_back({object, nullptr, object->alive_, Time::time + std::max(0.f, delay)});
}

void Scene::QueueDestroy(Component* component, float delay) {
    if (delay <= 0) component->destroyQueued_ = true;
    destroys_.push_back({nullptr, component, component->alive_, Time::time + std::max(0.f, delay)});
}

void Scene::RunEndOfFrame() {
    constexpr double kEpsilon = 1e-6;
    // OnDestroy hooks may queue more destroys: those run in this same pass when they are due now.
    for (size_t i = 0; i < destroys_.size(); ++i) {
        // Copied because hooks may append to destroys_ and move it. The alive token makes a second
        // request for the same object harmless: it has expired once the first is carried out.
        PendingDestroy pending = destroys_[i];
        if (pending.alive.expired() || Time::time + kEpsilon < pending.due) continue;
        // Clearing the token marks this entry as handled, which is what the erase below looks for.
        // An entry that is not yet due keeps its token and stays: delay 2 at time 10 waits for
        // time 12.
        destroys_[i].alive.reset();
        if (pending.object)
            DestroyNow(pending.object);
        else
            DestroyComponentNow(pending.component);
    }
    std::erase_if(destroys_, [](const PendingDestroy& d) { return d.alive.expired(); });
}

void Scene::TearDown(GameObject* object) {
    std::vector<GameObject*> objects;
    object->CollectSubtree(objects);
    // The whole subtree is flagged before any hook runs, so hooks see every member as going away
    // and DeliverAwake refuses to wake its components.
    for (GameObject* o : objects) o->destroyQueued_ = true;
    // Disable parent first, then destroy children first.
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                StopTasksOf(c.get());
                c->OnDisable();
            }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            StopTasksOf(c.get());
            CancelCallsOf(c.get());
            // OnDestroy is paired with Awake: a component that never became active gets neither.
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            // Systems are told while the component's memory is still valid, so they can drop
            // pointers to it.
            for (SceneSystem* s : systemOrder_) s->OnComponentDestroyed(c.get());
        }
        for (SceneSystem* s : systemOrder_) s->OnObjectDestroyed(o);
        o->destroyed_ = true;
    }
}

void Scene::RemoveFromParent(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
    if (it == list.end()) return;
    // Ownership moves to a local first, so the object is out of its parent's list before its
    // destructor runs.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Tasks or calls that outlived the hooks above (started from OnDestroy) must not survive it.
    std::vector<GameObject*> objects;
    owned->CollectSubtree(objects);
    for (GameObject* o : objects)
        for (auto& c : o->components_) {
            StopTasksOf(c.get());
            CancelCallsOf(c.get());
        }
    owned.reset();
}

void Scene::DestroyNow(GameObject* object) {
    if (object->destroyed_) return;
    // Hooks run while the object is still attached and can reach its parent; only then is it
    // unlinked and freed.
    TearDown(object);
    RemoveFromParent(object);
}

void Scene::DestroyComponentNow(Component* component) {
    if (component->destroyed_) return;
    component->destroyQueued_ = true;
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    StopTasksOf(component);
    CancelCallsOf(component);
    if (component->awoken_) component->OnDestroy();
    component->destroyed_ = true;
    // Repeated because OnDestroy may have started new tasks or calls, which must not outlive their
    // owner.
    StopTasksOf(component);
    CancelCallsOf(component);
    for (SceneSystem* s : systemOrder_) s->OnComponentDestroyed(component);
    auto& list = component->gameObject_->components_;
    // This frees the component, so the pointer must not be used after it.
    std::erase_if(list, [component](auto& p) { return p.get() == component; });
}
