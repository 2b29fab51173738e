// The host bridge and session: base URL choice, client settings, the entry component's messages
// and sign-in (against a scripted HTTPS backend), the session store's bundle, the local flag file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/BundleImage.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "host/ApiEndpoints.h"
#include "host/ClientSettings.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"
#include "host/SaveDataJsonManagerScript.h"
#include "tests/host/ClientTestSupport.h"

using namespace giostra::test;

namespace {

// Initialising this constant registers the resets before main runs; the comma expression only
// supplies a value to store.
const bool registered = (RegisterClientTestResets(), true);

// Distinctive enough that finding it in the log can only mean the token itself was written there.
const std::string kHostToken = "host-token-7f3a9c";
// A complete sign-in answer. Points and faqEnabled are strings here, while the ids and numGiocate
// are numbers.
const std::string kAuthAnswer =
    R"({"auth":{"jwtToken":"jwt-one","refreshToken":"refresh-one"},"user":{"id":41,"name":"Anna"},)"
    R"("info":{"id":7,"name":"Stagione"},"userGame":{"points":"1.200","numGiocate":3},"faqEnabled":"true"})";

// The stream is a temporary, so it is flushed and closed before the path is returned and the file
// can be read at once.
std::string WriteFile(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The start scene (one object carrying IntegrationHost) and an empty home scene at index 1.
IntegrationHost* BuildStartScene() {
    // The order fixes the build indexes: Start is 0 and Home is 1, which OnHome and the scene
    // checks rely on.
    SceneManager::SetBuildList(
        {{"Start",
          [](Scene& scene) {
              scene.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>();
          }},
         {"Home", [](Scene&) {}}});
    SceneManager::LoadSceneNow(0);
    return SceneManager::GetActiveScene()->FindObjectOfType<IntegrationHost>();
}

// The null check lets this serve as a wait condition even when no scene is active.
bool OnHome() {
    return SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->buildIndex() == 1;
}

}  // namespace

TEST(ApiEndpoints, EnvironmentNameChoosesTheBaseUrl) {
    const ApiEndpoints endpoints("https://pre.example/api/", "https://stg.example/api/",
                                 "https://www.example/api/");
    // Only the exact names "prod" and "prestaging" leave staging. A capital letter, a trailing
    // space, an empty name or an unknown one such as "collaudo" all fall back to it.
    const struct {
        const char* enviroment;
        const char* expected;
    } cases[] = {
        {"prod", "https://www.example/api/"},       {"prestaging", "https://pre.example/api/"},
        {"staging", "https://stg.example/api/"},    {"", "https://stg.example/api/"},
        {"collaudo", "https://stg.example/api/"},   {"Prod", "https://stg.example/api/"},
        {"PRESTAGING", "https://stg.example/api/"}, {"prod ", "https://stg.example/api/"},
    };
    for (const auto& c : cases) EXPECT_EQ(endpoints.GetURLEndpoint(c.enviroment), c.expected) << c.enviroment;
}

TEST(ClientSettings, FileThenEnvironmentWithTheLocalServerAsDefault) {
    const std::string dir = MakeTemporaryDirectory("giostra-settings");
    // A file that does not exist is no error: all three URLs take the local default on port 8443,
    // with timeouts of 10 and 30 seconds.
    ClientSettings defaults = ClientSettings::LoadFrom(dir + "/missing.conf");
    EXPECT_EQ(defaults.endpoints.prod, "https://127.0.0.1:8443/api/");
    EXPECT_EQ(defaults.endpoints.staging, defaults.endpoints.prod);
    EXPECT_EQ(defaults.endpoints.prestaging, defaults.endpoints.prod);
    EXPECT_EQ(defaults.connectTimeout.count(), 10'000);
    EXPECT_EQ(defaults.transferTimeout.count(), 30'000);

    // Covers each outcome in one file: prod is accepted, staging is refused for its scheme, and
    // "soon" is refused as a timeout. The port matters for URLs left at their default, so staging
    // ends up on 9443 rather than 8443.
    const std::string file = WriteFile(dir, "client.conf",
                                       "# deployment\nport = 9443\nprod = https://giostra.example/api/\n"
                                       "staging = http://plain.example/api/   # refused: not HTTPS\n"
                                       "transfer_timeout_ms = 5000\nconnect_timeout_ms = soon\n");
    // Set only around the load, and removed before the checks so that it cannot leak into another
    // test.
    setenv("GIOSTRA_API_PRESTAGING", "https://pre.example/api/", 1);
    ClientSettings settings = ClientSettings::LoadFrom(file);
    unsetenv("GIOSTRA_API_PRESTAGING");
    EXPECT_EQ(settings.endpoints.prod, "https://giostra.example/api/");
    EXPECT_EQ(settings.endpoints.prestaging, "https://pre.example/api/");
    EXPECT_EQ(settings.endpoints.staging, "https://127.0.0.1:9443/api/");
    EXPECT_EQ(settings.transferTimeout.count(), 5000);
    EXPECT_EQ(settings.connectTimeout.count(), 10'000);
    // Refused keys are listed in file order. The log names the key but must not repeat the refused
    // value.
    EXPECT_EQ(settings.refusedKeys, (std::vector<std::string>{"staging", "connect_timeout_ms"}));
    EXPECT_TRUE(LogSink::Contains("Impostazione del client non valida: staging"));
    EXPECT_FALSE(LogMentions("plain.example"));
}

// Follows a good sign-in from the host message to the home scene: one request, the session stored,
// the bundle loaded, then the scene change. The world comes first because the host must pick up
// its base URL from the environment.
TEST(IntegrationHost, OpenHomepageSignsInStoresTheSessionAndLoadsTheHome) {
    ClientWorld world;
    world.server().Script("POST", ClientWorld::Path("user/users/auth"), ScriptedResponse(200, kAuthAnswer));
    IntegrationHost* host = BuildStartScene();
    ASSERT_NE(host, nullptr);
    // One frame lets the component's Start run before a message reaches it.
    RunFrames(1);
    EXPECT_TRUE(LogSink::Contains("Start"));
    EXPECT_EQ(host->ApiEndpoint(), world.BaseUrl());

    host->OpenHomepage(kHostToken);
    ASSERT_TRUE(RunFramesUntil(OnHome));

    const auto sent = world.server().RequestsTo(ClientWorld::Path("user/users/auth"));
    ASSERT_EQ(sent.size(), 1u);
    // The host token travels in the body alone; there is no session yet, so no authorization
    // header may be sent.
    EXPECT_EQ(sent[0].body, R"({"token":"host-token-7f3a9c"})");
    EXPECT_EQ(sent[0].Header("content-type"), "application/json");
    EXPECT_FALSE(sent[0].HasHeader("authorization"));

    EXPECT_EQ(ObjectStorageScript::jwtToken, "jwt-one");
    EXPECT_EQ(ObjectStorageScript::refreshToken, "refresh-one");
    ASSERT_TRUE(ObjectStorageScript::responseUsersAuthApi);
    EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->info.id, 7);
    EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->user.name, "Anna");
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 0);
    ASSERT_TRUE(ObjectStorageScript::assetBundle);
    EXPECT_TRUE(LogSink::Contains("Asset in Bundle: assets/assetbundles/sponsor/logo.png"));

    for (const char* line :
         {"OpenHomepage", "StartReadDataManager", "Chiamata UsersAuthApiCoroutine API completata!",
          "Load bundle statico", "Scena home page"})
        EXPECT_TRUE(LogSink::Contains(line)) << line;
    EXPECT_TRUE(LogSink::Contains("UsersAuthApiCoroutine: " + world.BaseUrl() + "user/users/auth"));
    // No token of the exchange ever reaches the log.
    for (const std::string& secret : {kHostToken, std::string("jwt-one"), std::string("refresh-one")})
        EXPECT_FALSE(LogMentions(secret)) << secret;
}

// After a 401 the store still holds the host token as jwtToken, with no refresh token and no
// bundle. The requested popup is kept as well, since it does not depend on the answer.
TEST(IntegrationHost, FailedSignInKeepsTheHostTokenAndStaysOnTheStartScene) {
    ClientWorld world;
    world.server().Script("POST", ClientWorld::Path("user/users/auth"),
                          ScriptedResponse(401, R"({"error":"token non valido"})"));
    IntegrationHost* host = BuildStartScene();
    host->OpenTeamRank(kHostToken);
    // A failed sign-in changes no scene, so the error line in the log is the signal to wait for.
    ASSERT_TRUE(RunFramesUntil([] { return LogSink::Contains("Errore chiamata UsersAuthApiCoroutine"); }));
    // Extra frames give a late scene load or a second request time to show before the checks
    // below.
    RunFrames(3);
    EXPECT_TRUE(LogMentions("401"));
    EXPECT_EQ(ObjectStorageScript::jwtToken, kHostToken);
    EXPECT_EQ(ObjectStorageScript::refreshToken, "");
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 2);
    EXPECT_FALSE(ObjectStorageScript::assetBundle);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_EQ(world.server().RequestCount(), 1u);  // no retry
    EXPECT_FALSE(LogMentions(kHostToken));
}

TEST(IntegrationHost, SuccessBodyThatIsNotTheAnswerIsAFailedSignIn) {
    ClientWorld world;
    // The status is 200, but jwtToken is a number and the rest is absent. The body has to be
    // judged too, and the result must match that of a refused sign-in.
    world.server().Script("POST", ClientWorld::Path("user/users/auth"),
                          ScriptedResponse(200, R"({"auth":{"jwtToken":5}})"));
    IntegrationHost* host = BuildStartScene();
    host->OpenHomepage(kHostToken);
    ASSERT_TRUE(RunFramesUntil([] { return LogSink::Contains("Errore chiamata UsersAuthApiCoroutine"); }));
    RunFrames(2);
    EXPECT_EQ(ObjectStorageScript::jwtToken, kHostToken);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
}

TEST(IntegrationHost, PopupToOpenFollowsTheLastMessage) {
    ClientWorld world;
    world.server().Script("POST", ClientWorld::Path("user/users/auth"), ScriptedResponse(200, kAuthAnswer));
    const struct {
        const char* method;
        int popup;
    } cases[] = {{"OpenTeamRank", 2}, {"OpenHomepage", 0}, {"OpenUserRank", 1}};
    // The order 2, 0, 1 makes every message change the value, so a popup left over from the
    // previous round would be noticed. The start scene is rebuilt each time because home has no
    // component to receive a message.
    for (const auto& c : cases) {
        BuildStartScene();
        // An empty string means the message was delivered; otherwise the text is the error.
        ASSERT_EQ(DeliverHostMessage({c.method, kHostToken}), "");
        ASSERT_TRUE(RunFramesUntil(OnHome)) << c.method;
        EXPECT_EQ(ObjectStorageScript::popupToOpen, c.popup) << c.method;
    }
    // Nothing but a host message changes it.
    SceneManager::LoadSceneNow(1);
    RunFrames(5);
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 1);
}

// Loading again has to unload the old bundle before the new one takes its place, leaving a single
// bundle registered.
TEST(ObjectStorageScript, LoadAssetBrivoNeverHoldsTwoBundles) {
    ClientWorld world;
    ObjectStorageScript::LoadAssetBrivo();
    ASSERT_TRUE(ObjectStorageScript::assetBundle);
    ObjectStorageScript::logo = BundleImage("assets/assetbundles/sponsor/logo.png");
    ASSERT_TRUE(ObjectStorageScript::logo && ObjectStorageScript::logo->IsValid());
    // This handle is kept past the second load so that the old bundle can still be asked whether
    // it is loaded.
    const auto first = ObjectStorageScript::assetBundle;
    EXPECT_FALSE(LogSink::Contains("Unload bundle statico"));

    ObjectStorageScript::LoadAssetBrivo();
    EXPECT_TRUE(LogSink::Contains("Unload bundle statico"));
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_NE(ObjectStorageScript::assetBundle, first);
    EXPECT_EQ(giostra::AssetBundle::GetAllLoaded().size(), 1u);
    // The image taken from the first bundle reads "no image" now, instead of dangling.
    EXPECT_FALSE(ObjectStorageScript::logo->IsValid());
    EXPECT_TRUE(BundleImage("assets/assetbundles/sponsor/logo.png"));
}

TEST(ObjectStorageScript, MissingBundleMeansNoImageAnywhere) {
    // No bundle file is written, so the load finds nothing at the path it logs. Image lookups then
    // return null, for a real path and an empty one alike.
    ClientWorld world(false);
    ObjectStorageScript::LoadAssetBrivo();
    EXPECT_FALSE(ObjectStorageScript::assetBundle);
    EXPECT_FALSE(LogMentions("Asset in Bundle: "));
    EXPECT_TRUE(LogMentions("Percorso della cartella degli assets: "));
    EXPECT_EQ(BundleImage("assets/assetbundles/sponsor/logo.png"), nullptr);
    EXPECT_EQ(BundleImage(""), nullptr);
}

TEST(SaveDataJsonManagerScript, FileIsCreatedSavedReadAndRecreatedWhenDamaged) {
    ClientWorld world;
    Scene& scene = SceneManager::LoadSceneNow(
        "Flags", [](Scene& s) { s.CreateObject("SaveData")->AddComponent<SaveDataJsonManagerScript>(); });
    auto* flags = scene.FindObjectOfType<SaveDataJsonManagerScript>();
    // Before the first load this is just the file name; LoadDataJson turns it into the full path
    // in the persistent data folder.
    EXPECT_EQ(flags->savePath, "saveData.json");
    const std::string file = (giostra::DataFolders::PersistentDataPath() / "saveData.json").string();

    // With no file yet, the load answers false and writes that default to disk.
    EXPECT_FALSE(flags->LoadDataJson());
    EXPECT_EQ(flags->savePath, file);
    EXPECT_EQ(ReadFile(file), R"({"isFirstTime":false})");

    flags->SaveDataJson(true);
    EXPECT_EQ(ReadFile(file), R"({"isFirstTime":true})");
    // False is passed in while the file holds true, and the load that follows must still answer
    // with the file's value.
    flags->DisplayLoadedData(SaveData{false});
    EXPECT_TRUE(flags->LoadDataJson());

    // Three kinds of damage: JSON cut short, an array where an object belongs, and a string where
    // a boolean belongs. Each one loads as false and is replaced on disk by the default.
    for (const char* damaged : {"{\"isFirstTime\":", "[]", "{\"isFirstTime\":\"yes\"}"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_FALSE(flags->LoadDataJson()) << damaged;
        EXPECT_EQ(ReadFile(file), R"({"isFirstTime":false})") << damaged;
    }
    EXPECT_TRUE(LogMentions("saveData.json non leggibile, ricreato"));
}

TEST(HostBridge, CommandLineTakesTheTokenFromAFileOrTheEnvironmentOnly) {
    const std::string dir = MakeTemporaryDirectory("giostra-hostargs");
    // The newline at the end, as an editor or echo would leave it, must not become part of the
    // token.
    const std::string tokenFile = WriteFile(dir, "token", kHostToken + "\n");
    // Puts a program name in front, as in a real argv. The pointers refer to strings in args,
    // which lives until the parse returns.
    auto parse = [](std::vector<std::string> args) {
        std::vector<const char*> argv{"giostra"};
        for (const auto& a : args) argv.push_back(a.c_str());
        return ParseHostCommandLine(static_cast<int>(argv.size()), argv.data());
    };

    HostCommandLine fromFile =
        parse({"--headless", "--host", "OpenUserRank", "--host-token-file", tokenFile});
    ASSERT_TRUE(fromFile.first) << fromFile.error;
    EXPECT_EQ(fromFile.first->method, "OpenUserRank");
    EXPECT_EQ(fromFile.first->token, kHostToken);
    // Arguments that are not about the host are handed back in rest for other code to handle.
    EXPECT_EQ(fromFile.rest, std::vector<std::string>{"--headless"});

    HostCommandLine equalsForm = parse({"--host=OpenTeamRank", "--host-token-file=" + tokenFile});
    ASSERT_TRUE(equalsForm.first);
    EXPECT_EQ(equalsForm.first->method, "OpenTeamRank");

    setenv("GIOSTRA_HOST_TOKEN", "env-token", 1);
    HostCommandLine fromEnv = parse({"--host", "OpenHomepage"});
    // Unset before the assertion, because a failed ASSERT leaves the test at once and would skip
    // the cleanup.
    unsetenv("GIOSTRA_HOST_TOKEN");
    ASSERT_TRUE(fromEnv.first);
    EXPECT_EQ(fromEnv.first->token, "env-token");

    // The variable may also name a file, which is read like the one from the command line, newline
    // removed.
    setenv("GIOSTRA_HOST_TOKEN_FILE", tokenFile.c_str(), 1);
    HostCommandLine fromEnvFile = parse({"--host", "OpenHomepage"});
    unsetenv("GIOSTRA_HOST_TOKEN_FILE");
    ASSERT_TRUE(fromEnvFile.first);
    EXPECT_EQ(fromEnvFile.first->token, kHostToken);

    // No host arguments at all gives neither a message nor an error, which keeps "not asked for"
    // apart from "asked for wrongly".
    EXPECT_FALSE(parse({}).first);
    EXPECT_TRUE(parse({}).error.empty());
    // These cases need both token variables to be unset; otherwise the one without a token could
    // pass. The others are an unknown method, a token file that does not exist, and --host without
    // its value.
    const std::vector<std::vector<std::string>> refused = {
        {"--host", "OpenHomepage", "--host-token", kHostToken},  // a token on the command line
        {"--host", "OpenAnything", "--host-token-file", tokenFile},
        {"--host", "OpenHomepage"},  // no token anywhere
        {"--host", "OpenHomepage", "--host-token-file", dir + "/missing"},
        {"--host"},
    };
    for (const auto& args : refused) {
        HostCommandLine line = parse(args);
        EXPECT_FALSE(line.first);
        EXPECT_FALSE(line.error.empty());
        // The first case has the token among its arguments, so an error that quoted them would
        // leak it.
        EXPECT_EQ(line.error.find(kHostToken), std::string::npos) << line.error;
    }
}

TEST(HostBridge, DriverCommandAndInputLinesDeliverMessagesToTheStartScene) {
    ClientWorld world;
    world.server().Script("POST", ClientWorld::Path("user/users/auth"), ScriptedResponse(200, kAuthAnswer));
    const std::string tokenFile = WriteFile(world.dataDir, "token", kHostToken);
    // The driver has to know the "host" command before any Execute call below uses it.
    RegisterHostDriverCommand();

    BuildStartScene();
    EXPECT_EQ(AutomationDriver::Execute("host OpenUserRank " + tokenFile), "ok");
    ASSERT_TRUE(RunFramesUntil(OnHome));
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 1);
    EXPECT_EQ(world.server().RequestsTo(ClientWorld::Path("user/users/auth"))[0].body,
              R"({"token":"host-token-7f3a9c"})");
    // The home scene has no IntegrationHost: the message is lost, as on the phone.
    EXPECT_EQ(AutomationDriver::Execute("host OpenHomepage " + tokenFile),
              "error: no active IntegrationHost in the active scene");
    // Home is still active and has no receiver, yet these two errors are about the arguments:
    // usage and method are checked before a receiver is looked for.
    EXPECT_EQ(AutomationDriver::Execute("host OpenHomepage"), "error: usage: host METHOD TOKENFILE");
    EXPECT_EQ(AutomationDriver::Execute("host Reboot " + tokenFile), "error: unknown host method \"Reboot\"");

    BuildStartScene();
    // One valid line, one without a token file and one empty. Only the first counts as delivered,
    // so the result is 1, and the bad lines do not stop it from reaching the scene.
    HostLineQueue::Push("host OpenTeamRank " + tokenFile);
    HostLineQueue::Push("host OpenTeamRank");
    HostLineQueue::Push("");
    EXPECT_EQ(HostLineQueue::DeliverPending(), 1);
    EXPECT_TRUE(LogMentions("Messaggio host scartato: usage: host METHOD TOKENFILE"));
    ASSERT_TRUE(RunFramesUntil(OnHome));
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 2);
    EXPECT_FALSE(LogMentions(kHostToken));
}
