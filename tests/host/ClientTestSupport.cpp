/*
 * Gives each client test a world of its own by rewriting process-wide state: data folders,
 * environment variables and a loopback HTTPS server with a self-signed certificate. The
 * constructor sets these up and the destructor undoes them, so the world has to exist before the
 * code under test reads its settings, and two worlds must not overlap. Tests then drive engine and
 * network by hand through the frame loops, and read outcomes from the shared log. The registered
 * reset clears session, bundles and web request settings, which the world leaves alone.
 */
#include "tests/host/ClientTestSupport.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataFolders.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "host/ObjectStorageScript.h"
#include "tests/support/TestMain.h"

namespace giostra::test {

namespace {
const TestCertificate& Certificate() {
    // Made on first use and kept for the whole process, so every world serves the same certificate
    // and key.
    static const TestCertificate certificate =
        MakeSelfSignedCertificate(MakeTemporaryDirectory("giostra-client-tls"), "backend");
    return certificate;
}

// Everything the destructor unsets. The constructor sets five of these; the port and the two
// timeouts are listed as well, so a value a test sets itself does not reach the next one.
const char* const kEnvironment[] = {"GIOSTRA_API_PRESTAGING",
                                    "GIOSTRA_API_STAGING",
                                    "GIOSTRA_API_PROD",
                                    "GIOSTRA_API_CA_FILE",
                                    "GIOSTRA_API_PORT",
                                    "GIOSTRA_CLIENT_CONFIG",
                                    "GIOSTRA_API_CONNECT_TIMEOUT_MS",
                                    "GIOSTRA_API_TRANSFER_TIMEOUT_MS"};
}  // namespace

void WriteBundle(const std::string& file, const std::vector<std::string>& assetPaths) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return;
    // libzip does not copy these buffers and reads them only in zip_close, so they must outlive
    // the loop.
    std::vector<std::vector<std::uint8_t>> pngs;
    pngs.reserve(assetPaths.size());
    for (size_t i = 0; i < assetPaths.size(); ++i) {
        // A different grey per asset: the seven test paths get 0, 40, up to 240. An eighth would
        // wrap, 280 becoming 24.
        const auto shade = static_cast<std::uint8_t>(40 * i);
        giostra::Texture texture(2, 2, std::vector<std::uint8_t>(16, shade), assetPaths[i]);
        pngs.push_back(giostra::EncodePng(texture));
        zip_source_t* source = zip_source_buffer(archive, pngs.back().data(), pngs.back().size(), 0);
        zip_file_add(archive, assetPaths[i].c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
}

ClientWorld::ClientWorld(bool withBundle) {
    dataDir = MakeTemporaryDirectory("giostra-client-data");
    bundleFile = dataDir + "/StreamingAssets/brivo-android/assetbundles";
    if (withBundle) WriteBundle(bundleFile, kTestBundlePaths);
    giostra::DataFolders::SetDataPath(dataDir);
    giostra::DataFolders::SetPersistentDataPath(MakeTemporaryDirectory("giostra-client-local"));
    // The server has to be running first, because BaseUrl takes its address from it.
    server_ = ScriptedServer::StartHttps(Certificate().certFile, Certificate().keyFile);
    const std::string base = BaseUrl();
    // Names a file that is not created here, so the values come from the variables below.
    setenv("GIOSTRA_CLIENT_CONFIG", (dataDir + "/no-client.conf").c_str(), 1);
    setenv("GIOSTRA_API_PRESTAGING", base.c_str(), 1);
    setenv("GIOSTRA_API_STAGING", base.c_str(), 1);
    setenv("GIOSTRA_API_PROD", base.c_str(), 1);
    setenv("GIOSTRA_API_CA_FILE", Certificate().certFile.c_str(), 1);
}

ClientWorld::~ClientWorld() {
    server_->Stop();
    for (const char* name : kEnvironment) unsetenv(name);
    giostra::DataFolders::SetDataPath({});
    giostra::DataFolders::SetPersistentDataPath({});
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

std::string ClientWorld::BaseUrl() const {
    return server_->BaseUrl() + "api/";
}

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so one that already holds runs no frame and
    // succeeds even with a zero deadline.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        giostra::WebRequestPump::PollFor(std::chrono::milliseconds(5));
        Engine::Tick(1.0f / 60.0f);
    }
    return true;
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Engine::Tick(1.0f / 60.0f);
}

bool LogMentions(const std::string& text) {
    for (const LogLine& line : LogSink::Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void RegisterClientTestResets() {
    RegisterTestReset([] {
        ObjectStorageScript::ResetForTests();
        giostra::AssetBundle::UnloadAll();
        giostra::SetWebRequestSettings(giostra::WebRequestSettings{});
    });
}

}  // namespace giostra::test
