// Snake plays from the hub against a real giostra-server: a scored play rolled as game 11, where
// the bot takes the gift box and eats the thirty fruits with the arrow keys, resulted with exactly
// the total the game handed back, whose log replays on the server to exactly those points (on
// SQLite and on PostgreSQL); and a trial play from the games list, which sends nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g11/Game11TestSupport.h"
#include "tests/hub/EitherDatabase.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/host/ClientTestSupport.h"

namespace {

bool ActiveSceneIsTheSnake() {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == FindGame(Game11::id)->sceneName;
}

class SnakeFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game11::id);
        HubPlay::SetUp();
    }
    /// The bot's whole play: the gift box when there is one, 29 fruits, then it lets the clock
    /// run down to 8 s (so that ×5 does not reach the cap) before the last fruit, to the final panel.
    static void PlayToTheEnd(Play11& g) {
        ASSERT_TRUE(g.StartPlay());
        auto eaten = [&] { return g.Field().itemsTaken + (g.Field().createNodeAtTail ? 1 : 0); };
        ASSERT_TRUE(g.Bot([&] { return eaten() >= 29; }, 240)) << "the bot did not eat 29 fruits";
        // Meanwhile it keeps away from the last fruit, which lies in the middle: it circles near a
        // corner of the field (or heads for the gift box while there is one).
        const Walls11 walls = g.Field().config.walls;
        while (!g.gm->IsGameOverStarted() && !(g.timer->timeToStart < 8 && g.gm->isMultiplier)) {
            if (g.gm->state != GameState::play) {
                AutomationDriver::Execute("frames 1");
                continue;
            }
            const FieldView11 v = FieldView11::Read();
            const Cell11 away{walls.x - 3, walls.y - 3};
            if (v.hasBonus) Play11::SteerToward(v, v.bonus);
            else Play11::SteerAvoiding(v, away, v.fruit);
        }
        ASSERT_TRUE(g.Bot([&] { return g.gm->IsGameOverStarted(); }, 120)) << "the bot did not eat the last fruit";
        ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 10));
    }
};

/// The scored play on SQLite and on PostgreSQL.
using ScoredSnakeFromTheHub = hubplay::OnEitherDatabase<SnakeFromTheHub>;

TEST_P(ScoredSnakeFromTheHub, AScoredPlayWithTheGiftBoxIsResultedWithExactlyThePointsTheGameHandedBackAndReplaysToThem) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game11::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    ASSERT_TRUE(ActiveSceneIsTheSnake());

    Play11 g;
    g.Attach(*SceneManager::GetActiveScene());
    LogSink::Clear();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(g));
    EXPECT_TRUE(g.gm->isMultiplier) << "the bot took the gift box";
    EXPECT_EQ(g.Field().itemsTaken, 30);
    const int points = g.gm->totalPoints;
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    const int expected = FinalTotal11(points, extra, 5);
    EXPECT_LT(expected, kMaximumScoreAllowed11) << "a total under the cap tells the handed-back points apart";
    ASSERT_TRUE(RunUntil([&] { return g.panel->backgroundBonusX5->activeSelf(); }, 10)) << "no ×5 stage";

    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, expected) << points << " points, " << extra << " extra, ×5";
    EXPECT_TRUE(LogSink::Contains("TotalPoints: " + std::to_string(handedBack)));
    // The roll's seed drew the field, the play was recorded, and its log replayed on the server
    // to exactly the points the game handed back.
    EXPECT_GT(ObjectStorageScript::playSeed, 0) << "the roll gave no seed";
    ASSERT_EQ(ObjectStorageScript::playLog.rfind("sn.1 ", 0), 0u) << "the play was not recorded";
    ExpectStoredAsVerified(playId, handedBack, ObjectStorageScript::playLog);
}

INSTANTIATE_TEST_SUITE_P(Storage, ScoredSnakeFromTheHub, testing::Values("sqlite", "postgres"), hubplay::DatabaseOf);

TEST_F(SnakeFromTheHub, ATrialPlaySendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game11::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    ASSERT_TRUE(RunUntil(ActiveSceneIsTheSnake, 30)) << "the snake scene did not load";

    Play11 g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(g.StartPlay());
    // A few fruits, then the play is cut short (the frame ends it as the last fruit would).
    ASSERT_TRUE(g.Bot([&] { return g.Field().itemsTaken >= 3; }, 60, false));
    g.gm->GameOver();
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    EXPECT_GE(ObjectStorageScript::puntiPartitaAttuale, 30);
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunUntil([&] { return nav.pnlGiochi->activeInHierarchy() && GameCard(Game11::id); }, 30))
        << "the games list did not reopen";
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
    EXPECT_FALSE(ObjectStorageScript::isProva);
}

}  // namespace
