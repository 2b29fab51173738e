// The hub against a real giostra-server on loopback over HTTPS: the host's message signs in and
// loads the home scene, and every side-menu button fetches its screen's content and opens it.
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
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/HomeScene.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "tests/hub/HubWorld.h"
#include "tests/support/RealServer.h"

using namespace std::chrono_literals;
using giostra::test::RunFramesUntil;
using hubtest::Pnl;
using giostra::test::Capture;
using giostra::test::Server;
using giostra::test::ServerBinary;

namespace {
// Starts a server, signs a user in through the host message and walks the hub's side menu, one
// screen after another. The order matters: environment and folders are set before the Start scene
// loads, the message then leads to Home, and each round begins and ends on the home panel.
// BuiltRows tells whether a screen's list was filled: it counts row scripts on inactive objects
// too, but leaves out those already queued for destruction. The clean-up undoes the settings that
// outlive the scenes.
int BuiltRows(GameObject* screen) {
    int rows = 0;
    for (auto* row : screen->GetComponentsInChildren<InventoryRowScript>(true))
        rows += !row->gameObject()->IsDestroyQueued();
    return rows;
}
}  // namespace

TEST(HubServer, SideMenuScreensOpenWithTheRealServersContent) {
    const std::string binary = ServerBinary();
    if (binary.empty() || !std::filesystem::exists(binary))
        GTEST_SKIP() << "giostra-server is not built at " << binary;
    const std::filesystem::path data = std::filesystem::path(std::getenv("GIOSTRA_BINARY_DIR")) / "data";
    if (!std::filesystem::exists(data / "StreamingAssets/brivo-android/assetbundles"))
        GTEST_SKIP() << "the generated data folder is missing at " << data;
    // No HubWorld is built here, so the registrations its constructor makes are repeated by hand.
    hubtest::RegisterHubTestResets();
    RegisterUiAnimationProperties();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();

    const std::string dataDir = giostra::test::MakeTemporaryDirectory("giostra-hub-server");
    Server server;
    ASSERT_TRUE(server.Start(binary, dataDir)) << "giostra-server serve did not report its address";
    // The token is issued on the data directory the server was started with, and the name given
    // here is the one the home must show further down.
    const std::string token =
        Capture("'" + binary + "' issue-host-token --data '" + dataDir + "' --user hub-user-1 --name Giulia");
    ASSERT_FALSE(token.empty());
    server.ExportClientEnvironment();
    // The persistent folder is a fresh directory, so nothing saved by an earlier run can stand in
    // for the server's content.
    giostra::DataFolders::SetDataPath(data);
    giostra::DataFolders::SetPersistentDataPath(giostra::test::MakeTemporaryDirectory("giostra-hub-local"));

    // The first scene creates only the host object, so Home can come up only as a result of the
    // message.
    SceneManager::SetBuildList(
        {{"Start",
          [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
         {"Home", BuildHomeScene}});
    SceneManager::LoadSceneNow(0);
    ASSERT_EQ(DeliverHostMessage({"OpenHomepage", token}), "");
    ASSERT_TRUE(RunFramesUntil(
        [] {
            // The instance is read anew on each call because it is null until Home is built; a
            // null gives false, which keeps the frames running.
            return hubtest::PassNoticeToIdleHome(CanvasManagerHomeScript::instance);
        },
        60s))
        << "the hub did not reach its idle home";
    CanvasManagerHomeScript& nav = *CanvasManagerHomeScript::instance;
    EXPECT_EQ(AutomationDriver::Execute("text " + Pnl("pnlHome/imgCardUtente/txtNomeUtente_03PnlHome")),
              "Giulia");
    EXPECT_EQ(AutomationDriver::Execute("text " + Pnl("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome")),
              "HAI 5 GIRI A DISPOSIZIONE");

    // The completed texts all differ, so the log line of an earlier round cannot satisfy a later
    // wait. With rows false, the round does not look for a list.
    struct Case {
        const char* button;
        GameObject* screen;
        const char* completed;
        bool rows;
    };
    const Case cases[] = {
        {"Pnl10MenuLaterale_BtnGiochi", nav.pnlGiochi, "Chiamata GameGamesApiCoroutine API completata!",
         true},
        {"Pnl10MenuLaterale_BtnClassificaPersonale", nav.pnlClassificaPersonale,
         "Chiamata GameGetUsersRankingApiCoroutineAPI completata!", true},
        {"Pnl10MenuLaterale_BtnClassificaSquadre", nav.pnlClassificaSquadre,
         "Chiamata GameGetTeamsRankingApiCoroutineAPI completata!", true},
        {"Pnl10MenuLaterale_BtnLeTueGiocate", nav.pnlLeTueGiocate,
         "Chiamata GameHistoryApiCoroutine API completata!", true},
        {"Pnl10MenuLaterale_BtnContenutiSpeciali", nav.pnlContenutiSpeciali,
         "Chiamata GameGetListEditorialContentApiCoroutine API completata!", true},
        {"btnAssistenzaAndEscGame/Pnl10MenuLaterale_BtnAssistenza", nav.pnlAssistenza,
         "Chiamata GameFaqApiCoroutine API completata!", true},
        {"Pnl10MenuLaterale_BtnPuntiMargheriteVerdi", nav.pnlPuntiMargheriteVerdi,
         "Chiamata GameGetCountCreditsCoroutine API completata!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(AutomationDriver::Execute("tap " + Pnl("pnlHome/Pnl03Home_Btn02")), "ok");
        ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlMenuLaterale->anchoredPosition().x == 0; }));
        ASSERT_TRUE(RunFramesUntil([&] { return nav.allBtns[5]->IsInteractable(); })) << "the guard's second";
        ASSERT_EQ(AutomationDriver::Execute("tap " + Pnl(std::string("pnlMenuLaterale/") + c.button)), "ok");
        // All four must hold together: an active screen alone could still be fading in or waiting
        // for its answer behind the loading panel.
        ASSERT_TRUE(RunFramesUntil([&] {
            return LogSink::Contains(c.completed) && c.screen->activeSelf() &&
                   c.screen->GetComponent<CanvasGroup>()->alpha == 1 && !nav.pnlLoadingAPI->activeSelf();
        })) << "the screen did not open";
        EXPECT_FALSE(nav.pnlErrorAPI->activeSelf());
        EXPECT_EQ(nav.GetLastOpenedPanel(), c.screen);
        // The result is not needed: without rows the condition is true at once, and with rows the
        // count is checked again below.
        RunFramesUntil([&] { return !c.rows || BuiltRows(c.screen) > 0; }, 5s);
        if (c.rows) {
            EXPECT_GT(BuiltRows(c.screen), 0) << "its list shows the server's content";
        }
        // The screen must be gone before the next round, which taps a button on the home panel.
        nav.Pnl10MenuLaterale_BtnChiudi();
        ASSERT_TRUE(RunFramesUntil([&] { return !c.screen->activeSelf(); }));
    }
    EXPECT_FALSE(LogSink::Contains("Attivato pannello ErrorAPI"));
    EXPECT_FALSE(giostra::test::LogMentions(token));
    EXPECT_FALSE(giostra::test::LogMentions(ObjectStorageScript::jwtToken));

    // The scenes go first, while the folders and variables they ran with still stand; then the
    // process-wide settings are removed so that later tests do not inherit them.
    SceneManager::Reset();
    for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD",
                             "GIOSTRA_API_CA_FILE", "GIOSTRA_CLIENT_CONFIG"})
        unsetenv(name);
    giostra::DataFolders::SetDataPath({});
    giostra::DataFolders::SetPersistentDataPath({});
}
