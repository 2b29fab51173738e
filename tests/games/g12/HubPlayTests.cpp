// Fruit-picking plays from the hub against a real giostra-server: a scored play (the roll names
// game 12, the bot closes the tutorial and taps the fruits to the twentieth, the server stores
// exactly the total the game handed back) and a trial play from the games list, which the server
// never hears of.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g12/Game12TestSupport.h"
#include "tests/host/ClientTestSupport.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/support/ReadOnlySqlite.h"

namespace {

using namespace std::chrono_literals;
using giostra::test::RunFramesUntil;

// A missing active scene counts as no match, so this can be polled while scenes change.
bool ActiveSceneIs(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
}

class FruitPickingFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so the sequence is already in place for whatever that
        // set-up prepares. It holds just this game's id, which makes the roll predictable.
        rollSequence = std::to_string(kGame12Id);
        HubPlay::SetUp();
    }
};

TEST_F(FruitPickingFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(kGame12Id));
    // Kept in a local, because the stored result is looked up by this id after the game has gone
    // back to the hub.
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);

    Game12Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_NE(g.gm, nullptr);
    ASSERT_TRUE(g.StartPlay()) << "the countdown did not hand over to the play";
    ASSERT_TRUE(g.PickEveryFruit()) << "the twentieth fruit never came";
    EXPECT_EQ(g.gm->itemsRemaings, 0);
    const int playPoints = g.gm->totalPoints;
    EXPECT_EQ(playPoints, 20 * kFruitPoints12) << "the bot taps fruits only";
    PnlPunteggioFinale12Script* panel = g.gm->pnlPunteggioFinale12;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 5)) << "no final panel";
    // The points and the extra are both read before the return to the hub, while the pointers in g
    // still lead to objects of the loaded scene.
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GT(extra, 0);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    // The expected total repeats the cap: with 30000 play points and 21300 extra, the sum of 51300
    // would be handed back as 50000.
    EXPECT_EQ(handedBack, std::min(playPoints + extra, kMaximumScoreAllowed12));
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(FruitPickingFromTheHub, ATrialPlaysToItsEndSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(kGame12Id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->btnProva->gameObject()->activeInHierarchy());
    // A trial starts from the card's own button. It carries no play id, hence the 0 checked below.
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    ASSERT_TRUE(RunFramesUntil([] { return ActiveSceneIs(kGame12SceneName); })) << "the scene did not load";

    Game12Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(g.StartPlay());
    ASSERT_TRUE(g.PickEveryFruit());
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    CanvasManagerHomeScript& nav = *Nav();
    // Waits for the card as well as the panel, so an active but still empty list does not pass.
    ASSERT_TRUE(RunFramesUntil([&] { return nav.pnlGiochi->activeInHierarchy() && GameCard(kGame12Id); }))
        << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva);
    EXPECT_FALSE(nav.pnlFineGioco->activeSelf());
    // The condition is never true, so this simply runs frames for a full second and gives a late
    // result call time to reach the log.
    RunFramesUntil([] { return false; }, 1s);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
    giostra::test::ReadOnlySqlite db(DatabasePath());
    // A query that yields no value becomes -1, which cannot be mistaken for a true count of 0.
    EXPECT_EQ(db.Int("SELECT COUNT(*) FROM plays WHERE status = 'done'", {}).value_or(-1), 0);
}

}  // namespace
