// Lane runner plays from the hub against a real giostra-server: a scored play (the roll names
// game 1) driven by a bot that steers toward the good items, resulted with exactly the total the
// game handed back; and a trial play from the games list, which sends nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "host/ObjectStorageScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g01/Game01TestSupport.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

using namespace std::chrono_literals;

class LaneRunnerFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        // The lane runner's totals are not capped at 50000: the server's default for game 1 accepts
        // the highest total its rules can give (games/g01/Game01.h).
        rollSequence = std::to_string(Game01::id);
        HubPlay::SetUp();
    }
    /// 73500 points of items at 100 % and at most 3724 extra points.
    static constexpr int kHighestTotal01 = 73500 + 3724;

    /// Steers the bot until the run's distance is covered; the points it saw on the display.
    static std::string PlayToTheEnd(Game01Play& g) {
        for (double t = 0; !g.gm->isGameOver && t < 90; t += 2 * kFrame01) g.BotStep();
        return AutomationDriver::Execute("text Canvas/txtPoints");
    }
};

TEST_F(LaneRunnerFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game01::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), kGame01SceneName);

    Game01Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_NE(g.gm, nullptr);
    const std::string shown = PlayToTheEnd(g);
    ASSERT_TRUE(g.gm->isGameOver) << "the run never reached its distance";
    EXPECT_EQ(shown, giostra::FormatNumber(g.gm->totalPoints));
    // The panel takes the points as it shows (items still met while the world slows count).
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    const int points = g.gm->totalPoints;
    EXPECT_GT(points, 5000) << "the bot struck hardly anything";
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GT(extra, 0);

    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, points + extra);
    EXPECT_LE(handedBack, kHighestTotal01);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine API completata!"), 1);
}

TEST_F(LaneRunnerFromTheHub, ATrialPlayRunsToItsEndSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game01::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->btnProva->gameObject()->activeInHierarchy());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->name() == kGame01SceneName; }, 20))
        << "the lane runner did not load";

    Game01Play g;
    g.Attach(*SceneManager::GetActiveScene());
    // The trial's neutral sponsor images: the billboard shows the store's neutral logo.
    EXPECT_EQ(g.scene->FindPath("drone/cartellone/imgAdvertising")->GetComponent<SpriteRenderer>()->sprite,
              ObjectStorageScript::logo);
    PlayToTheEnd(g);
    ASSERT_TRUE(g.gm->isGameOver);
    ASSERT_TRUE(RunUntil(HubLoaded, 20)) << "the trial did not hand back to the hub";
    RunSeconds(3);
    EXPECT_FALSE(ObjectStorageScript::isProva);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
