/*
 * Drives the hub against a giostra-server process on a temporary data folder, by sending taps and
 * running frames until a panel or scene reaches the expected state. SetUp starts the server, gets
 * a player token and sets the scene list; signing in then leads to the idle home, from which a
 * launch method takes the rolled play into its game. Once the game hands back, the stored points
 * can be read straight from the server's database. Each step expects the state that the previous
 * one leaves, and the play's details cross between scenes in static ObjectStorageScript fields.
 */
#include "tests/hub/HubPlayFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "games/GameList.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/Scene03.h"
#include "host/HostBridge.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/HomeScene.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "tests/hub/HubWorld.h"
#include "tests/support/ReadOnlySqlite.h"

using namespace std::chrono_literals;
using giostra::test::RunFramesUntil;
using hubtest::Pnl;

namespace hubplay {

// Counts the lines that contain the text anywhere. Earlier matches stay in the log until it is
// cleared, so to detect a new event compare the counts before and after it.
int CountLog(const std::string& text) {
    const auto& lines = LogSink::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

// Gives back the driver's reply, which is "ok" when the tap worked, so callers can assert on it.
std::string Tap(const std::string& path) {
    return AutomationDriver::Execute("tap " + path);
}

// A skip or a fatal failure here returns at once and the test body does not run, but TearDown
// still does; it must therefore cope with a fixture that is only partly set up.
void HubPlay::SetUp() {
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
    // The token is issued on the same data folder that the running server uses, so the server
    // knows the player. The single quotes keep paths with spaces in one piece.
    token = giostra::test::Capture("'" + binary + "' issue-host-token --data '" + dataDir + "' --user " +
                                   kPlayer + " --name Giulia");
    ASSERT_FALSE(token.empty());
    giostra::DataFolders::SetDataPath(data);
    // A fresh folder for the client's own files, so nothing saved by an earlier test is found at
    // sign-in.
    giostra::DataFolders::SetPersistentDataPath(
        giostra::test::MakeTemporaryDirectory("giostra-hub-play-local"));
    UseBuildList();
}

// May be called again during a test: the previous server object is destroyed before the new one
// starts, and dataDir stays the same, so the stored plays carry over.
void HubPlay::StartServer(long clockOffsetSeconds) {
    // The server takes both settings from the environment it is started with. They are removed
    // right after Start and before the assertion, so that they do not linger even when the start
    // fails.
    setenv("GIOSTRA_ROLL_SEQUENCE", rollSequence.c_str(), 1);
    setenv("GIOSTRA_CLOCK_OFFSET", std::to_string(clockOffsetSeconds).c_str(), 1);
    server = std::make_unique<giostra::test::Server>();
    const bool started = server->Start(binary, dataDir);
    unsetenv("GIOSTRA_ROLL_SEQUENCE");
    unsetenv("GIOSTRA_CLOCK_OFFSET");
    ASSERT_TRUE(started);
    server->ExportClientEnvironment();
}

void HubPlay::TearDown() {
    // The scenes go first, while the paths and variables their objects may use are still in place.
    SceneManager::Reset();
    // The environment belongs to the whole process, so anything left here would reach the next
    // test.
    for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD",
                             "GIOSTRA_API_CA_FILE", "GIOSTRA_CLIENT_CONFIG"})
        unsetenv(name);
    giostra::DataFolders::SetDataPath({});
    giostra::DataFolders::SetPersistentDataPath({});
}

void HubPlay::UseBuildList() {
    // "Start" must stay first: signing in loads scene 0 by its index. The games' scenes are found
    // by name, so their order does not matter.
    std::vector<SceneEntry> list{
        {"Start", [](Scene& s) { s.CreateObject(kIntegrationHostObjectName)->AddComponent<IntegrationHost>(); }},
        {"Home", BuildHomeScene}};
    for (const GameEntry& game : BuiltGames()) {
        list.push_back({game.info->sceneName, game.buildScene});
        // Runs again whenever the module is restarted, so a game's registration has to bear being
        // repeated.
        game.registerDriverCommands();
    }
    SceneManager::SetBuildList(std::move(list));
}

// Read it again after each scene change: the instance belongs to the current hub, and a reference
// kept from an earlier one does not survive the load.
CanvasManagerHomeScript* HubPlay::Nav() {
    return CanvasManagerHomeScript::instance;
}

// Idle means that the butterfly animation shows and the overlay blocking the buttons is off.
// Without a hub the answer is false, so it can be polled while scenes change.
bool HubPlay::IdleHome() {
    auto* nav = Nav();
    return nav && nav->butterflyAnimHome->activeSelf() && !nav->pnlDisableBtnsHome->activeSelf();
}

void HubPlay::SignInToIdleHome() {
    // The first scene creates the host object, so it has to be loaded before the message is
    // delivered. An empty reply means that the message was accepted.
    SceneManager::LoadSceneNow(0);
    ASSERT_EQ(DeliverHostMessage({"OpenHomepage", token}), "");
    ASSERT_TRUE(RunFramesUntil([] { return hubtest::PassNoticeToIdleHome(Nav()); }, 60s))
        << "the hub did not reach its idle home";
    // The home can count as idle a little before its play button accepts a press, and the launch
    // methods tap that button straight away.
    ASSERT_TRUE(RunFramesUntil(
        [] { return Nav()->btnGiocaAnimationHome->GetComponent<Button>()->IsInteractable(); }));
}

void HubPlay::RestartTheModule() {
    SceneManager::Reset();
    UseBuildList();
    // Makes CountLog start from zero for the restarted module.
    LogSink::Clear();
    // A static field keeps its value when the scenes are reset, so the first-visit state is
    // restored by hand.
    ObjectStorageScript::isFirstTimePnlHome = true;
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
}

void HubPlay::LaunchTheRolledQuiz() {
    CanvasManagerHomeScript& nav = *Nav();
    // Kept to show that the roll, the popup and the loading panel leave the stored play id alone;
    // it changes only with the launch.
    const int idBefore = ObjectStorageScript::idGiocata;
    ASSERT_EQ(Tap(Pnl("pnlHome/btnGiocaAnimationHome")), "ok");
    ASSERT_TRUE(RunFramesUntil([&] { return nav.flowerAnimHome->activeSelf(); }))
        << "the roll did not answer";
    EXPECT_TRUE(nav.flowerAnimHome->GetComponent<Animator>()->GetBool("Anim03_Rosso")) << "the quiz's red";
    EXPECT_TRUE(nav.pnlDisableBtnsHome->activeSelf());
    const double rolled = Time::time;
    ASSERT_TRUE(RunFramesUntil([&] { return !nav.txtHomePopup->text().empty(); }));
    // The flower animation runs for about 4.5 s before the popup gets its text.
    EXPECT_NEAR(Time::time - rolled, 4.5, 0.1);
    EXPECT_EQ(nav.btnTxtHomePopup->text(), "Procedi");
    // The popup unfolds over one second before its button can be touched.
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlHomePopup->transform().localScale.x >= 1; }));
    ASSERT_EQ(Tap(Pnl("pnlHomePopup/Pulsanti/Pnl031HomePopup_Btn01")), "ok");
    const double popupPressed = Time::time;
    ASSERT_TRUE(RunFramesUntil([&] { return nav.btn01CaricamentoGioco->IsInteractable(); }));
    EXPECT_NEAR(Time::time - popupPressed, 7.5, 0.1) << "the loading button stays locked 2.5 s + 5 s";
    EXPECT_EQ(nav.imgLoadingBarCaricamentoGioco->fillAmount(), 1);
    EXPECT_EQ(ObjectStorageScript::idGiocata, idBefore) << "nothing written before the launch";
    nav.Pnl06CaricamentoGioco_Btn01();
    // One frame lets the press take effect, so a tutorial panel wrongly brought to the top would
    // be seen here.
    giostra::test::RunFrames(1);
    EXPECT_NE(nav.pnlsHome->GetChild(static_cast<int>(nav.pnlsHome->childCount()) - 1), nav.pnlTutorialGioco)
        << "the quiz has no tutorial panel";
    // Copied now because nav belongs to the home scene, which is gone once the quiz has loaded.
    // The same holds in LaunchTheRolledGame.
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

void HubPlay::AnswerTheQuizAndReturn() {
    auto* gm = SceneManager::GetActiveScene()->FindObjectOfType<GameManager03Script>(true);
    ASSERT_NE(gm, nullptr);
    const double loaded = Time::time;
    // Waits for the third answer button as well as for half a second of play, so the tap does not
    // fall on a locked answer.
    ASSERT_TRUE(
        RunFramesUntil([&] { return Time::time - loaded > 0.5 && gm->btnsAnswers[2]->IsInteractable(); }));
    // The correct answer's number picks the button: 2 gives "Canvas/btnAnswer02_03".
    ASSERT_EQ(Tap("Canvas/btnAnswer0" + std::to_string(ObjectStorageScript::correctAnswer) + "_03"), "ok");
    ASSERT_TRUE(RunFramesUntil(
        [] {
            Scene* s = SceneManager::GetActiveScene();
            return s && s->name() == "Home" && Nav();
        },
        30s))
        << "the quiz did not hand back to the hub";
}

// The path of LaunchTheRolledQuiz without its timing checks, for whichever game the server rolls.
// The caller's gameId must agree with the roll sequence the server was started with, or the check
// on the roll's answer stops the test.
void HubPlay::LaunchTheRolledGame(int gameId) {
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_EQ(Tap(Pnl("pnlHome/btnGiocaAnimationHome")), "ok");
    ASSERT_TRUE(RunFramesUntil([&] { return nav.flowerAnimHome->activeSelf(); })) << "the roll did not answer";
    ASSERT_EQ(nav.readDataManager->responseGameRollApi.userPlayed.gameId, gameId) << "the server rolled another game";
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlHomePopup->transform().localScale.x >= 1; }))
        << "the popup never opened";
    ASSERT_EQ(Tap(Pnl("pnlHomePopup/Pulsanti/Pnl031HomePopup_Btn01")), "ok");
    ASSERT_TRUE(RunFramesUntil([&] { return nav.btn01CaricamentoGioco->IsInteractable(); }))
        << "the loading panel never unlocked";
    nav.Pnl06CaricamentoGioco_Btn01();
    // The quiz goes from the loading panel straight to its scene; the other games wait for a press
    // on the tutorial panel.
    if (gameId != kQuizGameId) {
        std::string button;
        ASSERT_TRUE(RunFramesUntil([&] {
            button = AutomationDriver::Execute("find Pnl07TutorialGioco_Btn01");
            // The search replies with the button's path, or with text that starts with "error".
            // The prefix test comes first, so an error text is never passed on as a path.
            return button.rfind("error", 0) != 0 && AutomationDriver::Execute("interactable " + button) == "true";
        })) << "the tutorial panel's button never became usable";
        ASSERT_EQ(Tap(button), "ok");
    }
    const int playId = nav.readDataManager->responseGameRollApi.userPlayed.id;
    const char* sceneName = FindGame(gameId)->sceneName;
    ASSERT_TRUE(RunFramesUntil([&] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == sceneName;
    })) << sceneName << " did not load";
    EXPECT_EQ(ObjectStorageScript::idGiocata, playId);
}

void HubPlay::ReturnToTheHub(std::chrono::seconds limit) {
    ASSERT_TRUE(RunFramesUntil(
        [] {
            Scene* s = SceneManager::GetActiveScene();
            return s && s->name() == "Home" && Nav();
        },
        limit))
        << "the game did not hand back to the hub";
}

// The final score panel opens when setResult has been answered, so the row is read only after the
// server has dealt with the result. Returns -1 when the query yields no points. The checks are
// EXPECTs because ASSERT cannot be used in a function that returns a value.
int HubPlay::StoredResultOf(int playId) {
    PnlFineGiocoHomeScript& end = *Nav()->pnlFineGiocoHome;
    EXPECT_TRUE(RunFramesUntil([&] { return end.pnlPunteggioFinale->activeSelf(); })) << "no answer to setResult";
    giostra::test::ReadOnlySqlite db(DatabasePath());
    EXPECT_TRUE(db.IsOpen()) << db.Error();
    const std::optional<long long> points = db.Int("SELECT points FROM plays WHERE id = ?", {playId});
    return points ? static_cast<int>(*points) : -1;
}

void HubPlay::OpenTheGamesList() {
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_EQ(Tap(Pnl("pnlHome/Pnl03Home_Btn02")), "ok");
    // The press guard keeps the menu's buttons locked for a second.
    const std::string games = Pnl("pnlMenuLaterale/Pnl10MenuLaterale_BtnGiochi");
    ASSERT_TRUE(RunFramesUntil([&] {
        // The menu slides in from the left and has arrived when its x is no longer negative.
        return nav.pnlMenuLaterale->anchoredPosition().x <= 0 &&
               AutomationDriver::Execute("interactable " + games) == "true";
    })) << "the side menu did not slide in";
    // Taken before the tap: an earlier opening leaves the same line in the log, so only a higher
    // count proves that this request was answered.
    const int answered = CountLog("Chiamata GameGamesApiCoroutine API completata!");
    ASSERT_EQ(Tap(games), "ok");
    ASSERT_TRUE(RunFramesUntil([&] {
        // A card fills itself (and gets its buttons' listeners) on its first frame.
        ContentPnlGiochiScript* card = GameCard(10);
        return CountLog("Chiamata GameGamesApiCoroutine API completata!") > answered &&
               nav.pnlGiochi->activeInHierarchy() && card && !card->txtTypeGame->text().empty();
    })) << "the games list did not open";
}

// Searches afresh on each call, so it can be polled while the list is being built. Cards that have
// no item yet or are hidden are passed over, and the result is null when there is no scene or no
// matching card.
ContentPnlGiochiScript* HubPlay::GameCard(int gameId) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (ContentPnlGiochiScript* card : scene->FindObjectsOfType<ContentPnlGiochiScript>())
        if (card->itemTemp && card->itemTemp->idGame == gameId && card->gameObject()->activeInHierarchy())
            return card;
    return nullptr;
}

}  // namespace hubplay
