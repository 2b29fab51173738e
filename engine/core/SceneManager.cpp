/*
 * Owns the active scene, the build list and at most one pending load, all in a single
 * function-local static. A deferred load only records an index, so the last valid request before
 * ApplyPendingLoad wins. ApplyPendingLoad hands that index to the immediate load, which ends the
 * old scene, creates the new one and runs its builder inside a build scope.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace {
struct State {
    std::vector<SceneEntry> buildList;
    std::unique_ptr<Scene> active;
    int pending = -1;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { S().buildList = std::move(entries); }
const std::vector<SceneEntry>& SceneManager::BuildList() { return S().buildList; }
int SceneManager::SceneCount() { return static_cast<int>(S().buildList.size()); }

int SceneManager::IndexOf(std::string_view name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LogError("LoadScene: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    S().pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        LogError("LoadScene: no scene named \"" + std::string(name) + "\"");
        return;
    }
    S().pending = index;
}

Scene& SceneManager::LoadSceneNow(std::string name, const std::function<void(Scene&)>& build) {
    auto& state = S();
    state.active.reset();  // the old scene ends before the new one begins
    // Must come before the name is moved into the scene. A name outside the build list gives -1,
    // which becomes the scene's build index.
    const int index = IndexOf(name);
    state.active = std::make_unique<Scene>(std::move(name), index);
    {
        // The new scene is already the active one here, so GetActiveScene answers with it while
        // the builder runs.
        SceneBuild scope(*state.active);
        if (build) build(*state.active);
    }
    return *state.active;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LogError("LoadScene: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    // A copy, so the builder outlives any change it makes to the build list while it runs.
    const SceneEntry entry = S().buildList[static_cast<size_t>(buildIndex)];
    LoadSceneNow(entry.name, entry.build);
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }
bool SceneManager::HasPendingLoad() { return S().pending >= 0; }

void SceneManager::ApplyPendingLoad() {
    const int pending = S().pending;
    if (pending < 0) return;
    // Cleared before the load, so a LoadScene called by the builder or a hook stays pending for
    // the next call instead of being wiped.
    S().pending = -1;
    LoadSceneNow(pending);
}

void SceneManager::Reset() {
    S().active.reset();
    S().pending = -1;
    S().buildList.clear();
}
