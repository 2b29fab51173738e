/*
 * Builds the signed-in home scene for the hub's tests and steps it frame by frame against a
 * scripted server. The constructor fills the session in ObjectStorageScript directly, without a
 * sign-in request; it then loads the bundle, scripts the games answer and only after that loads
 * Home. Tests go on from there by scripting answers, acting through the driver or nav, letting
 * frames pass and reading what was sent. Session, content and quit flag are static, so a
 * registered reset clears them between tests.
 */
#include "tests/hub/HubWorld.h"

#include "engine/core/WeakRef.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <filesystem>

#include "engine/assets/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "host/ObjectStorageScript.h"
#include "hub/ApplicationQuit.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/HomeScene.h"
#include "hub/ScriptableObjectsManagerScript.h"
#include "hub/StartUpNoticePresser.h"
#include "tests/support/TestMain.h"

using giostra::test::ClientWorld;

namespace hubtest {

namespace {
void ResetHub() {
    HomeContentAssets::Reset();
    ApplicationQuit::requested = false;
    ObjectStorageScript::ResetForTests();
}
}  // namespace

void RegisterHubTestResets() {
    // Every HubWorld calls this, and the flag keeps the same reset from being registered again
    // each time.
    static bool done = false;
    if (done) return;
    done = true;
    giostra::test::RegisterClientTestResets();
    RegisterTestReset(&ResetHub);
}

HubWorld::HubWorld(const Options& options) {
    RegisterHubTestResets();
    RegisterUiAnimationProperties();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
    world = std::make_unique<ClientWorld>();
    auto auth = std::make_shared<UsersAuthApiResponse>();
    auth->info.id = 7;
    auth->user.id = 41;
    auth->user.name = "Anna";
    auth->userGame.numGiocate = 3;
    auth->userGame.points = "1.250";
    auth->team.name = "Lazio";
    auth->team.position = 2;
    auth->faqEnabled = "true";
    auth->auth.jwtToken = "jwt-A";
    auth->auth.refreshToken = "refresh-A";
    // The hook runs after the defaults and can change any of them; the session's own token fields
    // are set separately below and stay jwt-A and refresh-A.
    if (options.signIn) options.signIn(*auth);
    ObjectStorageScript::responseUsersAuthApi = auth;
    if (options.generatedData) {
        const char* build = std::getenv("GIOSTRA_BINARY_DIR");
        giostra::DataFolders::SetDataPath(std::filesystem::path(build ? build : ".") / "data");
    }
    ObjectStorageScript::jwtToken = "jwt-A";
    ObjectStorageScript::refreshToken = "refresh-A";
    ObjectStorageScript::LoadAssetBrivo();
    ObjectStorageScript::isFirstTimePnlHome = true;  // a fresh run of the module
    ObjectStorageScript::isBtnExtitHomePressed = false;
    // Scripted before the scene loads, so that the answer is ready when the home asks for its
    // games at start-up.
    Answer("game/games/games", 200, R"({"txtTitle":"Giochi","list":[{"id":7,"name":"Bolle","games":2}]})");
    scene = &SceneManager::LoadSceneNow("Home", BuildHomeScene);
    nav = scene->FindObjectOfType<CanvasManagerHomeScript>(true);
    filler = scene->FindObjectOfType<ScriptableObjectsManagerScript>(true);
    rdm = scene->FindObjectOfType<ReadDataManagerScript>(true);
    // The idle home: the first filling's second has passed, the butterfly is there and the home's
    // buttons are no longer blocked.
    const double start = Time::time;
    // PassNoticeToIdleHome stands first so that notices are pressed during the first 1.5 seconds
    // too.
    if (options.runToIdleHome)
        RunUntil([this, start] {
            return PassNoticeToIdleHome(nav) && Time::time - start > 1.5;
        });
}

bool PassNoticeToIdleHome(CanvasManagerHomeScript* nav) {
    if (!nav) return false;
    // Each notice (and the team-change popup) is pressed once, when it is the panel on top.
    static std::vector<WeakRef<GameObject>> pressed;
    // The list outlives the call, which is repeated frame after frame, so a notice already pressed
    // is remembered; weak references let it outlive the scenes as well.
    hubnotices::PressTopNoticeOnce(nav, pressed, /*waitUntilOpen=*/false);
    return nav->butterflyAnimHome->activeSelf() && !nav->pnlDisableBtnsHome->activeSelf();
}

// This body runs before the members are destroyed, so the scene is torn down while the scripted
// server still exists.
HubWorld::~HubWorld() {
    SceneManager::Reset();
}

void HubWorld::Answer(const std::string& endpoint, int status, std::string body, std::string method) {
    server().Script(std::move(method), ClientWorld::Path(endpoint),
                    giostra::test::ScriptedResponse(status, std::move(body)));
}

std::vector<giostra::test::RecordedRequest> HubWorld::Sent(const std::string& endpoint) const {
    return world->server().RequestsTo(ClientWorld::Path(endpoint));
}

bool HubWorld::RunUntil(const std::function<bool()>& done) {
    return giostra::test::RunFramesUntil(done);
}

void HubWorld::Advance(double seconds) {
    // The small allowance absorbs the rounding of the summed steps: half a second is 30 frames,
    // and without it a sum a hair short would add a 31st.
    const double end = Time::time + seconds - 1e-6;
    while (Time::time < end) {
        giostra::WebRequestPump::PollFor(std::chrono::milliseconds(2));
        Engine::Tick(1.0f / 60.0f);
    }
}

std::string HubWorld::Drive(const std::string& line) {
    return AutomationDriver::Execute(line);
}

GameObject* HubWorld::At(const std::string& path) const {
    return scene->FindPath(path);
}

}  // namespace hubtest
