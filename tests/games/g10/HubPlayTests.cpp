// A scored match-three play from the hub against a real giostra-server: the roll names game 10
// and gives its seed, the bot swipes listed moves to the level's end, the result the server stores
// is exactly the total the game handed back, and the log the hub sent replays on the server to
// exactly those points, on SQLite and on PostgreSQL. A pending play started from the games list
// is recorded from its own seed, and when its result cannot be sent, the next start resends it
// with its log, which replays there as well.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/PendingResults.h"
#include "tests/games/g10/Game10TestSupport.h"
#include "tests/host/ClientTestSupport.h"
#include "tests/support/ReadOnlySqlite.h"
#include "tests/hub/EitherDatabase.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

using giostra::test::RunFramesUntil;

bool ActiveSceneIs(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
}

class MatchThreeFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(kGame10Id);
        HubPlay::SetUp();
    }

    /// The bot swipes listed moves until the moves level is over.
    static void PlayTheLevel() {
        Game10Play g;
        g.Attach(*SceneManager::GetActiveScene());
        ASSERT_TRUE(g.StartPlay());
        for (int moves = 0; !g.grid->gameOver && moves < 40;) {
            if (g.grid->possibleMovesLog.empty()) {
                if (!g.Settle()) break;
                continue;
            }
            ASSERT_EQ(AutomationDriver::Execute(Game10Play::SwipeFor(g.grid->possibleMovesLog.front())), "ok");
            ++moves;
            RunSeconds(g.grid->fillTime + 0.05);
            g.Settle();
        }
        EXPECT_TRUE(g.grid->gameOver) << "the moves level did not end";
    }

    /// The stored verdict, checked points and claimed points of play `playId`.
    std::vector<std::optional<std::string>> CheckOf(int playId) {
        giostra::test::ReadOnlySqlite db(DatabasePath());
        const auto rows =
            db.Query("SELECT verdict, verified_points, claimed_points FROM plays WHERE id = ?", {playId});
        EXPECT_EQ(rows.size(), 1u) << db.Error();
        return rows.empty() ? std::vector<std::optional<std::string>>(3) : rows[0];
    }
};

/// The scored play on SQLite and on PostgreSQL.
using ScoredMatchThreeFromTheHub = hubplay::OnEitherDatabase<MatchThreeFromTheHub>;

TEST_P(ScoredMatchThreeFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBackAndReplaysToThem) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(kGame10Id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);

    ASSERT_NO_FATAL_FAILURE(PlayTheLevel());
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_GT(handedBack, 0);
    EXPECT_GT(ObjectStorageScript::playSeed, 0) << "the roll gave no seed";
    EXPECT_FALSE(ObjectStorageScript::playLog.empty()) << "the play was not recorded";
    // The log replayed on the server to exactly the points the game handed back.
    ExpectStoredAsVerified(playId, handedBack, ObjectStorageScript::playLog);
}

INSTANTIATE_TEST_SUITE_P(Storage, ScoredMatchThreeFromTheHub, testing::Values("sqlite", "postgres"), hubplay::DatabaseOf);

TEST_F(MatchThreeFromTheHub, APlayFromTheGamesListIsRecordedAndItsResultIsResentWithTheLogAtTheNextStart) {
    // A rolled play left unplayed (the module restarted in the scene's start) stays pending.
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(kGame10Id));
    const int playId = ObjectStorageScript::idGiocata;
    const int64_t seed = ObjectStorageScript::playSeed;
    ASSERT_GT(seed, 0);
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    ObjectStorageScript::playSeed = 0;

    // The games list's card of match-three starts it, with the seed the roll chose.
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(kGame10Id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonGioca->IsInteractable());
    card->buttonGioca->Press();
    EXPECT_EQ(ObjectStorageScript::idGiocata, playId);
    EXPECT_EQ(ObjectStorageScript::playSeed, seed) << "the list's play lost its seed";
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunFramesUntil([&] { return nav.btn01CaricamentoGioco->IsInteractable(); }))
        << "the loading panel never unlocked";
    nav.Pnl06CaricamentoGioco_Btn01();
    std::string button;
    ASSERT_TRUE(RunFramesUntil([&] {
        button = AutomationDriver::Execute("find Pnl07TutorialGioco_Btn01");
        return button.rfind("error", 0) != 0 && AutomationDriver::Execute("interactable " + button) == "true";
    })) << "the tutorial panel's button never became usable";
    ASSERT_EQ(hubplay::Tap(button), "ok");
    ASSERT_TRUE(RunFramesUntil([] { return ActiveSceneIs(kGame10SceneName); })) << "the scene did not load";

    // The backend goes away during the play: the result is kept, with its log.
    ASSERT_NO_FATAL_FAILURE(PlayTheLevel());
    server.reset();
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    const std::string log = ObjectStorageScript::playLog;
    EXPECT_GT(handedBack, 0);
    ASSERT_FALSE(log.empty()) << "the play was not recorded";
    ASSERT_TRUE(RunFramesUntil([] { return hubplay::CountLog("Errore chiamata GameSetResultApiCoroutine") > 0; }))
        << "the result was not sent";
    const auto kept = pending_results::Load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, playId);
    EXPECT_EQ(kept[0].points, handedBack);
    EXPECT_EQ(kept[0].playLog, log);

    // The next start resends it with the log, which replays to the points the game handed back.
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(RestartTheModule());
    EXPECT_EQ(hubplay::CountLog("Reinvio del risultato della giocata " + std::to_string(playId)), 1);
    ASSERT_TRUE(RunFramesUntil([] { return pending_results::Load().empty(); })) << "the resent result stayed";
    const auto check = CheckOf(playId);
    ASSERT_TRUE(check[0] && check[1] && check[2]);
    EXPECT_EQ(*check[0], "verified") << log;
    EXPECT_EQ(std::stoi(*check[1]), handedBack);
    EXPECT_EQ(std::stoi(*check[2]), handedBack);
}

}  // namespace
