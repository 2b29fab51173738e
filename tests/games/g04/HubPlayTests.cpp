// Tilting maze plays from the hub against a real giostra-server: a scored play (the roll names game
// 5) that the bot tilts to the goal, resulted with exactly the total the game handed back, and a
// trial from the games list that sends no result and reopens the list.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g04/Game04TestSupport.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

class MazeFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game04::id);
        HubPlay::SetUp();
    }
    /// Tilts the ball to the goal and waits for the final panel; the play's points and extra
    /// points as the panel starts.
    static void PlayToTheGoal(Game04Play& g, int& points, int& extra) {
        ASSERT_TRUE(g.WaitForBall());
        ASSERT_TRUE(g.SteerToGoal(55)) << "the bot did not reach the goal";
        ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 3));
        points = g.gm->totalPoints;
        extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    }
};

TEST_F(MazeFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game04::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    EXPECT_FALSE(ObjectStorageScript::isProva);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), kGame04SceneName);

    Game04Play g;
    g.Attach(*SceneManager::GetActiveScene());
    int points = 0, extra = 0;
    ASSERT_NO_FATAL_FAILURE(PlayToTheGoal(g, points, extra));
    EXPECT_GE(points, PercentPoints04(kGoalPoints04, ObjectStorageScript::percentPoints));
    EXPECT_GT(extra, 0);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, points + extra);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(MazeFromTheHub, ATrialRollsToTheGoalUnscoredAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game04::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonProva->gameObject()->activeInHierarchy());
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->name() == kGame04SceneName; }, 10))
        << "the maze's scene did not load";
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);

    Game04Play g;
    g.Attach(*SceneManager::GetActiveScene());
    // The trial's neutral logo from the bundle is on the display.
    EXPECT_NE(AutomationDriver::Execute("image Canvas/imgAdvertising").find("no_sponsor"), std::string::npos);
    int points = 0, extra = 0;
    // Counted before the play: the maze may already be back in the hub, its games list asked for,
    // when the bot's last tilt returns.
    const int gamesCalls = hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!");
    ASSERT_NO_FATAL_FAILURE(PlayToTheGoal(g, points, extra));
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunUntil(
        [&] {
            return hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!") > gamesCalls &&
                   nav.pnlGiochi->activeInHierarchy() && GameCard(Game04::id);
        },
        20))
        << "the games list did not reopen";
    RunSeconds(1);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
