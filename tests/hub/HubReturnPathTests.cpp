// The hub's return path against a real giostra-server on loopback, past the scored play that
// HubPlayTests.cpp follows: a result the server refuses (shown, forgotten, the end-of-play panel
// dismissed into the idle home), a play that comes back with no play id, the unsent result that
// the server refuses at the next start, and trial plays from the games list, which send nothing
// and reopen the list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameframe/PnlExitGameScript.h"
#include "games/g03/QuizManager03Script.h"
#include "games/g03/Scene03.h"
#include "games/g10/Scene10.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/PendingResults.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/hub/HubWorld.h"
#include "tests/support/ReadOnlySqlite.h"

using namespace std::chrono_literals;
using giostra::test::ReadOnlySqlite;
using giostra::test::RunFramesUntil;
using hubplay::CountLog;
using hubplay::HubPlay;
using hubplay::Tap;
using hubtest::Pnl;

namespace {

// False while no scene is active, so the check can be polled across a scene change without
// touching a null scene.
bool ActiveSceneIs(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
}

// Both halves matter: the callers go straight on to use the hub's manager, so the scene's name
// alone is not enough until the manager's `instance` is set as well.
bool BackInTheHub() {
    return ActiveSceneIs("Home") && CanvasManagerHomeScript::instance;
}

/// The panel drawn on top of the hub's stack.
GameObject* TopPanel(CanvasManagerHomeScript& nav) {
    // The last child is the one on top and child 0 is the bottom, where a dismissed end-of-play
    // panel goes. The stack must hold at least one panel, since with none the index would be -1.
    return nav.pnlsHome->GetChild(static_cast<int>(nav.pnlsHome->childCount()) - 1);
}

// Binds `subject` to the query's single placeholder. A query that yields no value gives -1, which
// no count or total here is expected to be, so an expectation of 0 also shows that the query found
// something.
long long Count(ReadOnlySqlite& db, const std::string& sql, const std::string& subject) {
    return db.Int(sql, {subject}).value_or(-1);
}

constexpr const char* kDonePlays =
    "SELECT COUNT(*) FROM plays p JOIN users u ON u.id = p.user_id WHERE u.subject = ? AND p.status = 'done'";
// Unlike the COUNT above, this and the next query give no row for a player who has no season yet,
// which `Count` turns into -1 rather than 0.
constexpr const char* kTurnsUsed =
    "SELECT us.turns_used FROM user_seasons us JOIN users u ON u.id = us.user_id WHERE u.subject = ?";
constexpr const char* kSeasonPoints =
    "SELECT us.points FROM user_seasons us JOIN users u ON u.id = us.user_id WHERE u.subject = ?";

}  // namespace

// ---- how an unsent result is settled ----

TEST(PendingResultsTest, OnlyARefusalOfTheResultItselfIsDefinitive) {
    struct Case {
        int status;
        bool definitive;
    };
    // Among the 4xx only 401, 403, 408 and 429 leave the result open to another attempt; the
    // others, down to the unusual 499, are final. Status 0 stands for no answer, and 200 is false
    // because it is no refusal, although `Settle` forgets the result for it too.
    const Case cases[] = {
        {0, false},   {200, false}, {400, true},  {401, false}, {403, false}, {404, true},
        {408, false}, {409, true},  {413, true},  {422, true},  {429, false}, {499, true},
        {500, false}, {502, false}, {503, false}, {504, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pending_results::IsDefinitiveRefusal(c.status), c.definitive) << c.status;
}

// Two results are stored in each round and only play 7 is settled, so dropping too much shows as
// clearly as dropping too little.
TEST(PendingResultsTest, SettleForgetsRecordedAndRefusedResultsAndKeepsTheRest) {
    // The pending results live under the persistent data path, so a fresh directory keeps the test
    // from reading or changing results stored elsewhere.
    giostra::DataFolders::SetPersistentDataPath(
        giostra::test::MakeTemporaryDirectory("giostra-pending-results"));
    struct Case {
        int status;
        bool kept;
    };
    const Case cases[] = {{200, false}, {404, false}, {409, false}, {422, false}, {0, true},
                          {500, true},  {503, true},  {408, true},  {429, true},  {403, true}};
    // With 404, play 7 goes and only 8 is left, so the size is 1 and front and back are both 8.
    // With 503 nothing goes: the size is 2, the front is 7 and the back is 8.
    for (const Case& c : cases) {
        pending_results::Keep({7, 1200});
        pending_results::Keep({8, 300});
        LogSink::Clear();
        pending_results::Settle(7, c.status);
        const auto left = pending_results::Load();
        // Fatal on purpose: `front()` and `back()` below are undefined on an empty vector.
        ASSERT_FALSE(left.empty()) << c.status;
        EXPECT_EQ(left.size(), c.kept ? 2u : 1u) << c.status;
        EXPECT_EQ(left.front().id, c.kept ? 7 : 8) << c.status;
        EXPECT_EQ(left.back().id, 8) << c.status << ": the other play's result is untouched";
        // Compared in both directions: 404 must log the refusal, while 200 must forget the result
        // without that line, and 503 must keep it without that line.
        EXPECT_EQ(LogSink::Contains("Risultato della giocata 7 rifiutato dal server (HTTP " +
                                    std::to_string(c.status) + "): non sarà reinviato"),
                  pending_results::IsDefinitiveRefusal(c.status))
            << c.status;
        // Empties the store so that the next round's sizes start from nothing. In rounds that
        // already forgot play 7, the first call names an id that is no longer kept.
        pending_results::Drop(7);
        pending_results::Drop(8);
    }
    // The path is shared by the whole process, so it must not go on pointing at this test's
    // directory when later tests run.
    giostra::DataFolders::SetPersistentDataPath({});
}

TEST(PendingResultsTest, AResultKeepsItsLogAndAFileWrittenWithoutLogsStillReads) {
    const std::filesystem::path dir = giostra::test::MakeTemporaryDirectory("giostra-pending-logs");
    giostra::DataFolders::SetPersistentDataPath(dir);
    // As an older module wrote the file: no log with its results.
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before
        // `Load` reads it.
        std::ofstream old(dir / "risultati-da-inviare.json", std::ios::binary);
        old << R"({"results":[{"id":7,"points":1200},{"id":8,"points":300}]})";
    }
    auto loaded = pending_results::Load();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].id, 7);
    EXPECT_EQ(loaded[0].points, 1200);
    // A missing log reads as an empty one; it must not cost the player the entry.
    EXPECT_EQ(loaded[0].playLog, "");
    // A log is kept beside its result and the older entries stay as they were.
    const std::string log = "m3.1 f9 c s0,0,0,1,1500 r0 f2 e61000,3400";
    // `Keep` has to read the old file, add the entry at the end and write everything back, so the
    // new result lands at index 2 and play 8 stays at index 1.
    pending_results::Keep({9, 4200, log});
    loaded = pending_results::Load();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].id, 9);
    EXPECT_EQ(loaded[2].points, 4200);
    EXPECT_EQ(loaded[2].playLog, log);
    EXPECT_EQ(loaded[1].id, 8);
    EXPECT_EQ(loaded[1].playLog, "");
    giostra::DataFolders::SetPersistentDataPath({});
}

// ---- scored plays whose result is not counted up ----

TEST_F(HubPlay, AResultTheServerRefusesShowsTheErrorPanelIsForgottenAndItsCloseEndsInTheIdleHome) {
    // The helpers assert inside their own functions, where a fatal failure leaves only the helper.
    // This wrapper stops the test too, so later steps never run from a state that was not reached.
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playId = ObjectStorageScript::idGiocata;
    // The play id the hub holds is not one the server knows: its answer is 404.
    const int unknownId = playId + 1000;
    // Replaced before the quiz is answered, because the hub reads the id from the store when the
    // game hands back. The real id stays in `playId` for the database check at the end.
    ObjectStorageScript::idGiocata = unknownId;
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    CanvasManagerHomeScript& nav = *Nav();
    PnlFineGiocoHomeScript& end = *nav.pnlFineGiocoHome;
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlErrorAPI->activeSelf(); })) << "the refusal is not shown";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine id:" + std::to_string(unknownId)), 1);
    EXPECT_FALSE(nav.readDataManager->errorResponse.error.empty()) << "the server's error body is read";
    // The log must carry the server's own error text as well, not just the status.
    EXPECT_TRUE(LogSink::Contains(nav.readDataManager->errorResponse.error));
    EXPECT_TRUE(LogSink::Contains("Risultato della giocata " + std::to_string(unknownId) +
                                  " rifiutato dal server (HTTP 404): non sarà reinviato"));
    EXPECT_TRUE(pending_results::Load().empty()) << "a refused result is not kept for a resend";
    EXPECT_TRUE(nav.pnlFineGioco->activeSelf());
    EXPECT_FALSE(end.pnlPunteggioFinale->activeSelf());

    // The error panel's button (usable once its second of guard is over) dismisses the end-of-play
    // panel: the home is refreshed and the idle home follows, with no score block ever shown.
    bool scoreShown = false;
    const double shown = Time::time;
    // Measured on the game's clock, which the driven frames advance, and not on wall time.
    ASSERT_TRUE(RunFramesUntil([&] { return Time::time - shown > 1.0; }));
    ASSERT_EQ(Tap(Pnl("pnlErrorAPI/imgErrore/ClosePnlErrorAPI_Btn01")), "ok");
    // A baseline: the wait below needs a home answer logged after this point, so one logged
    // earlier cannot satisfy it.
    const int homeCalls = CountLog("Chiamata UsersHomeApiCoroutine API completata!");
    ASSERT_TRUE(RunFramesUntil([&] {
        // Latched inside the polled condition, so a score block that appears and disappears again
        // during the wait is still caught.
        scoreShown = scoreShown || end.pnlPunteggioFinale->activeSelf();
        return IdleHome() && CountLog("Chiamata UsersHomeApiCoroutine API completata!") > homeCalls;
    })) << "the close did not end in the idle home";
    EXPECT_FALSE(scoreShown);
    EXPECT_EQ(nav.pnlsHome->GetChild(0), nav.pnlFineGioco) << "the end-of-play panel went to the bottom";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 0);

    ReadOnlySqlite db(DatabasePath());
    EXPECT_EQ(db.Int("SELECT COUNT(*) FROM plays WHERE id = ? AND status = 'pending'",
                     {static_cast<long long>(playId)}),
              1)
        << "the real play is still pending on the server";
    // Zero here also shows that the season row exists, as a missing row would give -1.
    EXPECT_EQ(Count(db, kSeasonPoints, kPlayer), 0);

    // Nothing is resent at the next start.
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    // The restart cleared the log, so this counts the new start alone.
    EXPECT_EQ(CountLog("Reinvio del risultato"), 0);
}

TEST_F(HubPlay, APlayThatComesBackWithNoPlayIdIsDismissedAtOnceWithoutSubmission) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playId = ObjectStorageScript::idGiocata;
    // Zero means that there is no play to submit. The return path still opens the end-of-play
    // panel, but only to dismiss it.
    ObjectStorageScript::idGiocata = 0;
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    CanvasManagerHomeScript& nav = *Nav();
    PnlFineGiocoHomeScript& end = *nav.pnlFineGiocoHome;
    // The panel's own starting value is the reference, so the later check holds whatever total it
    // begins with.
    const int startTotal = end.totalPoints;
    bool scoreShown = false;
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlFineGioco->activeSelf(); })) << "no return path";
    const double returned = Time::time;
    // The score block is watched in this wait and in the next one, from the panel's appearance to
    // the idle home. The time limit checked in between comes to 2.35 + 0.25 = 2.6 s on the game's
    // clock.
    ASSERT_TRUE(RunFramesUntil([&] {
        scoreShown = scoreShown || end.pnlPunteggioFinale->activeSelf();
        return LogSink::Contains("Chiamata UsersHomeApiCoroutine API completata!");
    })) << "the home was not refreshed";
    // 0.05 s of set-up, then the dismissal's 1 + 1 + 0.3 s before the home call, and its answer.
    EXPECT_LT(Time::time - returned, 2.35 + 0.25) << "dismissed at once";
    ASSERT_TRUE(RunFramesUntil([&] {
        scoreShown = scoreShown || end.pnlPunteggioFinale->activeSelf();
        return IdleHome();
    })) << "no idle home after the dismissal";
    EXPECT_FALSE(scoreShown);
    EXPECT_EQ(end.totalPoints, startTotal) << "nothing counted up";
    // The shortened text matches the id, points and completion lines alike, so zero means that the
    // call was not even started.
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "no result sent";
    EXPECT_TRUE(pending_results::Load().empty());
    EXPECT_EQ(nav.pnlsHome->GetChild(0), nav.pnlFineGioco);
    EXPECT_FALSE(nav.pnlErrorAPI->activeSelf());
    ReadOnlySqlite db(DatabasePath());
    EXPECT_EQ(db.Int("SELECT COUNT(*) FROM plays WHERE id = ? AND status = 'pending'",
                     {static_cast<long long>(playId)}),
              1);
}

TEST_F(HubPlay, AnUnsentResultTheServerRefusesAtTheNextStartIsForgotten) {
    // A result left from an earlier run for a play the server does not know.
    pending_results::Keep({424242, 1500});
    // The result had to be kept before this step, because the hub's start is what looks for unsent
    // results. The resend and its answer are both over when the helper returns, so the checks
    // below need no wait.
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    EXPECT_EQ(CountLog("Reinvio del risultato della giocata 424242"), 1);
    EXPECT_TRUE(giostra::test::LogMentions("Risultato della giocata 424242 rifiutato dal server (HTTP 404)"));
    EXPECT_TRUE(pending_results::Load().empty());
    EXPECT_FALSE(Nav()->pnlFineGiocoHome->pnlPunteggioFinale->activeSelf());
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    EXPECT_EQ(CountLog("Reinvio del risultato"), 0) << "not sent again";
}

// The answers to A's resend and to B's own submission pass through the same
// `responseGameSetResultApi`. The test makes both calls overlap at B's return and checks that the
// count-up, the rank and the stored rows each belong to the right play.
TEST_F(HubPlay, AnOlderResultResentAfterATokenRefreshIsNotCountedUpOnTheCurrentPlay) {
    // Play A is left unsent: the server goes away while it is played.
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playA = ObjectStorageScript::idGiocata;
    // Only the server goes away. Its data folder stays, so the server started later on the same
    // folder still knows play A.
    server.reset();
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    // Read now, because the next play overwrites this shared value.
    const int pointsA = ObjectStorageScript::puntiPartitaAttuale;
    ASSERT_TRUE(
        RunFramesUntil([] { return LogSink::Contains("Errore chiamata GameSetResultApiCoroutine"); }));
    ASSERT_EQ(pending_results::Load().size(), 1u);
    Nav()->ClosePnlErrorAPI_Btn01();
    // The panel's move to the bottom of the stack marks the end of the dismissal.
    ASSERT_TRUE(RunFramesUntil([] { return Nav()->pnlsHome->GetChild(0) == Nav()->pnlFineGioco; }));

    // The server is back; the next start resends A.
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    ASSERT_TRUE(pending_results::Load().empty()) << "A was not resent";
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playB = ObjectStorageScript::idGiocata;
    ASSERT_NE(playB, playA);
    // A's answer counts as lost, and while B is played the server's clock moves past the life of
    // the hub's access token: at B's return the resend of A is answered 403 and repeated after a
    // refresh, detached from the start-up, while B's own result goes out.
    pending_results::Keep({playA, pointsA});
    // The old server is stopped before the new one starts on the same database.
    server.reset();
    // Only the server's clock moves ahead by 2000 seconds; the client's clock stays, so it is the
    // server's refusal that reveals the expired token.
    ASSERT_NO_FATAL_FAILURE(StartServer(2000));
    // The restart above already logged one completed resend of A. Without clearing, that one would
    // add to the two completions counted below.
    LogSink::Clear();
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    const int pointsB = ObjectStorageScript::puntiPartitaAttuale;
    CanvasManagerHomeScript& nav = *Nav();
    PnlFineGiocoHomeScript& end = *nav.pnlFineGiocoHome;
    ASSERT_TRUE(RunFramesUntil([&] { return end.pnlPunteggioFinale->activeSelf(); })) << "no score block";
    // The button becomes usable only after the count has ended, so the totals read below are
    // final.
    ASSERT_TRUE(RunFramesUntil([&] { return end.btnPunteggioFinale->IsInteractable(); }))
        << "B was not counted up";
    EXPECT_EQ(CountLog("Reinvio del risultato della giocata " + std::to_string(playA)), 1);
    // A lower bound, since the exact number of refreshes is not what the test fixes.
    EXPECT_GE(CountLog("Chiamata UsersRefreshApiCoroutine API completata!"), 1)
        << "A's resend met the expired token";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 2) << "A's repeat and B";
    const GameSetResultApiResponse& answer = nav.readDataManager->responseGameSetResultApi;
    ReadOnlySqlite db(DatabasePath());
    const auto creditedB = db.Int("SELECT credited FROM plays WHERE id = ? AND status = 'done'",
                                  {static_cast<long long>(playB)});
    // B has no value here unless the server has marked it done, and `*creditedB` is read below, so
    // the check must be fatal.
    ASSERT_TRUE(creditedB.has_value()) << db.Error();
    // `Int` gives an optional, and an empty one never equals a number, so a missing row fails here
    // as well.
    EXPECT_EQ(db.Int("SELECT points FROM plays WHERE id = ?", {static_cast<long long>(playB)}), pointsB);
    EXPECT_EQ(db.Int("SELECT points FROM plays WHERE id = ?", {static_cast<long long>(playA)}), pointsA);
    // The second roll's sponsor multiplies (the first one's is 1): the server keeps the raw points
    // and credits the multiplied ones, which the panel counts.
    EXPECT_GT(ObjectStorageScript::moltiplicatorePunti, 1.0);
    // `llround` takes halves away from zero: 1001 raw points at a multiplier of 1.5 make 1501.5
    // and would be credited as 1502.
    EXPECT_EQ(*creditedB, std::llround(pointsB * ObjectStorageScript::moltiplicatorePunti));
    EXPECT_EQ(end.points, *creditedB) << "the panel counts B's credited points, not A's";
    EXPECT_EQ(end.totalPoints, *creditedB);
    EXPECT_EQ(answer.userPlayed.id, playB) << "B's answer came last";
    EXPECT_EQ(end.PosizioneClassifica->text(), answer.rank);
    EXPECT_TRUE(pending_results::Load().empty());
}

// ---- trial plays from the games list ----

TEST_F(HubPlay, AQuizTrialPlaysTheDemoQuestionUnscoredAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(6);
    ASSERT_NE(card, nullptr);
    // The quiz card offers no trial button; its trial start is still the quiz's demo question.
    EXPECT_FALSE(card->btnProva->gameObject()->activeSelf());
    // A leftover value from a scored play. Without it the check for 0 below could pass even if the
    // trial start reset nothing.
    ObjectStorageScript::moltiplicatorePunti = 1.5;
    // Called directly because the hidden button cannot be pressed. The session store must be set
    // by the time the call returns, as no frame runs before the checks.
    card->StartTrialPlay();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    EXPECT_EQ(ObjectStorageScript::moltiplicatorePunti, 0);
    // The quiz is game id 6 in the hub and on the server, but its scene and scripts are numbered
    // 03.
    ASSERT_TRUE(RunFramesUntil([] { return ActiveSceneIs(kGame03SceneName); }))
        << "the quiz scene did not load";
    EXPECT_EQ(CountLog("Chiamata GameGetQuizDemoCoroutine API completata!"), 1);
    EXPECT_EQ(CountLog("Chiamata GameGetQuizCoroutine "), 0);
    ReadOnlySqlite db(DatabasePath());
    EXPECT_EQ(db.Int("SELECT COUNT(*) FROM quiz WHERE demo = 1 AND description = ?",
                     {ObjectStorageScript::question}),
              1)
        << "a question of the demo bank: " << ObjectStorageScript::question;
    auto* quiz = SceneManager::GetActiveScene()->FindObjectOfType<QuizManager03Script>(true);
    ASSERT_NE(quiz, nullptr);
    // The scene can be active before the question has been written, so the text is awaited before
    // it is compared.
    ASSERT_TRUE(RunFramesUntil([&] { return !quiz->txtQuestion->text().empty(); }));
    // A search and not an equality, which allows the scene to show other text around the question.
    EXPECT_NE(quiz->txtQuestion->text().find(ObjectStorageScript::question), std::string::npos);

    // Opening the list earlier also needed the games call, so the reopening is recognised by a
    // completion beyond this count.
    const int gamesCalls = CountLog("Chiamata GameGamesApiCoroutine API completata!");
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    CanvasManagerHomeScript& nav = *Nav();
    // All the conditions are needed together: a new answer, the list visible and on top of the
    // stack, and its cards built.
    ASSERT_TRUE(RunFramesUntil([&] {
        return CountLog("Chiamata GameGamesApiCoroutine API completata!") > gamesCalls &&
               nav.pnlGiochi->activeInHierarchy() && TopPanel(nav) == nav.pnlGiochi && GameCard(6);
    })) << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva) << "cleared on the return";
    EXPECT_FALSE(nav.pnlFineGioco->activeSelf());
    EXPECT_FALSE(nav.pnlFineGiocoHome->pnlPunteggioFinale->activeSelf());
    EXPECT_FALSE(nav.pnlErrorAPI->activeSelf());
    // The condition is never true, so this simply runs a full second of frames and its result is
    // ignored. It gives a stray submission time to show up before the zero counts are checked.
    RunFramesUntil([] { return false; }, 1s);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
    EXPECT_TRUE(pending_results::Load().empty());
    EXPECT_EQ(Count(db, kDonePlays, kPlayer), 0);
    EXPECT_EQ(Count(db, kTurnsUsed, kPlayer), 0) << "a trial spends no turn";
    EXPECT_EQ(Count(db, kSeasonPoints, kPlayer), 0);
}

TEST_F(HubPlay, AMatchThreeTrialShowsTheNeutralImagesSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(kGame10Id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->btnProva->gameObject()->activeInHierarchy());
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    // Goes through the button's own handler, whereas the quiz trial has to call the start
    // directly.
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    EXPECT_TRUE(LogSink::Contains("IdGame: 10"));
    EXPECT_TRUE(LogSink::Contains("Cambiare path Corretto"));
    ASSERT_TRUE(RunFramesUntil([] { return ActiveSceneIs(kGame10SceneName); }))
        << "the match-three scene did not load";
    const char* neutral = "assets/assetbundles/candy/no_sponsor.png";
    // Fatal because the next line reads through `logo`.
    ASSERT_TRUE(ObjectStorageScript::logo);
    EXPECT_EQ(ObjectStorageScript::logo->path, neutral);
    // The store and the picture on screen are checked separately: the right path in the store does
    // not prove that the scene uses it.
    EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"), neutral)
        << "the scene shows the neutral logo";

    // The player leaves the trial through the game's exit panel.
    ASSERT_EQ(Tap("BtnExitGame"), "ok");
    auto* exit = SceneManager::GetActiveScene()->FindObjectOfType<PnlExitGameScript>(true);
    ASSERT_NE(exit, nullptr);
    // The exit button has to be usable before it is tapped, which takes some frames after the
    // panel is asked for.
    ASSERT_TRUE(RunFramesUntil([&] { return exit->btnEsci->IsInteractable(); }))
        << "the exit panel did not open";
    ASSERT_EQ(Tap("btnEsci"), "ok");
    ASSERT_TRUE(RunFramesUntil(BackInTheHub, 30s)) << "the exit did not lead back to the hub";
    // Asked for only after the return, so that it is the manager of the hub now active and not one
    // held across the scene changes.
    CanvasManagerHomeScript& nav = *Nav();
    // No games call is counted here; the card's presence is what shows that the list was filled
    // again.
    ASSERT_TRUE(RunFramesUntil([&] {
        return nav.pnlGiochi->activeInHierarchy() && TopPanel(nav) == nav.pnlGiochi && GameCard(kGame10Id);
    })) << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva);
    EXPECT_FALSE(nav.pnlFineGioco->activeSelf());
    // As in the quiz trial, a full second passes so that a late submission would still be counted.
    RunFramesUntil([] { return false; }, 1s);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine"), 0);
    ReadOnlySqlite db(DatabasePath());
    EXPECT_EQ(Count(db, kDonePlays, kPlayer), 0);
    EXPECT_EQ(Count(db, kTurnsUsed, kPlayer), 0);
}
