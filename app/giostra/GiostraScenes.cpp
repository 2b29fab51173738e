#include "app/giostra/GiostraScenes.h"

#include "app/giostra/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "games/g03/Scene03.h"
#include "games/g10/Scene10.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "hub/HomeScene.h"

namespace {
void BuildStartScene(Scene& scene) {
    scene.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>();
}
}  // namespace

void UseGiostraBuildList() {
    SceneManager::SetBuildList({
        {"Start", BuildStartScene},
        {"Home", BuildHomeScene},
        {kGame03SceneName, [](Scene& s) { BuildGame03Scene(s); }},
        {kGame10SceneName, [](Scene& s) { BuildGame10Scene(s); }},
    });
}

void UseDemoBuildList() { SceneManager::SetBuildList({{"Demo", BuildDemoScene}}); }
