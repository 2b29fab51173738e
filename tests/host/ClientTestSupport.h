#pragma once
// Shared by the host and backend tests: a scripted HTTPS backend on loopback wired into the
// client settings, temporary data folders with a small local bundle, and a frame loop that runs
// until a condition holds.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/net/ScriptedServer.h"

namespace giostra::test {

/// Writes a bundle file (a zip) holding a small PNG at each asset path.
void WriteBundle(const std::string& file, const std::vector<std::string>& assetPaths);

/// Asset paths of the test bundle.
inline const std::vector<std::string> kTestBundlePaths = {
    "assets/assetbundles/sponsor/logo.png",      "assets/assetbundles/sponsor/url2.png",
    "assets/assetbundles/sponsor/elemento1.png", "assets/assetbundles/sponsor/elemento2.png",
    "assets/assetbundles/sponsor/elemento3.png", "assets/assetbundles/quiz/immagine.png",
    "assets/assetbundles/anello/no_sponsor.png",
};

/// One test's client world: data folders (with the local bundle unless asked otherwise), a
/// scripted HTTPS server and the environment that points the three base URLs and the CA at it.
class ClientWorld {
public:
    explicit ClientWorld(bool withBundle = true);
    ~ClientWorld();
    ScriptedServer& server() { return *server_; }
    /// "https://127.0.0.1:PORT/api/".
    std::string BaseUrl() const;
    /// The server path of an endpoint ("/api/" + path).
    static std::string Path(const std::string& endpoint) { return "/api/" + endpoint; }
    /// The data folder and the file of the local bundle.
    std::string dataDir;
    std::string bundleFile;

private:
    std::unique_ptr<ScriptedServer> server_;
};

/// Runs frames (polling the network between them) until `done` holds; false after `deadline`.
bool RunFramesUntil(const std::function<bool()>& done,
                    std::chrono::seconds deadline = std::chrono::seconds(20));
/// Runs `count` frames.
void RunFrames(int count);
/// Whether any log line so far contains `text`.
bool LogMentions(const std::string& text);
/// Registers the session store and bundle resets with the shared test main.
void RegisterClientTestResets();

}  // namespace giostra::test
