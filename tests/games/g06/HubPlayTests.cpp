// Coin drop plays from the hub against a real giostra-server: a scored play (the roll names game
// 4) whose three balls the bot drops, resulted with exactly the total the game handed back, and
// a trial from the games list that sends no result and reopens the list.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneManager.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g06/Game06TestSupport.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

class CoinDropFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game06::id);
        HubPlay::SetUp();
    }
    /// Drops the three balls at these places and waits for the final panel; the play's total and
    /// extra points as the final panel starts.
    void PlayThreeBalls(Game06Play& g, std::array<float, 3> xs, int& total, int& extra) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(RunUntil([&] { return g.WaitingBall() && !g.gm->isPnlActive; }, 5));
            ASSERT_TRUE(g.DropAndCount(xs[i])) << "ball " << i;
            if (i < 2) { ASSERT_TRUE(g.NextBall()); }
        }
        ASSERT_TRUE(RunUntil([&] { return g.FinalPanelShown(); }, 5));
        total = g.gm->totalPoints;
        extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    }
};

TEST_F(CoinDropFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game06::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    EXPECT_FALSE(ObjectStorageScript::isProva);

    Game06Play g;
    g.Attach(*SceneManager::GetActiveScene());
    int total = 0, extra = 0;
    ASSERT_NO_FATAL_FAILURE(PlayThreeBalls(g, {-1.1f, 0.3f, 1.3f}, total, extra));
    EXPECT_GT(extra, 0);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, PlayScore06::Stored(total, extra));
    EXPECT_GT(handedBack, 0);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(CoinDropFromTheHub, ATrialPlaysTheBoardUnscoredAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game06::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonProva->gameObject()->activeInHierarchy());
    // The cards share one name: the driver's path finds the first; the card's own button is pressed.
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    const char* sceneName = FindGame(Game06::id)->sceneName;
    ASSERT_TRUE(RunUntil([&] { return SceneManager::GetActiveScene()->name() == sceneName; }, 10));
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);

    Game06Play g;
    g.Attach(*SceneManager::GetActiveScene());
    // The trial's neutral logo from the bundle is on the board's display.
    EXPECT_NE(AutomationDriver::Execute("image Canvas/imgAdvertising").find("no_sponsor"), std::string::npos);
    int total = 0, extra = 0;
    // Counted before the play: the game may already be back in the hub, its games list asked for,
    // when the bot's last ball returns.
    const int gamesCalls = hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!");
    ASSERT_NO_FATAL_FAILURE(PlayThreeBalls(g, {0.0f, -0.6f, 0.6f}, total, extra));
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunUntil(
        [&] {
            return hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!") > gamesCalls &&
                   nav.pnlGiochi->activeInHierarchy() && GameCard(Game06::id);
        },
        20))
        << "the games list did not reopen";
    RunSeconds(1);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
