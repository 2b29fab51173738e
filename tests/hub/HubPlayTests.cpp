// Whole plays from the hub against a real giostra-server on loopback: the roll, the flower, the
// popup, the loading and the launch into the quiz scene, the quiz answered by a tap, the return
// with the result submission and the count-up, the dismissal and the idle home; the failure paths
// of the submission and the resend of an unsent result on the next hub start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/Scene03.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/HomeScene.h"
#include "hub/PendingResults.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "tests/hub/HubWorld.h"
#include "tests/support/RealServer.h"

using namespace std::chrono_literals;
using giostra::test::RunFramesUntil;
using hubtest::Pnl;

namespace {

int CountLog(const std::string& text) {
    const auto& lines = LogSink::Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

std::string Tap(const std::string& path) { return AutomationDriver::Execute("tap " + path); }

class HubPlay : public testing::Test {
protected:
    std::string binary, dataDir, token;
    std::unique_ptr<giostra::test::Server> server;

    void SetUp() override {
        binary = giostra::test::ServerBinary();
        if (binary.empty() || !std::filesystem::exists(binary)) GTEST_SKIP() << "giostra-server is not built";
        const std::filesystem::path data = std::filesystem::path(std::getenv("GIOSTRA_BINARY_DIR")) / "data";
        if (!std::filesystem::exists(data / "StreamingAssets/brivo-android/assetbundles"))
            GTEST_SKIP() << "the generated data folder is missing at " << data;
        hubtest::RegisterHubTestResets();
        RegisterUiAnimationProperties();
        AutomationDriver::RegisterBuiltins();
        RegisterUiDriverCommands();
        dataDir = giostra::test::MakeTemporaryDirectory("giostra-hub-play");
        StartServer();
        token = giostra::test::Capture("'" + binary + "' issue-host-token --data '" + dataDir +
                                 "' --user hub-play-1 --name Giulia");
        ASSERT_FALSE(token.empty());
        giostra::DataFolders::SetDataPath(data);
        giostra::DataFolders::SetPersistentDataPath(giostra::test::MakeTemporaryDirectory("giostra-hub-play-local"));
        SceneManager::SetBuildList(
            {{"Start",
              [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
             {"Home", BuildHomeScene},
             {kGame03SceneName, [](Scene& s) { BuildGame03Scene(s); }}});
    }

    void StartServer() {
        // Every roll of the test is the quiz (game 6).
        setenv("GIOSTRA_ROLL_SEQUENCE", "6", 1);
        server = std::make_unique<giostra::test::Server>();
        ASSERT_TRUE(server->Start(binary, dataDir));
        unsetenv("GIOSTRA_ROLL_SEQUENCE");
        const std::string base = server->Url() + "/api/";
        for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD"})
            setenv(name, base.c_str(), 1);
        setenv("GIOSTRA_API_CA_FILE", (dataDir + "/tls/cert.pem").c_str(), 1);
        setenv("GIOSTRA_CLIENT_CONFIG", (dataDir + "/no-client.conf").c_str(), 1);
    }

    void TearDown() override {
        SceneManager::Reset();
        for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD",
                                 "GIOSTRA_API_CA_FILE", "GIOSTRA_CLIENT_CONFIG"})
            unsetenv(name);
        giostra::DataFolders::SetDataPath({});
        giostra::DataFolders::SetPersistentDataPath({});
    }

    static CanvasManagerHomeScript* Nav() { return CanvasManagerHomeScript::instance; }

    static bool IdleHome() {
        auto* nav = Nav();
        return nav && nav->butterflyAnimHome->activeSelf() && !nav->pnlDisableBtnsHome->activeSelf();
    }

    void SignInToIdleHome() {
        SceneManager::LoadSceneNow(0);
        ASSERT_EQ(DeliverHostMessage({"OpenHomepage", token}), "");
        ASSERT_TRUE(RunFramesUntil([] { return hubtest::PassNoticeToIdleHome(Nav()); }, 60s))
            << "the hub did not reach its idle home";
        ASSERT_TRUE(RunFramesUntil([] { return Nav()->btnGiocaAnimationHome->GetComponent<Button>()->IsInteractable(); }));
    }

    /// From the idle home to the quiz scene: roll, flower, popup, loading (no tutorial for the quiz).
    void LaunchTheRolledQuiz() {
        CanvasManagerHomeScript& nav = *Nav();
        ASSERT_EQ(Tap(Pnl("pnlHome/btnGiocaAnimationHome")), "ok");
        ASSERT_TRUE(RunFramesUntil([&] { return nav.flowerAnimHome->activeSelf(); })) << "the roll did not answer";
        EXPECT_TRUE(nav.flowerAnimHome->GetComponent<Animator>()->GetBool("Anim03_Rosso")) << "the quiz's red";
        EXPECT_TRUE(nav.pnlDisableBtnsHome->activeSelf());
        const double rolled = Time::time;
        ASSERT_TRUE(RunFramesUntil([&] { return !nav.txtHomePopup->text().empty(); }));
        EXPECT_NEAR(Time::time - rolled, 4.5, 0.1);
        EXPECT_EQ(nav.btnTxtHomePopup->text(), "Procedi");
        // The popup unfolds over one second before its button can be touched.
        ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlHomePopup->transform().localScale.x >= 1; }));
        ASSERT_EQ(Tap(Pnl("pnlHomePopup/Pulsanti/Pnl031HomePopup_Btn01")), "ok");
        const double popupPressed = Time::time;
        ASSERT_TRUE(RunFramesUntil([&] { return nav.btn01CaricamentoGioco->IsInteractable(); }));
        EXPECT_NEAR(Time::time - popupPressed, 7.5, 0.1) << "the loading button stays locked 2.5 s + 5 s";
        EXPECT_EQ(nav.imgLoadingBarCaricamentoGioco->fillAmount(), 1);
        EXPECT_EQ(ObjectStorageScript::idGiocata, 0) << "nothing written before the launch";
        nav.Pnl06CaricamentoGioco_Btn01();
        giostra::test::RunFrames(1);
        EXPECT_NE(nav.pnlsHome->GetChild(static_cast<int>(nav.pnlsHome->childCount()) - 1), nav.pnlTutorialGioco)
            << "the quiz has no tutorial panel";
        const int playId = nav.readDataManager->responseGameRollApi.userPlayed.id;
        ASSERT_TRUE(RunFramesUntil([] {
            Scene* s = SceneManager::GetActiveScene();
            return s && s->name() == kGame03SceneName;
        })) << "the quiz scene did not load";
        EXPECT_EQ(ObjectStorageScript::idGiocata, playId);
        EXPECT_GT(ObjectStorageScript::moltiplicatorePunti, 0);
        EXPECT_EQ(ObjectStorageScript::percentPoints, 100);
        EXPECT_FALSE(ObjectStorageScript::question.empty()) << "the play's question came before the scene";
    }

    /// Answers the quiz right at the first tap and waits for the hub to come back.
    void AnswerTheQuizAndReturn() {
        auto* gm = SceneManager::GetActiveScene()->FindObjectOfType<GameManager03Script>(true);
        ASSERT_NE(gm, nullptr);
        const double loaded = Time::time;
        ASSERT_TRUE(RunFramesUntil([&] { return Time::time - loaded > 0.5 && gm->btnsAnswers[2]->IsInteractable(); }));
        ASSERT_EQ(Tap("Canvas/btnAnswer0" + std::to_string(ObjectStorageScript::correctAnswer) + "_03"), "ok");
        ASSERT_TRUE(RunFramesUntil([] {
            Scene* s = SceneManager::GetActiveScene();
            return s && s->name() == "Home" && Nav();
        }, 30s)) << "the quiz did not hand back to the hub";
    }
};

TEST_F(HubPlay, AScoredQuizPlayFromTheHubIsSubmittedOnceCountedUpAndEndsInTheIdleHome) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    const std::string turnsBefore = AutomationDriver::Execute("text " + Pnl("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome"));
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    const int played = ObjectStorageScript::puntiPartitaAttuale;
    ASSERT_GT(played, 0);
    CanvasManagerHomeScript& nav = *Nav();
    PnlFineGiocoHomeScript& end = *nav.pnlFineGiocoHome;
    ASSERT_TRUE(RunFramesUntil([&] { return end.pnlPunteggioFinale->activeSelf(); })) << "no answer to setResult";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine id:" + std::to_string(playId)), 1);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine points:" + std::to_string(played)), 1);
    EXPECT_TRUE(nav.pnlFineGioco->activeSelf());
    const int credited = nav.readDataManager->responseGameSetResultApi.userPlayed.points;
    EXPECT_GT(credited, 0);
    EXPECT_EQ(end.txtTotalPoints->text(), nav.readDataManager->responseGameSetResultApi.pointsTotal);
    EXPECT_FALSE(end.btnPunteggioFinale->IsInteractable());
    // The count starts two seconds in and lasts half a second.
    ASSERT_TRUE(RunFramesUntil([&] { return end.totalPoints > 0 && end.totalPoints < credited; }));
    EXPECT_NE(ObjectStorageScript::puntiPartitaAttuale, 0) << "cleared only when the count ends";
    ASSERT_TRUE(RunFramesUntil([&] { return end.totalPoints == credited; }));
    EXPECT_EQ(end.txtScore->text(), giostra::FormatNumber(static_cast<long long>(credited)));
    if (credited >= 1000) EXPECT_NE(end.txtScore->text().find('.'), std::string::npos) << "grouped thousands";
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return end.btnPunteggioFinale->IsInteractable(); }));
    EXPECT_TRUE(pending_results::Load().empty()) << "the answered result is not kept";

    ASSERT_EQ(Tap(Pnl("pnlFineGioco/Contenuto/Pulsanti/Pnl09FineGioco_Btn01")), "ok");
    ASSERT_TRUE(RunFramesUntil([] { return LogSink::Contains("Chiamata UsersHomeApiCoroutine API completata!"); }));
    ASSERT_TRUE(RunFramesUntil(IdleHome)) << "the dismissal did not end in the idle home";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 1) << "sent once";
    EXPECT_NE(AutomationDriver::Execute("text " + Pnl("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome")),
              turnsBefore) << "the home shows the new totals";
    EXPECT_FALSE(nav.pnlErrorAPI->activeSelf());
    EXPECT_FALSE(giostra::test::LogMentions(token));
}

TEST_F(HubPlay, AFailedSubmissionShowsTheErrorPanelKeepsTheResultAndTheNextHubStartResendsIt) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playId = ObjectStorageScript::idGiocata;
    // The backend goes away while the quiz is played.
    server.reset();
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    const int played = ObjectStorageScript::puntiPartitaAttuale;
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunFramesUntil([&] {
        return LogSink::Contains("Chiamata GameSetResultApiCoroutine id:" + std::to_string(playId)) &&
               LogSink::Contains("Attivato pannello ErrorAPI") && nav.pnlErrorAPI->activeSelf();
    })) << "the failure is shown";
    RunFramesUntil([] { return false; }, 2s);  // the refused call has surely ended by now
    EXPECT_FALSE(nav.pnlFineGiocoHome->pnlPunteggioFinale->activeSelf());
    const auto kept = pending_results::Load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, playId);
    EXPECT_EQ(kept[0].points, played);
    // Closing the error panel dismisses the end-of-play panel (the home call fails as well).
    nav.ClosePnlErrorAPI_Btn01();
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlsHome->GetChild(0) == nav.pnlFineGioco; }))
        << "the end-of-play panel was not dismissed";

    // The backend is back: the next hub start sends the kept result and forgets it once answered.
    StartServer();
    SceneManager::Reset();
    SceneManager::SetBuildList(
        {{"Start", [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
         {"Home", BuildHomeScene},
         {kGame03SceneName, [](Scene& s) { BuildGame03Scene(s); }}});
    LogSink::Clear();
    ObjectStorageScript::isFirstTimePnlHome = true;
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    EXPECT_EQ(CountLog("Reinvio del risultato della giocata " + std::to_string(playId)), 1);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 1);
    EXPECT_TRUE(pending_results::Load().empty());
    EXPECT_FALSE(Nav()->pnlFineGiocoHome->pnlPunteggioFinale->activeSelf()) << "a resend counts nothing up";
}

}  // namespace
