#include "app/giostra/GiostraScenes.h"

#include "app/giostra/DemoScene.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "gameframe/PlayResult.h"
#include "games/GameList.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "hub/HomeScene.h"
#include "hub/HomeUi.h"
#include "hub/SceneManagerScript.h"

namespace {
void BuildStartScene(Scene& scene) {
    scene.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>();
}

/// Stands in for a game whose scene is not built yet: says so, then ends the play with no
/// points through the frame's hand-back, so the hub's return path runs as after a real game.
class PlaceholderPlayScript : public Component {
public:
    void Start() override { StartTask(EndPlay()); }

private:
    FrameTask EndPlay() {
        co_await WaitSeconds(3);
        StorePlayPoints(0);
        LoadHub();
    }
};

void BuildPlaceholderGameScene(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
    homeui::Label(scene, "txtSegnaposto", canvas, {0, 0}, {900, 400}, 56,
                  "Segnaposto\nQuesto gioco non è ancora disponibile: si torna alla home.", true,
                  homeui::colors::ink);
    scene.CreateObject("PlaceholderPlay")->AddComponent<PlaceholderPlayScript>();
}
}  // namespace

void UseGiostraBuildList() {
    std::vector<SceneEntry> list{{"Start", BuildStartScene}, {"Home", BuildHomeScene}};
    for (const GameEntry& game : BuiltGames()) list.push_back({game.info->sceneName, game.buildScene});
    list.push_back({kPlaceholderGameSceneName, BuildPlaceholderGameScene});
    SceneManager::SetBuildList(std::move(list));
}

void UseDemoBuildList() { SceneManager::SetBuildList({{"Demo", BuildDemoScene}}); }
