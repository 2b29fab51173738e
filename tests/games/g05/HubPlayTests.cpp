// Can knockdown plays from the hub against a real giostra-server: a scored play (the roll names
// game 3, the bot flicks its three balls at the cans, the final panel counts, the hub loads and
// sends the result, which the server stores as exactly the total the game handed back, within
// what the game's rules give in the time the play took, so not marked for review), and a
// trial from the games list (neutral images, nothing sent, the games list back).
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "games/g05/ImgAdvertising05Script.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g05/Game05TestSupport.h"
#include "tests/host/ClientTestSupport.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/support/ReadOnlySqlite.h"

namespace {

class CanKnockdownFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game05::id);
        HubPlay::SetUp();
    }

    /// The scene the hub loaded, found as a player's bot finds it.
    Game05Play Attach() {
        Game05Play g;
        g.scene = SceneManager::GetActiveScene();
        g.gm = g.scene->FindObjectOfType<GameManager05Script>(true);
        g.watcher = g.scene->FindObjectOfType<CheckChildMovement05Script>(true);
        g.timer = g.scene->FindObjectOfType<Timer05Script>(true);
        g.panel = g.scene->FindObjectOfType<PnlPunteggioFinale05Script>(true);
        g.flick = g.scene->FindObjectOfType<TouchPlayerController05Script>(true);
        return g;
    }

    struct Thrown {
        int throws = 0;
        int points = 0;  ///< the play's points when the final panel showed
    };
    /// Flicks every ball at the pyramid until the play ends, then waits for the final panel.
    static Thrown ThrowEveryBall(Game05Play& g) {
        Thrown t;
        while (t.throws < 5 && g.WaitForBall(30)) {
            EXPECT_EQ(AutomationDriver::Execute("flick05 0.2 0.5 0.46"), "ok");
            ++t.throws;
        }
        EXPECT_TRUE(RunUntil([&] { return !g.Running() || g.panel->pnlPunteggioFinale->activeSelf(); }, 20));
        EXPECT_TRUE(g.Running()) << "the hub came back before the final panel was seen";
        if (g.Running()) t.points = g.gm->totalPoints;
        return t;
    }
};

TEST_F(CanKnockdownFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    const double rolled = Time::unscaledTime;
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game05::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), scene05::kSceneName);
    ASSERT_TRUE(ObjectStorageScript::logo) << "the roll chose no sponsor";

    Game05Play g = Attach();
    ASSERT_NE(g.gm, nullptr);
    auto* sponsor = g.scene->FindObjectOfType<ImgAdvertising05Script>(true);
    EXPECT_EQ(sponsor->imgAdvertising->sprite, ObjectStorageScript::logo)
        << "the sign shows the roll's sponsor";
    const Thrown thrown = ThrowEveryBall(g);
    EXPECT_GE(thrown.throws, 3);
    EXPECT_GT(thrown.points, 0) << "three throws at the pyramid knocked no can off";
    // The headless clock runs faster than the wall clock the server times plays by: the server is
    // started again with its clock moved on by the whole seconds the module has run since the roll,
    // as a phone playing in real time would have it (less than it, the final panel still to run).
    ASSERT_NO_FATAL_FAILURE(StartServer(static_cast<long>(Time::unscaledTime - rolled)));
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_GT(handedBack, 0);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
    giostra::test::ReadOnlySqlite db(DatabasePath());
    const auto rows = db.Query("SELECT verdict, flagged, verified_points FROM plays WHERE id = ?", {playId});
    ASSERT_EQ(rows.size(), 1u) << db.Error();
    ASSERT_TRUE(rows[0][0] && rows[0][1]);
    EXPECT_EQ(*rows[0][0], "plausible") << "the play's " << handedBack << " points after "
                                        << Time::unscaledTime - rolled << " s";
    EXPECT_EQ(*rows[0][1], "0");
    EXPECT_FALSE(rows[0][2]) << "a plausible play has no checked points of its own";
}

TEST_F(CanKnockdownFromTheHub, ATrialShowsTheNeutralImagesSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game05::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->btnProva->gameObject()->activeInHierarchy());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    ASSERT_TRUE(giostra::test::RunFramesUntil([] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == scene05::kSceneName;
    })) << "the can knockdown did not load";

    Game05Play g = Attach();
    auto* sponsor = g.scene->FindObjectOfType<ImgAdvertising05Script>(true);
    ASSERT_TRUE(ObjectStorageScript::logo && ObjectStorageScript::advetising01 &&
                ObjectStorageScript::advetising02);
    EXPECT_EQ(sponsor->imgAdvertising->sprite->path,
              "assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png");
    EXPECT_TRUE(sponsor->matBarattoli->mainTexture == ObjectStorageScript::advetising01->texture);
    EXPECT_EQ(sponsor->imgLogoX5->sprite, ObjectStorageScript::advetising02);

    // Counted before the play: the game may already be back in the hub, its games list asked for,
    // when the bot's last throw returns.
    const int gamesCalls = hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!");
    ThrowEveryBall(g);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(giostra::test::RunFramesUntil([&] {
        return hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!") > gamesCalls &&
               nav.pnlGiochi->activeInHierarchy() && GameCard(Game05::id);
    })) << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva);
    giostra::test::RunFramesUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
