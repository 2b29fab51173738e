#pragma once
// The home scene as the program builds it, signed in as "Anna" (season 7, three turns), talking
// to a scripted HTTPS backend on loopback; helpers to drive it through the automation driver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/ReadDataManagerScript.h"
#include "engine/core/SceneManager.h"
#include "tests/host/ClientTestSupport.h"

class CanvasManagerHomeScript;
class ScriptableObjectsManagerScript;

namespace hubtest {

struct HubWorld {
    std::unique_ptr<giostra::test::ClientWorld> world;
    Scene* scene = nullptr;
    CanvasManagerHomeScript* nav = nullptr;
    ScriptableObjectsManagerScript* filler = nullptr;
    ReadDataManagerScript* rdm = nullptr;

    struct Options {
        bool runToIdleHome = true;
        /// Use the build's generated data folder (art, fonts, the local bundle) instead of a tiny test
        /// bundle.
        bool generatedData = false;
        /// Changes the signed-in answer before the scene is built.
        std::function<void(UsersAuthApiResponse&)> signIn;
    };
    /// Signs in, answers the start-up games call, builds the home scene and, unless told
    /// otherwise, runs it until the idle home has unblocked the buttons.
    explicit HubWorld(bool runToIdleHome = true) : HubWorld(Options{runToIdleHome}) {}
    explicit HubWorld(const Options& options);
    ~HubWorld();

    giostra::test::ScriptedServer& server() { return world->server(); }
    /// Scripts the answer of an endpoint (POST unless told otherwise).
    void Answer(const std::string& endpoint, int status, std::string body, std::string method = "POST");
    std::vector<giostra::test::RecordedRequest> Sent(const std::string& endpoint) const;
    /// Runs frames (polling the network) until `done`; false after a generous deadline.
    bool RunUntil(const std::function<bool()>& done);
    /// Runs `seconds` of frames, polling the network between them.
    void Advance(double seconds);
    /// One automation driver line; the answer.
    std::string Drive(const std::string& line);
    /// The object at a path from the scene root.
    GameObject* At(const std::string& path) const;
};

/// Path of a panel under the panels' parent.
inline std::string Pnl(const std::string& name) {
    return "Canvas/pnlsHome/" + name;
}

/// Presses the plays-available notice's button once when that notice is the panel on top; returns
/// whether the hub is at its idle home (butterfly there, buttons unblocked).
bool PassNoticeToIdleHome(CanvasManagerHomeScript* nav);

/// Registers the resets the hub tests need (session store, bundle, content assets, driver).
void RegisterHubTestResets();

}  // namespace hubtest
