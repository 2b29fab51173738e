// A scored bubble game play from the hub against a real giostra-server: the roll names game 7, the
// bot taps positive bubbles to the 30th, and the result the server stores is exactly the total
// the game handed back; and a trial play from the games list, which stores nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g07/Game07TestSupport.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

class BubblesFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game07::id);
        HubPlay::SetUp();
    }
};

TEST_F(BubblesFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game07::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), kGame07SceneName);

    Game07Play g;
    g.Attach(*SceneManager::GetActiveScene());
    const int tapped = g.TapToTheEnd();
    EXPECT_EQ(g.gm->counterWaste, 30);
    EXPECT_EQ(g.gm->totalPoints, tapped);
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 5));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, std::min(tapped + extra, 50000));
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(BubblesFromTheHub, ATrialPlayShowsTheNeutralImagesPlaysToItsEndAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game07::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->btnProva->gameObject()->activeInHierarchy());
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 0);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->name() == kGame07SceneName; }, 20))
        << "the bubble game's scene did not load";
    // The trial's neutral images: the logo on the display, the product image in product bubbles.
    ASSERT_TRUE(ObjectStorageScript::logo && ObjectStorageScript::advetising01);
    EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"), ObjectStorageScript::logo->path);

    Game07Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(RunUntil([&] { return !g.spawner->SponsorBubbles().empty(); }, 8));
    EXPECT_EQ(g.spawner->SponsorBubbles().front()->imgSponsor->GetComponent<SpriteRenderer>()->sprite,
              ObjectStorageScript::advetising01);
    // Counted before the play: the game may already be back in the hub, its games list asked for,
    // when the bot's last tap returns.
    const int answered = hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!");
    g.TapToTheEnd();
    EXPECT_EQ(g.gm->counterWaste, 30);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    ASSERT_TRUE(RunUntil([&] {
        return hubplay::CountLog("Chiamata GameGamesApiCoroutine API completata!") > answered && GameCard(Game07::id);
    }, 20)) << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva);
    RunSeconds(1);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
