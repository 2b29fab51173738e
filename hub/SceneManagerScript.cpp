/*
 * Turns a game id into a scene name by list position and loads that scene. The first component to
 * start registers itself in instance, and a later one destroys its own object. An id outside the
 * list and an empty entry both give an empty name, which LoadScene handles like a scene the build
 * lacks.
 */
#include "hub/SceneManagerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "hub/Wired.h"

SceneManagerScript* SceneManagerScript::instance = nullptr;

namespace {
std::string At(const std::vector<std::string>& list, int num) {
    // With three entries, 0 to 2 give a name, while -1 and 3 give an empty string.
    if (num < 0 || static_cast<size_t>(num) >= list.size()) return {};
    return list[static_cast<size_t>(num)];
}
}  // namespace

void SceneManagerScript::Start() {
    if (instance && instance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void SceneManagerScript::OnDestroy() {
    // A duplicate removed by Start also ends here, and the comparison keeps it from clearing the
    // registered one.
    if (instance == this) instance = nullptr;
}

std::string SceneManagerScript::SceneName(int num) const { return At(txtLists, num); }

std::string SceneManagerScript::DisplayName(int num) const { return At(txtListsName, num); }

bool SceneManagerScript::LoadScene(int num) {
    const std::string name = SceneName(num);
    if (name.empty() || SceneManager::IndexOf(name) < 0) {
        // A game the backend knows but this build does not: stay in the hub and say so.
        LogError("Gioco " + std::to_string(num) + " senza scena nella lista delle scene");
        Wired(canvasManagerHome, "the scene list has no navigator").ActivePnlErrorAPI();
        return false;
    }
    SceneManager::LoadScene(name);
    return true;
}

void SceneManagerScript::NewBtnLoadScene(int num) { SceneManager::LoadScene(num); }

void SceneManagerScript::BtnRestart() { Time::timeScale = 1; }

void SceneManagerScript::NewBtnRestart() {
    if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadScene(active->name());
    Time::timeScale = 1;
}
