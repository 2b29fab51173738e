#pragma once
// The hub's scene list and loader: position n of txtLists is the scene name of game id n. A game
// id the list does not hold, or whose scene is not in the build, is logged and shows the error
// panel instead of loading anything.
#include <string>
#include <vector>

#include "backend/HubInterfaces.h"
#include "engine/core/Component.h"

/// The scene that stands in for a game whose own scene is not built yet.
inline constexpr const char* kPlaceholderGameSceneName = "GiocoSegnaposto";

class SceneManagerScript : public Component, public HubSceneList {
public:
    /// Scene names by game id (position 0 unused).
    std::vector<std::string> txtLists;
    /// Display names by game id.
    std::vector<std::string> txtListsName;
    /// Shows the error panel when a game cannot be loaded (may be null).
    HubNavigator* canvasManagerHome = nullptr;

    /// The registered scene list, or null.
    static SceneManagerScript* instance;

    void Start() override;
    void OnDestroy() override;
    /// Loads the scene named at position `num` of txtLists; false (logged, error panel) when it cannot.
    bool LoadScene(int num);
    void LoadGameScene(int gameId) override { LoadScene(gameId); }
    /// The scene name of a game id, or empty when the list has none.
    std::string SceneName(int num) const;
    /// The display name of a game id, or empty.
    std::string DisplayName(int num) const;
    /// Loads the scene with build index `num`.
    void NewBtnLoadScene(int num);
    /// Game time back to normal speed.
    void BtnRestart();
    /// Reloads the active scene by name at normal speed.
    void NewBtnRestart();
};
