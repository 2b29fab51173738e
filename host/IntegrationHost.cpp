/*
 * Takes a token from the host, exchanges it for the backend's own tokens and moves on to the home
 * hub. The three Open methods differ in the panel number they leave in ObjectStorageScript; each
 * then starts the same sign-in task. That store carries the results across the scene change, and a
 * failed sign-in leaves the scene as it is.
 */
#include "host/IntegrationHost.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "host/ApiEndpoints.h"
#include "host/ClientSettings.h"
#include "host/ObjectStorageScript.h"

// The settings are read once, when the component is built; a later change to them or to enviroment
// does not alter this URL.
IntegrationHost::IntegrationHost() : api_endpoint(ApiEndpoints().GetURLEndpoint(enviroment)) {}

void IntegrationHost::Awake() {
    PrepareBackendTraffic();
}

void IntegrationHost::Start() {
    Log("Start");
}

void IntegrationHost::OpenHomepage(std::string token) {
    Log("OpenHomepage");
    // The token must be stored before the sign-in starts, because the task reads it from the store
    // and takes no parameter.
    ObjectStorageScript::jwtToken = std::move(token);
    ObjectStorageScript::popupToOpen = 0;
    StartReadDataManager();
}

void IntegrationHost::OpenUserRank(std::string token) {
    ObjectStorageScript::jwtToken = std::move(token);
    ObjectStorageScript::popupToOpen = 1;
    StartReadDataManager();
}

void IntegrationHost::OpenTeamRank(std::string token) {
    ObjectStorageScript::jwtToken = std::move(token);
    ObjectStorageScript::popupToOpen = 2;
    StartReadDataManager();
}

void IntegrationHost::StartReadDataManager() {
    Log("StartReadDataManager");
    StartTask(UsersAuthApiCoroutine());
}

FrameTask IntegrationHost::UsersAuthApiCoroutine() {
    const std::string url = api_endpoint + pathUsersAuthApi.path;
    Log("UsersAuthApiCoroutine: " + url);
    requestUsersAuthApi.token = ObjectStorageScript::jwtToken;

    // The sign-in carries its token in the body only: no "authorization" header.
    giostra::WebRequest request = giostra::WebRequest::Post(url, giostra::ToJson(requestUsersAuthApi));
    request.Send();
    co_await request;

    if (request.Result() != giostra::WebRequestResult::Success) {
        Log("Errore chiamata UsersAuthApiCoroutine");
        Log(request.Error());
        co_return;
    }
    auto parsed = giostra::FromJson<UsersAuthApiResponse>(request.Text());
    if (!parsed) {
        // A success status with a body we cannot read is as good as no answer: stay on the start
        // scene, as for any failed sign-in, rather than sign in with empty tokens.
        Log("Errore chiamata UsersAuthApiCoroutine");
        Log("Risposta non valida: " + parsed.error->Describe());
        co_return;
    }
    responseUsersAuthApi = std::move(parsed.value);
    Log("Chiamata UsersAuthApiCoroutine API completata!");
    // The bundle is loaded before the scene that follows, and a failure to load it does not stop
    // the sign-in.
    ObjectStorageScript::LoadAssetBrivo();
    // From here the backend's token replaces the host's.
    ObjectStorageScript::jwtToken = responseUsersAuthApi.auth.jwtToken;
    ObjectStorageScript::refreshToken = responseUsersAuthApi.auth.refreshToken;
    // The store gets its own copy, which does not depend on this component's lifetime.
    ObjectStorageScript::responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>(responseUsersAuthApi);
    Log("Scena home page");
    // Comes last, so the tokens and the answer are already stored when the hub loads.
    SceneManager::LoadScene(1);
}
