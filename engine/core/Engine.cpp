/*
 * Runs one frame at a time: it moves the clock, then takes the hooks and the active scene through
 * their phases in a fixed order. Hooks and unspent physics time sit in one static state outside
 * the scenes, so they carry over from one scene to the next until Reset.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};
struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
    double fixedOwed = 0;
};
LoopState& L() {
    static LoopState state;
    return state;
}

void RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> hooks = L().hooks;
    // A hook removed during this pass still runs in it, and one added now waits for the next pass
    // of its phase.
    for (auto& hook : hooks)
        if (hook.phase == phase) hook.fn();
}
}  // namespace

void Engine::Tick(float unscaledDelta) {
    Time::unscaledDeltaTime = unscaledDelta;
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunHooks(FramePhase::BeforeFrame);
    if (Scene* scene = SceneManager::GetActiveScene()) {
        scene->RunEarlyUpdate();
        scene->RunStarts();

        auto& owed = L().fixedOwed;
        // The cap limits the steps after a slow frame. With a maximum of 0.1 and a step of 0.02, a
        // frame of 0.5 s adds only 0.1, which is five steps; time short of a full step stays owed.
        owed += std::min(Time::deltaTime, Time::maximumDeltaTime);
        const float frameDelta = Time::deltaTime;
        // A small slack so a frame of exactly N steps runs N steps despite float sums.
        while (Time::fixedDeltaTime > 0 && owed + 1e-7 >= Time::fixedDeltaTime) {
            owed -= Time::fixedDeltaTime;
            Time::inFixedStep = true;
            // Code inside a step reads the step length as deltaTime; the frame's own value is put
            // back before Update.
            Time::deltaTime = Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            scene->RunFixedStep(Time::fixedDeltaTime);
            Time::inFixedStep = false;
            Time::deltaTime = frameDelta;
            if (SceneManager::GetActiveScene() != scene) break;
        }

        scene->RunUpdate();
        scene->RunTasksAndCalls();
        scene->RunLateUpdate();
    }
    RunHooks(FramePhase::AfterLateUpdate);
    if (Scene* scene = SceneManager::GetActiveScene()) scene->RunEndOfFrame();
    SceneManager::ApplyPendingLoad();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = L().nextId++;
    L().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(L().hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::Reset() {
    SceneManager::Reset();
    // nextId is not reset, so an id from before cannot remove a newer hook.
    L().hooks.clear();
    L().fixedOwed = 0;
    Time::Reset();
}
