// The client against a real giostra-server on loopback over HTTPS: host message → sign-in → home
// call → roll → result, checking the session store and the display fields after each step.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/support/RealServer.h"

using namespace giostra::test;
using namespace std::chrono_literals;

namespace {

// The comma expression runs RegisterClientTestResets() while the program's globals are
// initialised, before gtest runs a test; the value true is there just to give the call a variable
// to initialise.
const bool kServerIntegrationTestsReset = (RegisterClientTestResets(), true);

// The home scene of the program, with the hub stand-ins.
struct Hub {
    // The scene's objects keep plain pointers to these members, so a Hub has to outlive the scene
    // wired to it.
    StandInNavigator navigator;
    StandInContentFiller filler;
    StandInSceneList scenes;
    StandInEndOfPlayPanel endOfPlay;
    // Null until the Home scene is built. The test waits for it to become non-null as the sign
    // that the sign-in has loaded the home.
    ReadDataManagerScript* rdm = nullptr;
};
Hub* hub = nullptr;

bool Logged(const std::string& line) {
    return LogSink::Contains(line);
}

}  // namespace

TEST(ServerIntegration, SignInHomeRollAndResultAgainstTheRealServer) {
    const std::string binary = ServerBinary();
    // A missing server binary or data folder skips the test instead of failing it, so the suite
    // still runs where they have not been built.
    if (binary.empty() || !std::filesystem::exists(binary))
        GTEST_SKIP() << "giostra-server is not built at " << binary << " (build app/giostra-server first)";
    const char* build = std::getenv("GIOSTRA_BINARY_DIR");
    const std::filesystem::path generatedData = std::filesystem::path(build) / "data";
    if (!std::filesystem::exists(generatedData / "StreamingAssets/brivo-android/assetbundles"))
        GTEST_SKIP() << "the generated data folder is missing at " << generatedData;

    const std::string dataDir = MakeTemporaryDirectory("giostra-it-server");
    Server server;
    // Every roll is the lane runner, so the steps below know the game.
    setenv("GIOSTRA_ROLL_SEQUENCE", "1", 1);
    const bool started = server.Start(binary, dataDir);
    // The variable is removed right after the start and before the assertion, so a failed start
    // does not leave it set for the tests that follow.
    unsetenv("GIOSTRA_ROLL_SEQUENCE");
    ASSERT_TRUE(started) << "giostra-server serve did not report its address";
    // The token is issued by a second run of the binary on the same data folder as the running
    // server, which is what ties the user it-user-1 to that server. The quotes keep a path with
    // spaces in one argument.
    const std::string hostToken =
        Capture("'" + binary + "' issue-host-token --data '" + dataDir + "' --user it-user-1 --name Anna");
    ASSERT_FALSE(hostToken.empty());

    // The environment and both data folders are in place before the first scene is loaded and the
    // host message delivered, because the sign-in has to find this server and this data.
    server.ExportClientEnvironment();
    giostra::DataFolders::SetDataPath(generatedData);
    giostra::DataFolders::SetPersistentDataPath(MakeTemporaryDirectory("giostra-it-local"));

    Hub home;
    hub = &home;
    SceneManager::SetBuildList(
        {{"Start",
          [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
         {"Home", [](Scene& s) {
              hub->rdm = s.CreateObject("ReadDataManager")->AddComponent<ReadDataManagerScript>();
              hub->rdm->canvasManagerHome = &hub->navigator;
              hub->rdm->scriptableObjectsManager = &hub->filler;
              hub->rdm->sceneManager = &hub->scenes;
              hub->rdm->pnlFineGiocoHomeScript = &hub->endOfPlay;
          }}});
    SceneManager::LoadSceneNow(0);

    // 1. Host message and sign-in.
    ASSERT_EQ(DeliverHostMessage({"OpenHomepage", hostToken}), "");
    ASSERT_TRUE(RunFramesUntil([&] { return home.rdm != nullptr; }, 30s))
        << "the sign-in did not load the home";
    // A copy, not a reference: step 2 compares the stored token with it, and a reference would
    // follow a change and make that check pass regardless.
    const std::string signedInJwt = ObjectStorageScript::jwtToken;
    EXPECT_FALSE(signedInJwt.empty());
    EXPECT_NE(signedInJwt, hostToken);
    EXPECT_FALSE(ObjectStorageScript::refreshToken.empty());
    // This one is an ASSERT because the next line dereferences the pointer.
    ASSERT_TRUE(ObjectStorageScript::responseUsersAuthApi);
    const UsersAuthApiResponse& auth = *ObjectStorageScript::responseUsersAuthApi;
    EXPECT_EQ(auth.user.name, "Anna");
    EXPECT_GT(auth.info.id, 0);
    EXPECT_EQ(auth.userGame.numGiocate, 5);
    EXPECT_TRUE(giostra::Has(auth.userGame.intro, &UsersAuthApiUserGameIntro::title));  // first access
    EXPECT_TRUE(ObjectStorageScript::assetBundle);
    EXPECT_EQ(ObjectStorageScript::popupToOpen, 0);

    // 2. Home call: the same pair of tokens comes back, the home fields are filled.
    ReadDataManagerScript& rdm = *home.rdm;
    rdm.StartTask(rdm.UsersHomeApiCoroutine(1));
    // The test drives the frames itself, so the coroutine is awaited by its visible effect: the
    // navigator's first "loading off".
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.Count("loading off") == 1; }));
    EXPECT_EQ(home.navigator.errorPanels, 0);
    EXPECT_EQ(ObjectStorageScript::jwtToken, signedInJwt);
    EXPECT_EQ(rdm.txtNomeUtente_03PnlHome, "Anna");
    EXPECT_EQ(rdm.txtNumGiriADisposizione_03PnlHome, "HAI 5 GIRI A DISPOSIZIONE");
    EXPECT_EQ(home.navigator.numeroGiriRuota, 5);
    EXPECT_FALSE(rdm.txtNomeSquadra_03PnlHome.empty());
    EXPECT_EQ(home.filler.Count("ModifySO_03PnlHome"), 1);

    rdm.StartTask(rdm.GameGamesApiCoroutine(false));
    // The completion line in the log is the signal that the call has ended; what it loaded is then
    // read from listaGiochi.
    ASSERT_TRUE(RunFramesUntil([] { return Logged("Chiamata GameGamesApiCoroutine API completata!"); }));
    // Step 3 compares the rolled game's name with this entry. Were it empty, that comparison could
    // pass with two empty strings.
    EXPECT_FALSE(rdm.listaGiochi[1].empty());

    // 3. Roll: the lane runner, one turn spent, the sponsor's images taken from the local bundle.
    bool rolled = false;
    rdm.StartTask(rdm.GameRollApiCoroutine([&] { rolled = true; }));
    ASSERT_TRUE(RunFramesUntil([&] { return rolled; }));
    // A reference into the script: step 4 takes the play's id from it, so it relies on the scene
    // staying loaded until then.
    const GameRollApiResponse& roll = rdm.responseGameRollApi;
    EXPECT_EQ(roll.userPlayed.gameId, 1);
    EXPECT_GT(roll.userPlayed.id, 0);
    // Five turns at sign-in less the one just spent. The stored sign-in answer and the label have
    // to agree on 4.
    EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->userGame.numGiocate, 4);
    EXPECT_EQ(rdm.txtNumGiriADisposizione_03PnlHome, "HAI 4 GIRI A DISPOSIZIONE");
    EXPECT_EQ(rdm.idGiocoDaGiocare_03PnlHome, 1);
    EXPECT_EQ(rdm.txtNomeGiocoDaGiocare_03PnlHome, rdm.listaGiochi[1]);
    EXPECT_EQ(ObjectStorageScript::idSponsor, roll.sponsor.id);
    // A sponsor may come without a first image. The logo is looked at just when a path was sent,
    // and its path then shows that the right image was picked.
    if (!roll.sponsor.url1.empty()) {
        ASSERT_TRUE(ObjectStorageScript::logo) << roll.sponsor.url1 << " is not in the local bundle";
        EXPECT_EQ(ObjectStorageScript::logo->path, roll.sponsor.url1);
    }
    EXPECT_EQ(home.navigator.errorPanels, 0);

    // 4. Result of the play.
    rdm.StartTask(rdm.GameSetResultApiCoroutine(roll.userPlayed.id, 1200));
    ASSERT_TRUE(RunFramesUntil([] { return Logged("Chiamata GameSetResultApiCoroutine API completata!"); }));
    const GameSetResultApiResponse& result = rdm.responseGameSetResultApi;
    // The panel must have been started exactly once for the one play.
    EXPECT_EQ(home.endOfPlay.started, 1);
    EXPECT_GT(result.userPlayed.points, 0);
    EXPECT_FALSE(result.pointsTotal.empty());
    EXPECT_FALSE(result.rank.empty());
    EXPECT_EQ(rdm.txtPuntiTotalizzati_03PnlHome, result.pointsTotal);
    EXPECT_EQ(home.filler.Count("ModifySO_puntiTotali"), 1);
    EXPECT_EQ(home.navigator.errorPanels, 0);

    // The home call after the play shows the new standing.
    rdm.StartTask(rdm.UsersHomeApiCoroutine(1));
    // The count runs over the whole test: it stood at 1 after the first home call, and the calls
    // since then together with this one bring it to 4. Adding a call above that switches loading
    // off changes this number.
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.Count("loading off") == 4; }));
    EXPECT_EQ(rdm.txtPuntiTotalizzati_03PnlHome, result.pointsTotal);
    EXPECT_EQ(rdm.txtNumGiriADisposizione_03PnlHome, "HAI 4 GIRI A DISPOSIZIONE");

    // Runs after the last call, so the log of the whole exchange is searched for the host token,
    // the session token and the refresh token.
    for (const std::string& secret : {hostToken, signedInJwt, ObjectStorageScript::refreshToken})
        EXPECT_FALSE(LogMentions(secret));

    // The scene is reset first, while the Hub its objects point into is still alive; the pointer
    // is cleared afterwards.
    SceneManager::Reset();
    hub = nullptr;
    // Environment and data folders belong to the whole process. Without this, later tests would
    // still be pointed at this server and these folders.
    for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD",
                             "GIOSTRA_API_CA_FILE", "GIOSTRA_CLIENT_CONFIG"})
        unsetenv(name);
    giostra::DataFolders::SetDataPath({});
    giostra::DataFolders::SetPersistentDataPath({});
}
