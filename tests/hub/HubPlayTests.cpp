// Whole plays from the hub against a real giostra-server on loopback: the roll, the flower, the
// popup, the loading and the launch into the quiz scene, the quiz answered by a tap, the return
// with the result submission and the count-up, the dismissal and the idle home, and what the
// server stored; the failed submission with the server down and the resend of the kept result on
// the next hub start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/core/Log.h"
#include "engine/format/Format.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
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

/// The server's daily turns (its default `turns_per_day`).
constexpr int kTurnsPerDay = 5;

std::string HomeText(const std::string& path) {
    return AutomationDriver::Execute("text " + Pnl(path));
}

/// The player's season row: points, credits, games played, turns used today, season.
struct SeasonRow {
    long long points = -1, credits = -1, gamesPlayed = -1, turnsUsed = -1, season = -1;
};

SeasonRow ReadSeasonRow(ReadOnlySqlite& db, const std::string& subject) {
    SeasonRow row;
    const auto rows = db.Query(
        "SELECT us.points, us.credits, us.games_played, us.turns_used, us.season_id FROM user_seasons us "
        "JOIN users u ON u.id = us.user_id WHERE u.subject = ?",
        {subject});
    EXPECT_EQ(rows.size(), 1u) << db.Error();
    if (rows.size() != 1) return row;
    long long* fields[] = {&row.points, &row.credits, &row.gamesPlayed, &row.turnsUsed, &row.season};
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = rows[0][i] ? std::stoll(*rows[0][i]) : -1;
    return row;
}

}  // namespace

TEST_F(HubPlay, AScoredQuizPlayFromTheHubIsSubmittedOnceCountedUpAndEndsInTheIdleHome) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ReadOnlySqlite db(DatabasePath());
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    const SeasonRow before = ReadSeasonRow(db, kPlayer);
    const std::string turnsBefore = HomeText("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome");
    EXPECT_EQ(turnsBefore,
              ReadDataManagerScript::TurnsText(kTurnsPerDay - static_cast<int>(before.turnsUsed)));
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledQuiz());
    const int playId = ObjectStorageScript::idGiocata;
    const double multiplier = ObjectStorageScript::moltiplicatorePunti;
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuizAndReturn());
    const int played = ObjectStorageScript::puntiPartitaAttuale;
    ASSERT_GT(played, 0);
    CanvasManagerHomeScript& nav = *Nav();
    PnlFineGiocoHomeScript& end = *nav.pnlFineGiocoHome;
    ASSERT_TRUE(RunFramesUntil([&] { return end.pnlPunteggioFinale->activeSelf(); }))
        << "no answer to setResult";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine id:" + std::to_string(playId)), 1);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine points:" + std::to_string(played)), 1);
    EXPECT_TRUE(nav.pnlFineGioco->activeSelf());
    const int credited = nav.readDataManager->responseGameSetResultApi.userPlayed.points;
    EXPECT_GT(credited, 0);
    EXPECT_EQ(end.txtTotalPoints->text(), nav.readDataManager->responseGameSetResultApi.pointsTotal);
    const std::string rankShown = end.PosizioneClassifica->text();
    EXPECT_FALSE(end.btnPunteggioFinale->IsInteractable());
    // The count starts two seconds in and lasts half a second.
    ASSERT_TRUE(RunFramesUntil([&] { return end.totalPoints > 0 && end.totalPoints < credited; }));
    EXPECT_NE(ObjectStorageScript::puntiPartitaAttuale, 0) << "cleared only when the count ends";
    ASSERT_TRUE(RunFramesUntil([&] { return end.totalPoints == credited; }));
    EXPECT_EQ(end.txtScore->text(), giostra::FormatNumber(static_cast<long long>(credited)));
    if (credited >= 1000) {
        EXPECT_NE(end.txtScore->text().find('.'), std::string::npos) << "grouped thousands";
    }
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return end.btnPunteggioFinale->IsInteractable(); }));
    EXPECT_TRUE(pending_results::Load().empty()) << "the answered result is not kept";

    ASSERT_EQ(Tap(Pnl("pnlFineGioco/Contenuto/Pulsanti/Pnl09FineGioco_Btn01")), "ok");
    ASSERT_TRUE(
        RunFramesUntil([] { return LogSink::Contains("Chiamata UsersHomeApiCoroutine API completata!"); }));
    ASSERT_TRUE(RunFramesUntil(IdleHome)) << "the dismissal did not end in the idle home";
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 1) << "sent once";
    const std::string turnsAfter = HomeText("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome");
    EXPECT_NE(turnsAfter, turnsBefore) << "the home shows the new totals";
    EXPECT_FALSE(nav.pnlErrorAPI->activeSelf());
    EXPECT_FALSE(giostra::test::LogMentions(token));

    // What the server stored. The play row keeps the raw points the game sent and the credited
    // ones (raw × the sponsor's multiplier, rounded; this first roll's sponsor multiplies by 1,
    // HubReturnPathTests.cpp checks a play whose sponsor does not); the player's season total grows
    // by the credited points, once.
    const auto play = db.Query(
        "SELECT p.status, p.points, p.credited, p.multiplier, p.credits_earned, p.game_id FROM plays p "
        "JOIN users u ON u.id = p.user_id WHERE p.id = ? AND u.subject = ?",
        {static_cast<long long>(playId), std::string(kPlayer)});
    ASSERT_EQ(play.size(), 1u) << db.Error();
    EXPECT_EQ(play[0][0], "done");
    EXPECT_EQ(play[0][1], std::to_string(played)) << "the raw points";
    EXPECT_EQ(play[0][2], std::to_string(credited)) << "the credited points";
    EXPECT_NEAR(std::stod(play[0][3].value_or("0")), multiplier, 1e-9) << "the multiplier the roll gave";
    EXPECT_EQ(credited, std::llround(played * multiplier));
    EXPECT_EQ(play[0][4], std::to_string(1 + credited / 1000)) << "credits: one per result, one per 1000";
    EXPECT_EQ(play[0][5], "6");
    EXPECT_EQ(db.Int("SELECT COUNT(*) FROM plays p JOIN users u ON u.id = p.user_id "
                     "WHERE u.subject = ? AND p.status = 'done'",
                     {std::string(kPlayer)}),
              1)
        << "one resulted play";
    const SeasonRow after = ReadSeasonRow(db, kPlayer);
    EXPECT_EQ(after.points, before.points + credited) << "credited once";
    EXPECT_EQ(after.gamesPlayed, before.gamesPlayed + 1);
    EXPECT_EQ(after.credits, before.credits + 1 + credited / 1000);
    EXPECT_EQ(HomeText("pnlHome/imgCardUtente/txtPuntiTotalizzati_03PnlHome"), std::to_string(after.points))
        << "the idle home shows the stored total";
    EXPECT_EQ(after.turnsUsed, before.turnsUsed + 1) << "one turn spent";
    EXPECT_EQ(turnsAfter, ReadDataManagerScript::TurnsText(kTurnsPerDay - static_cast<int>(after.turnsUsed)));
    // The server's dense rank, worked out by brute force from its table.
    const auto rank =
        db.Int("SELECT 1 + COUNT(DISTINCT points) FROM user_seasons WHERE season_id = ? AND points > ?",
               {after.season, after.points});
    ASSERT_TRUE(rank.has_value()) << db.Error();
    EXPECT_EQ(rankShown, std::to_string(*rank)) << "the rank the end-of-play panel showed";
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
    ASSERT_EQ(kept.size(), 1u) << "no answer: the result stays for a resend";
    EXPECT_EQ(kept[0].id, playId);
    EXPECT_EQ(kept[0].points, played);
    EXPECT_FALSE(giostra::test::LogMentions("non sarà reinviato"));
    // Closing the error panel dismisses the end-of-play panel (the home call fails as well).
    nav.ClosePnlErrorAPI_Btn01();
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlsHome->GetChild(0) == nav.pnlFineGioco; }))
        << "the end-of-play panel was not dismissed";

    // The backend is back: the next hub start sends the kept result and forgets it once answered.
    StartServer();
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    EXPECT_EQ(CountLog("Reinvio del risultato della giocata " + std::to_string(playId)), 1);
    EXPECT_EQ(CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 1);
    EXPECT_TRUE(pending_results::Load().empty());
    EXPECT_FALSE(Nav()->pnlFineGiocoHome->pnlPunteggioFinale->activeSelf()) << "a resend counts nothing up";
    ReadOnlySqlite db(DatabasePath());
    EXPECT_EQ(
        db.Int("SELECT points FROM plays WHERE id = ? AND status = 'done'", {static_cast<long long>(playId)}),
        played)
        << "the resent result is stored";
}
