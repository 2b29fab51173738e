#pragma once
// The home scene of the backend tests: ReadDataManagerScript wired to the hub stand-ins, with a
// signed-in session (season 7, tokens "jwt-A" / "refresh-A") in the session store.
#include <memory>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "tests/host/ClientTestSupport.h"
#include "tests/support/hub/HubStandIns.h"

namespace giostra::test {

struct HomeWorld {
    std::unique_ptr<ClientWorld> world;
    StandInNavigator navigator;
    StandInContentFiller filler;
    StandInSceneList scenes;
    StandInEndOfPlayPanel endOfPlay;
    StandInSpecialContentPanel specialContent;
    ReadDataManagerScript* rdm = nullptr;

    explicit HomeWorld(bool withBundle = true, bool signedIn = true) {
        world = std::make_unique<ClientWorld>(withBundle);
        if (signedIn) {
            auto auth = std::make_shared<UsersAuthApiResponse>();
            auth->info.id = 7;
            auth->user.id = 41;
            auth->userGame.numGiocate = 2;
            auth->auth.jwtToken = "jwt-A";
            auth->auth.refreshToken = "refresh-A";
            ObjectStorageScript::responseUsersAuthApi = auth;
            ObjectStorageScript::jwtToken = "jwt-A";
            ObjectStorageScript::refreshToken = "refresh-A";
        }
        // Loaded before the scene, so the store already holds the bundle when the component is
        // created.
        if (withBundle) ObjectStorageScript::LoadAssetBrivo();
        Scene& scene = SceneManager::LoadSceneNow("Home", [this](Scene& s) {
            rdm = s.CreateObject("ReadDataManager")->AddComponent<ReadDataManagerScript>();
        });
        (void)scene;
        // These are addresses of this object's own members. The unique_ptr and the declared
        // destructor leave HomeWorld neither copyable nor movable, so the addresses hold for its
        // whole life.
        rdm->canvasManagerHome = &navigator;
        rdm->scriptableObjectsManager = &filler;
        rdm->sceneManager = &scenes;
        rdm->pnlFineGiocoHomeScript = &endOfPlay;
        rdm->pnlContenutoSpeciale = &specialContent;
    }
    ~HomeWorld() { SceneManager::Reset(); }

    ScriptedServer& server() { return world->server(); }
    /// Scripts one answer for an endpoint.
    void Answer(const std::string& endpoint, int status, std::string body, std::string method = "POST") {
        server().Script(std::move(method), ClientWorld::Path(endpoint),
                        ScriptedResponse(status, std::move(body)));
    }
    std::vector<RecordedRequest> Sent(const std::string& endpoint) const {
        return world->server().RequestsTo(ClientWorld::Path(endpoint));
    }
    /// Starts a routine on the request component and runs frames until `line` is logged.
    bool RunUntilLogged(const std::string& line) {
        return RunFramesUntil([&] { return LogSink::Contains(line); });
    }
};

}  // namespace giostra::test
