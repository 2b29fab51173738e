// Wire tests of the request frame against a scripted HTTPS backend that records what the module
// sends: URLs, methods, bodies, headers; the loading and error panels; 403 → refresh → repeat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Log.h"
#include "tests/backend/BackendTestSupport.h"

using namespace giostra::test;
using namespace std::chrono_literals;

namespace {

// Same registration through a static initialiser as in the bundle tests, so it is in place even
// when this suite is run alone.
const bool kRequestFrameTestsReset = (RegisterClientTestResets(), true);

// One row of the routine table: how to start a call, what must reach the server, and what the hub
// should be told. The start function receives the component late because every row gets a fresh
// HomeWorld.
struct RoutineCase {
    const char* name;
    std::function<FrameTask(ReadDataManagerScript&)> start;
    const char* method;
    const char* endpoint;  // path after "/api/"
    const char* body;      // exactly as sent; "" for an empty body
    const char* successLine;
    bool loading;       // shown at start and hidden at the end
    const char* panel;  // the menu panel opened, or ""
};

// The expected bodies follow from the session that HomeWorld stores: its info.id is 7, so calls
// that name the world send {"mondoId":7}. Bodies are compared as text, so field order and spacing
// count too. The two setResult rows differ in the optional third argument, and without it the
// playLog field is absent rather than empty.
const RoutineCase kRoutines[] = {
    {"home", [](auto& r) { return r.UsersHomeApiCoroutine(1); }, "POST", "user/users/home", "",
     "Chiamata UsersHomeApiCoroutine API completata!", true, ""},
    {"roll", [](auto& r) { return r.GameRollApiCoroutine(nullptr); }, "POST", "game/games/roll",
     R"({"mondoId":7})", "Chiamata GameRollApiCoroutine API completata!", true, ""},
    {"teams", [](auto& r) { return r.GameGetTeamsRankingApiCoroutine(); }, "POST",
     "game/games/getTeamsRanking", "", "Chiamata GameGetTeamsRankingApiCoroutineAPI completata!", true,
     "pnlClassificaSquadre"},
    {"users", [](auto& r) { return r.GameGetUsersRankingApiCoroutine(); }, "POST",
     "game/games/getUsersRanking", R"({"mondoId":7})",
     "Chiamata GameGetUsersRankingApiCoroutineAPI completata!", true, "pnlClassificaPersonale"},
    {"games", [](auto& r) { return r.GameGamesApiCoroutine(true); }, "POST", "game/games/games",
     R"({"mondoId":7})", "Chiamata GameGamesApiCoroutine API completata!", true, "pnlGiochi"},
    {"history", [](auto& r) { return r.GameHistoryApiCoroutine(); }, "POST", "game/games/history",
     R"({"mondoId":7,"hideDay":true})", "Chiamata GameHistoryApiCoroutine API completata!", true,
     "pnlLeTueGiocate"},
    {"faq", [](auto& r) { return r.GameFaqApiCoroutine(); }, "POST", "game/utilities/faq", R"({"mondoId":7})",
     "Chiamata GameFaqApiCoroutine API completata!", true, "pnlAssistenza"},
    {"editorial", [](auto& r) { return r.GameGetEditorialContentIdApiCoroutine(42, 2); }, "GET",
     "game/utilities/getEditorialContent/42", "",
     "Chiamata GameGetEditorialContentIdApiCoroutine API completata!", true, ""},
    {"editorial list", [](auto& r) { return r.GameGetListEditorialContentApiCoroutine(); }, "POST",
     "game/utilities/getListEditorialContent/", R"({"mondoId":7})",
     "Chiamata GameGetListEditorialContentApiCoroutine API completata!", true, "pnlContenutiSpeciali"},
    {"result", [](auto& r) { return r.GameSetResultApiCoroutine(11, 250); }, "POST", "game/games/setResult",
     R"({"id":11,"points":250})", "Chiamata GameSetResultApiCoroutine API completata!", true, ""},
    {"recorded result", [](auto& r) { return r.GameSetResultApiCoroutine(11, 250, "m3.1 f3 c h e100,0"); },
     "POST", "game/games/setResult", R"({"id":11,"points":250,"playLog":"m3.1 f3 c h e100,0"})",
     "Chiamata GameSetResultApiCoroutine API completata!", true, ""},
    {"credits", [](auto& r) { return r.GameGetCountCreditsCoroutine(); }, "POST",
     "game/utilities/getCountCredits", R"({"mondoId":7})",
     "Chiamata GameGetCountCreditsCoroutine API completata!", true, "pnlPuntiMargheriteVerdi"},
    {"quiz", [](auto& r) { return r.GameGetQuizCoroutine(11, false); }, "POST", "game/games/getQuiz",
     R"({"id":11})", "Chiamata GameGetQuizCoroutine API completata!", false, ""},
    {"word", [](auto& r) { return r.GameGetParoleCoroutine(12, false); }, "POST", "game/games/getParole",
     R"({"id":12})", "Chiamata GameGetParoleCoroutine API completata!", false, ""},
    {"quiz demo", [](auto& r) { return r.GameGetQuizDemoCoroutine(false); }, "POST", "game/games/getQuizDemo",
     "", "Chiamata GameGetQuizDemoCoroutine API completata!", true, ""},
};

// The token pair a successful refresh hands out. Both values differ from the "A" pair of the
// session, so a test can tell which token a request carried.
const char* kRefreshed = R"({"jwtToken":"jwt-B","refreshToken":"refresh-B"})";

}  // namespace

TEST(RequestFrame, EveryRoutineSendsItsEndpointWithTheStoredTokenAndOpensItsPanel) {
    for (const RoutineCase& c : kRoutines) {
        SCOPED_TRACE(c.name);
        // Cleared for each row because some rows share a success line, such as "result" and
        // "recorded result"; a line left from the row before would end the wait at once.
        LogSink::Clear();
        HomeWorld home;
        // Empty answers: every record keeps its defaults, and the list builders find no list.
        home.Answer(c.endpoint, 200, "{}", c.method);
        home.rdm->StartTask(c.start(*home.rdm));
        ASSERT_TRUE(home.RunUntilLogged(c.successLine));
        RunFrames(3);  // the home call logs its line before the frame it waits

        const auto sent = home.Sent(c.endpoint);
        // Asserted rather than expected, because the checks below index sent[0].
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].Header("authorization"), "jwt-A");  // bare, no scheme word
        if (std::string(c.method) == "POST") { EXPECT_EQ(sent[0].Header("content-type"), "application/json"); }
        EXPECT_EQ(sent[0].query, "");

        const auto& calls = home.navigator.calls;
        // Checking the first and last entries shows that the loading panel encloses everything
        // else the navigator is told, including the opening of the menu panel.
        if (c.loading) {
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front(), "loading on");
            EXPECT_EQ(calls.back(), "loading off");
        } else {
            // Adding both counts also catches a lone "loading off", which would close a panel some
            // other call had opened.
            EXPECT_EQ(home.navigator.Count("loading on") + home.navigator.Count("loading off"), 0);
        }
        // An empty panel string skips this check, so such a row says nothing about panels that
        // might have opened.
        if (*c.panel) { EXPECT_EQ(home.navigator.Count(std::string("open ") + c.panel), 1); }
        EXPECT_EQ(home.navigator.errorPanels, 0);
    }
}

TEST(RequestFrame, GamesListWithoutOpenFillsTheGamesPanelButLeavesTheLoadingPanelAlone) {
    HomeWorld home;
    // The row with id 3 has to end up under key 3 in listaGiochi, so the id and not the position
    // in the list is the key.
    home.Answer("game/games/games", 200, R"({"txtTitle":"Giochi","list":[{"id":3,"name":"Barattoli"}]})");
    home.rdm->StartTask(home.rdm->GameGamesApiCoroutine(false));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGamesApiCoroutine API completata!"));
    EXPECT_EQ(home.filler.Count("ModifySO_101PnlGiochi"), 1);
    EXPECT_EQ(home.rdm->txtTitle_101PnlGiochi, "Giochi");
    EXPECT_EQ(home.rdm->listaGiochi[3], "Barattoli");
    // Looks for "loading" at the start of each entry, which covers both "loading on" and "loading
    // off".
    for (const auto& call : home.navigator.calls)
        EXPECT_EQ(call.rfind("loading", 0), std::string::npos) << call;
    EXPECT_EQ(home.navigator.Count("open pnlGiochi"), 0);
}

TEST(RequestFrame, A403RefreshesTheTokensAndRepeatsTheSameCallWithTheNewToken) {
    HomeWorld home;
    // The answers are served in order: the first request gets the 403 that triggers the refresh,
    // and the repeated one gets the credits.
    home.server().ScriptSequence("POST", ClientWorld::Path("game/utilities/getCountCredits"),
                                 {ScriptedResponse(403, R"({"error":"token scaduto"})"),
                                  ScriptedResponse(200, R"({"title":"Margherite","credits":"12"})")});
    home.Answer("user/users/refresh", 200, kRefreshed);
    home.rdm->StartTask(home.rdm->GameGetCountCreditsCoroutine());
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetCountCreditsCoroutine API completata!"));

    const auto credits = home.Sent("game/utilities/getCountCredits");
    ASSERT_EQ(credits.size(), 2u);
    // The stored token is read again for each attempt. The first request carries jwt-A, the
    // refresh replaces it, and the repeat carries jwt-B with an unchanged body.
    EXPECT_EQ(credits[0].Header("authorization"), "jwt-A");
    EXPECT_EQ(credits[1].Header("authorization"), "jwt-B");
    EXPECT_EQ(credits[1].body, R"({"mondoId":7})");
    const auto refresh = home.Sent("user/users/refresh");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].body, R"({"refreshToken":"refresh-A"})");
    // The refresh token travels in the body, and the expired access token is not sent along.
    EXPECT_FALSE(refresh[0].HasHeader("authorization"));
    EXPECT_EQ(refresh[0].Header("content-type"), "application/json");
    // Two credits calls and one refresh make three.
    EXPECT_EQ(home.server().RequestCount(), 3u);  // nothing but the credits call was repeated

    EXPECT_EQ(ObjectStorageScript::jwtToken, "jwt-B");
    EXPECT_EQ(ObjectStorageScript::refreshToken, "refresh-B");
    // The tokens live in the static fields and also inside the session record. Both have to change
    // together, or code reading the record would go on using the old pair.
    EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->auth.jwtToken, "jwt-B");
    EXPECT_EQ(home.rdm->responseUsersAuthApi->auth.refreshToken, "refresh-B");
    EXPECT_EQ(home.rdm->puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi, "12");
    EXPECT_EQ(home.navigator.Count("loading on"), 2);  // the repeat starts from its first step
    // The first attempt failed before it reached the panel, so two attempts open it once.
    EXPECT_EQ(home.navigator.Count("open pnlPuntiMargheriteVerdi"), 1);
    EXPECT_EQ(home.navigator.errorPanels, 0);
    // The 403 is logged as a failed call even though the repeat succeeds, so this line in a log
    // does not mean that the player saw an error.
    EXPECT_TRUE(LogSink::Contains("Errore chiamata GameGetCountCreditsCoroutine"));
    EXPECT_TRUE(LogSink::Contains("Chiamata UsersRefreshApiCoroutine API completata!"));
    // Neither the old nor the new pair may appear in the log, on the failing path or the repeated
    // one.
    for (const char* token : {"jwt-A", "jwt-B", "refresh-A", "refresh-B"})
        EXPECT_FALSE(LogMentions(token)) << token;
}

TEST(RequestFrame, AFailedRefreshKeepsBothTokensAndDropsTheCallSilently) {
    HomeWorld home;
    home.Answer("game/utilities/getCountCredits", 403, R"({"error":"token scaduto"})");
    // The refresh itself is refused with 403, the same status that starts a refresh. It must not
    // start another one, hence the single refresh request expected at the end.
    home.Answer("user/users/refresh", 403, R"({"error":"famiglia revocata"})");
    home.rdm->StartTask(home.rdm->GameGetCountCreditsCoroutine());
    ASSERT_TRUE(home.RunUntilLogged("Errore chiamata UsersRefreshApiCoroutine"));
    // The log line comes first, so a few more frames give a wrong repeat or a late error panel
    // time to show up before the checks.
    RunFrames(10);
    EXPECT_EQ(ObjectStorageScript::jwtToken, "jwt-A");
    EXPECT_EQ(ObjectStorageScript::refreshToken, "refresh-A");
    // The record inside the component has to keep the old token as well, not just the static
    // fields.
    EXPECT_EQ(home.rdm->responseUsersAuthApi->auth.jwtToken, "jwt-A");
    EXPECT_EQ(home.navigator.errorPanels, 0);
    EXPECT_EQ(home.Sent("game/utilities/getCountCredits").size(), 1u);
    EXPECT_EQ(home.Sent("user/users/refresh").size(), 1u);
}

TEST(RequestFrame, ABackendThatKeepsAnswering403StopsAfterThreeRefreshes) {
    HomeWorld home;
    home.Answer("game/games/history", 403, R"({"error":"token rifiutato"})");
    // Each refresh succeeds, so nothing but the limit on cycles can end the exchange.
    home.Answer("user/users/refresh", 200, kRefreshed);
    home.rdm->StartTask(home.rdm->GameHistoryApiCoroutine());
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels > 0; }));
    // Runs on after the panel opens, to show that no further request and no second panel follow.
    RunFrames(20);
    // The first call plus one repeat after each refresh: with a limit of 3 that is 4 history calls
    // and 3 refreshes. The message checked below spells out the number 3, so it has to change
    // along with the constant.
    EXPECT_EQ(home.Sent("game/games/history").size(), 1u + ReadDataManagerScript::kMaxRefreshCycles);
    EXPECT_EQ(home.Sent("user/users/refresh").size(), size_t(ReadDataManagerScript::kMaxRefreshCycles));
    EXPECT_EQ(home.navigator.errorPanels, 1);
    EXPECT_TRUE(LogMentions("token rifiutato dopo 3 rinnovi"));
}

TEST(RequestFrame, OtherFailuresOpenTheErrorPanel) {
    // An HTTP error other than 403, a time-out (response code 0) and a success body that is not the answer.
    {
        HomeWorld home;
        home.Answer("game/utilities/faq", 500, R"({"error":"guasto"})");
        home.rdm->StartTask(home.rdm->GameFaqApiCoroutine());
        ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels > 0; }));
        EXPECT_TRUE(LogSink::Contains("Errore chiamata GameFaqApiCoroutine"));
        EXPECT_TRUE(LogMentions("500"));
        // A refresh belongs to 403 alone; a 500 goes straight to the error panel.
        EXPECT_EQ(home.Sent("user/users/refresh").size(), 0u);
        EXPECT_EQ(home.navigator.Count("loading off"), 0);  // left to the error panel
    }
    {
        // Set before the world is built and the call starts, so that the shortened limit of 300 ms
        // applies to this transfer.
        setenv("GIOSTRA_API_TRANSFER_TIMEOUT_MS", "300", 1);
        HomeWorld home;
        // The three times are chosen to fit: the transfer gives up after 0.3 s, the test waits at
        // most 4 s, and the answer would come after 5 s. A panel within the wait can therefore
        // come only from the time-out.
        home.server().Script("POST", ClientWorld::Path("game/utilities/faq"),
                             ScriptedResponse(200, "{}", "application/json", {}, 5s));
        home.rdm->StartTask(home.rdm->GameFaqApiCoroutine());
        ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels > 0; }, 4s));
        EXPECT_TRUE(LogSink::Contains("Errore chiamata GameFaqApiCoroutine"));
        // The variable belongs to the whole process, so it is removed before the next block makes
        // a call with the normal limit.
        unsetenv("GIOSTRA_API_TRANSFER_TIMEOUT_MS");
    }
    {
        HomeWorld home;
        // Valid JSON with status 200, but questions is a string where a list is expected. The call
        // must count as failed, name the field in the log and leave the help panel closed.
        home.Answer("game/utilities/faq", 200, R"({"questions":"none"})");
        home.rdm->StartTask(home.rdm->GameFaqApiCoroutine());
        ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels > 0; }));
        EXPECT_TRUE(LogMentions("Risposta non valida: questions"));
        EXPECT_EQ(home.navigator.Count("open pnlAssistenza"), 0);
    }
}

TEST(RequestFrame, RollAndResultReadTheErrorBody) {
    HomeWorld home;
    home.Answer("game/games/roll", 409, R"({"error":"Nessun giro disponibile"})");
    home.rdm->StartTask(home.rdm->GameRollApiCoroutine(nullptr));
    // One world serves all three failures and the counter is not reset, so each wait names the
    // next total: 1, 2, then 3.
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels == 1; }));
    EXPECT_EQ(home.rdm->errorResponse.error, "Nessun giro disponibile");
    // A failed roll keeps the server's text in errorResponse and logs neither that text nor the
    // usual error line, unlike the result call further down, whose error text is logged.
    EXPECT_FALSE(LogMentions("Errore chiamata GameRollApiCoroutine"));
    EXPECT_FALSE(LogMentions("Nessun giro disponibile"));

    // A body that is not a JSON object leaves the last error as it was.
    home.Answer("game/games/roll", 502, "<html>bad gateway</html>");
    home.rdm->StartTask(home.rdm->GameRollApiCoroutine(nullptr));
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels == 2; }));
    EXPECT_EQ(home.rdm->errorResponse.error, "Nessun giro disponibile");

    home.Answer("game/games/setResult", 422, R"({"error":"Punti fuori intervallo"})");
    // The error text changes from the roll's to this one, which shows that the result call stores
    // its own answer in the same field.
    home.rdm->StartTask(home.rdm->GameSetResultApiCoroutine(5, 999999));
    ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.errorPanels == 3; }));
    EXPECT_EQ(home.rdm->errorResponse.error, "Punti fuori intervallo");
    EXPECT_TRUE(LogSink::Contains("Punti fuori intervallo"));
    EXPECT_TRUE(LogSink::Contains("Chiamata GameSetResultApiCoroutine:" + home.world->BaseUrl() +
                                  "game/games/setResult"));
    EXPECT_TRUE(LogSink::Contains("Chiamata GameSetResultApiCoroutine id:5"));
    EXPECT_TRUE(LogSink::Contains("Chiamata GameSetResultApiCoroutine points:999999"));
    // A rejected result must not start the end-of-play panel.
    EXPECT_EQ(home.endOfPlay.started, 0);
}

TEST(RequestFrame, HomeCallRenewsTheTokensAndRunsItsFirstTimeStep) {
    // The argument chooses what follows the home answer. 0, 2 and 3 load the games, 2 and 3 also
    // mark the personal or team ranking to be shown, 1 fills the home panel instead, and an
    // unlisted value such as 7 does none of these.
    const struct {
        int firstTime;
        bool games;
        bool personal;
        bool team;
        bool homePanel;
    } cases[] = {{0, true, false, false, false},
                 {1, false, false, false, true},
                 {2, true, true, false, false},
                 {3, true, false, true, false},
                 {7, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstTime);
        LogSink::Clear();
        HomeWorld home;
        // Every value here differs from the session HomeWorld stored: id 9 instead of 7, 4 plays
        // instead of 2, new tokens. Left-over data would therefore fail the checks.
        home.Answer("user/users/home", 200,
                    R"({"auth":{"jwtToken":"jwt-H","refreshToken":"refresh-H"},"info":{"id":9},)"
                    R"("user":{"name":"Bruno"},"userGame":{"numGiocate":4}})");
        home.Answer("game/games/games", 200, "{}");
        home.rdm->StartReadDataManagerHome(c.firstTime);
        ASSERT_TRUE(RunFramesUntil([&] { return home.navigator.Count("loading off") == 1; }));
        // The games call is a separate request that may still be under way when the loading panel
        // goes off, so it needs its own wait.
        if (c.games) { ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGamesApiCoroutine API completata!")); }
        RunFrames(5);
        EXPECT_TRUE(LogSink::Contains("Chiamata HOME"));
        EXPECT_TRUE(LogSink::Contains("Load bundle statico"));
        EXPECT_EQ(ObjectStorageScript::jwtToken, "jwt-H");
        EXPECT_EQ(ObjectStorageScript::refreshToken, "refresh-H");
        // Compares pointers: the store and the component must share one record, since an equal
        // copy would drift apart at the next change.
        EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi, home.rdm->responseUsersAuthApi);
        EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->info.id, 9);
        EXPECT_EQ(home.rdm->txtNomeUtente_03PnlHome, "Bruno");
        EXPECT_EQ(home.navigator.numeroGiriRuota, 4);
        EXPECT_EQ(home.Sent("game/games/games").size(), c.games ? 1u : 0u);
        // The body carries 9, so the games call reads the session after the home answer has
        // replaced it.
        if (c.games) { EXPECT_EQ(home.Sent("game/games/games")[0].body, R"({"mondoId":9})"); }
        EXPECT_EQ(home.filler.Count("LoadPanelAndShowPage"), c.games ? 1 : 0);
        EXPECT_EQ(home.filler.Count("ModifySO_03PnlHome"), c.homePanel ? 1 : 0);
        EXPECT_EQ(home.navigator.showPanelClassificaPersonale, c.personal);
        EXPECT_EQ(home.navigator.showPanelClassificaSquadra, c.team);
    }
}

TEST(RequestFrame, ResultStartsTheEndOfPlayPanelAndShowsTheNewTotal) {
    HomeWorld home;
    // The answer holds 300 points while the call below sends 250, so the checks can tell the
    // server's figure from the one submitted. The total is text and is shown as it came, "1.500"
    // with its separator.
    home.Answer(
        "game/games/setResult", 200,
        R"({"userPlayed":{"id":11,"points":300},"pointsTotal":"1.500","rank":"4","creditsTotal":"3"})");
    home.rdm->StartTask(home.rdm->GameSetResultApiCoroutine(11, 250));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameSetResultApiCoroutine API completata!"));
    EXPECT_EQ(home.endOfPlay.started, 1);
    EXPECT_EQ(home.rdm->responseGameSetResultApi.userPlayed.points, 300);
    EXPECT_EQ(home.rdm->txtPuntiTotalizzati_03PnlHome, "1.500");
    EXPECT_EQ(home.filler.Count("ModifySO_puntiTotali"), 1);
}

TEST(RequestFrame, QuizAndWordCallsLoadTheirGameWhenAsked) {
    HomeWorld home;
    home.Answer("game/games/getQuiz", 200, R"({"description":"Domanda?","success":2})");
    home.Answer("game/games/getParole", 200, R"({"word":"MELA"})");
    home.Answer("game/games/getQuizDemo", 200, R"({"description":"Prova?","success":1})");
    // Each call is started only after the one before has logged its end, which keeps the order of
    // loaded scenes fixed.
    home.rdm->StartTask(home.rdm->GameGetQuizCoroutine(11, true));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetQuizCoroutine API completata!"));
    home.rdm->StartTask(home.rdm->GameGetParoleCoroutine(12, true));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetParoleCoroutine API completata!"));
    home.rdm->StartTask(home.rdm->GameGetQuizDemoCoroutine(true));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetQuizDemoCoroutine API completata!"));
    // The quiz and its demo both load scene 6, and the word game loads scene 8.
    EXPECT_EQ(home.scenes.loaded, (std::vector<int>{6, 8, 6}));
    EXPECT_EQ(ObjectStorageScript::word, "MELA");
    // The demo ran last and writes to the same fields as the quiz, so "Prova?" and 1 have replaced
    // "Domanda?" and 2.
    EXPECT_EQ(ObjectStorageScript::question, "Prova?");
    EXPECT_EQ(ObjectStorageScript::correctAnswer, 1);
}

TEST(RequestFrame, TheResultSubmissionTellsHowItEndedOnceWithTheFinalStatus) {
    const std::string recorded = R"({"userPlayed":{"id":11,"points":300},"pointsTotal":"300","rank":"1"})";
    // The reported pairs are kept as a list, so a missing report, a repeated one and a wrong
    // status all show up in one comparison.
    struct Case {
        const char* name;
        std::vector<ScriptedResponse> answers;  // of setResult, in order
        int refreshStatus;                      // of the refresh, when one is asked for
        std::vector<std::pair<int, int>> told;  // (id, status) reported
    };
    // Status 0 stands for no usable answer, so a 200 with an HTML page is reported as 0 and not as
    // 200. A 403 cured by a refresh is reported only as the later 200. A refused refresh drops the
    // call with no report, while running out of refreshes reports the last 403 once.
    const std::vector<Case> cases = {
        {"recorded", {ScriptedResponse(200, recorded)}, 200, {{11, 200}}},
        {"unknown play", {ScriptedResponse(404, R"({"error":"Giocata non trovata"})")}, 200, {{11, 404}}},
        {"other points", {ScriptedResponse(409, R"({"error":"Risultato già registrato"})")}, 200, {{11, 409}}},
        {"database down", {ScriptedResponse(503, R"({"error":"Servizio non disponibile"})")}, 200, {{11, 503}}},
        {"not the answer", {ScriptedResponse(200, "<html>portale</html>", "text/html")}, 200, {{11, 0}}},
        {"refreshed, then recorded",
         {ScriptedResponse(403, R"({"error":"token scaduto"})"), ScriptedResponse(200, recorded)},
         200,
         {{11, 200}}},
        {"refresh refused", {ScriptedResponse(403, R"({"error":"token scaduto"})")}, 403, {}},
        {"token refused after every refresh", {ScriptedResponse(403, R"({"error":"token rifiutato"})")}, 200, {{11, 403}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Clear();
        HomeWorld home;
        home.server().ScriptSequence("POST", ClientWorld::Path("game/games/setResult"), c.answers);
        home.Answer("user/users/refresh", c.refreshStatus,
                    c.refreshStatus == 200 ? kRefreshed : R"({"error":"famiglia revocata"})");
        std::vector<std::pair<int, int>> told;
        home.rdm->onSetResultEnded = [&told](int id, int status) { told.emplace_back(id, status); };
        home.rdm->StartTask(home.rdm->GameSetResultApiCoroutine(11, 250));
        // There are two ways out because the refused refresh makes no report; waiting for a report
        // alone would use up the whole time limit in that case.
        RunFramesUntil([&] { return !told.empty() || LogSink::Contains("Errore chiamata UsersRefreshApiCoroutine"); });
        // Extra frames let a second report arrive, which the comparison would then reject.
        RunFrames(20);
        EXPECT_EQ(told, c.told);
    }
    // No answer at all: the transfer times out.
    setenv("GIOSTRA_API_TRANSFER_TIMEOUT_MS", "300", 1);
    HomeWorld home;
    // Answers after 5 s against a transfer limit of 300 ms, so the call ends with no response code
    // and is reported as 0. The wait of 4 s ends before the late answer could arrive.
    home.server().Script("POST", ClientWorld::Path("game/games/setResult"),
                         ScriptedResponse(200, recorded, "application/json", {}, 5s));
    std::vector<std::pair<int, int>> told;
    home.rdm->onSetResultEnded = [&told](int id, int status) { told.emplace_back(id, status); };
    // Uses id 12 where the table used 11, which shows that the reported id comes from the call's
    // argument.
    home.rdm->StartTask(home.rdm->GameSetResultApiCoroutine(12, 250));
    EXPECT_TRUE(RunFramesUntil([&] { return !told.empty(); }, 4s));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{12, 0}}));
    unsetenv("GIOSTRA_API_TRANSFER_TIMEOUT_MS");
}

namespace {

// A request component missing one of the hub parts it tells is a miswired scene: it stops at the
// first thing it would tell that part, instead of a tap that silently does nothing.
TEST(RequestFrameDeathTest, AMiswiredRequestComponentStopsAtThePartItWouldTell) {
    // This style starts the test program afresh for the child process. A plain fork would copy
    // only the calling thread, which is fragile in a process that may run others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One missing part per row, with a call whose answer makes the component turn to that part,
    // and the message expected when it stops.
    struct Miswired {
        const char* name;
        std::function<void(HomeWorld&)> unwire;
        const char* endpoint;
        const char* answer;
        std::function<FrameTask(ReadDataManagerScript&)> start;
        const char* message;
    };
    // The arguments are chosen to reach the missing part: false makes the games call fill its
    // panel without opening it, and true makes the demo quiz load its scene. The scripted answers
    // are valid, so the call gets past parsing first.
    const Miswired cases[] = {
        {"no navigator", [](HomeWorld& h) { h.rdm->canvasManagerHome = nullptr; }, "game/utilities/faq",
         R"({"questions":[]})", [](auto& r) { return r.GameFaqApiCoroutine(); },
         "the request component has no navigator"},
        {"no content filler", [](HomeWorld& h) { h.rdm->scriptableObjectsManager = nullptr; }, "game/games/games",
         R"({"list":[]})", [](auto& r) { return r.GameGamesApiCoroutine(false); },
         "the request component has no content filler"},
        {"no scene list", [](HomeWorld& h) { h.rdm->sceneManager = nullptr; }, "game/games/getQuizDemo",
         R"({"description":"Q?"})", [](auto& r) { return r.GameGetQuizDemoCoroutine(true); },
         "the request component has no scene list"},
    };
    for (const Miswired& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is built inside the statement, so all of it lives and dies in the child
        // process. The awaited line is one that is not logged, so frames keep running until the
        // component stops the process; if it does not, the statement ends and the check fails. The
        // message is matched against the child's error output.
        EXPECT_DEATH(
            {
                HomeWorld home;
                c.unwire(home);
                home.Answer(c.endpoint, 200, c.answer);
                home.rdm->StartTask(c.start(*home.rdm));
                home.RunUntilLogged("never logged");
            },
            c.message);
    }
}

}  // namespace
