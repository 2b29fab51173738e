// Plays of the ring game from the hub against a real giostra-server: a scored play (the roll
// names game 9; the bot taps the screen's halves steering by the ring and the target to the tenth
// pass) whose stored result is exactly the total the game handed back, and a trial play that
// shows the neutral images, sends nothing and reopens the games list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/scene/MeshRenderer.h"
#include "games/g09/Sponsor09Script.h"
#include "gameframe/PnlExitGameScript.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g09/Game09TestSupport.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/host/ClientTestSupport.h"

using giostra::test::RunFramesUntil;
using namespace std::chrono_literals;

namespace {

class RingGameFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        // Set before the base SetUp, so whatever that prepares already finds the roll naming this
        // game.
        rollSequence = std::to_string(kGame09Id);
        HubPlay::SetUp();
    }
};

TEST_F(RingGameFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(kGame09Id));
    // Kept now, because the stored result is looked up by this id once the ring scene is gone.
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);

    Game09Play g;
    // Attach and not Load: the hub has already loaded the scene, and a second load would replace
    // the play that was launched.
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_NE(g.gm, nullptr);
    ASSERT_TRUE(g.ReachPlay());
    // The 150 is a budget counted by the bot as 12 frames per step, not measured time: waits for
    // the ring to fall back are not added to it.
    ASSERT_TRUE(g.PlayPasses(10, 150)) << "the bot made " << g.gm->counterBasket << " passes";
    EXPECT_TRUE(g.gm->IsGameOverStarted());
    auto* panel = g.gm->pnlPunteggioFinale09;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 10));
    const int points = g.gm->totalPoints;
    // Points and remaining extra are read at the same moment, with no frame run in between, so
    // their sum is the play's full total even if the panel later moves one into the other.
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GE(points, 1000) << "ten passes";
    // The bound takes the seconds played, so the time left is subtracted from 60: with 15 s left
    // it is HighestTotal(45), which is 8500.
    EXPECT_LE(points + extra, ring09::HighestTotal(60 - g.timer->timeToStart));

    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, points + extra);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(RingGameFromTheHub, ATrialShowsTheNeutralImagesSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(kGame09Id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    // The load takes some frames, and there may be no active scene meanwhile, hence the null
    // check.
    ASSERT_TRUE(RunFramesUntil([] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == kGame09SceneName;
    })) << "the ring scene did not load";
    EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"), "assets/assetbundles/anello/no_sponsor.png");
    Game09Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(g.ReachPlay());
    // The bubble looked up next exists only after the timer has made its first one.
    ASSERT_TRUE(RunUntil([&] { return g.gm->NumberOfTimesGenerated() == 1; }, 5));
    auto* bubble = g.scene->FindObjectOfType<Sponsor09Script>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->imgSponsor->sprite->path, "assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png");
    ASSERT_TRUE(ObjectStorageScript::advetising02);
    // First the ring must wear the texture held in advetising02, then the path below tells which
    // image that is.
    EXPECT_TRUE(g.ring->GetComponentInChildren<MeshRenderer>()->sharedMaterial->mainTexture ==
                ObjectStorageScript::advetising02->texture);
    EXPECT_EQ(ObjectStorageScript::advetising02->path,
              "assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg");

    // A few taps, then the player leaves through the exit panel.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(AutomationDriver::Execute(i % 2 ? "tap09 left" : "tap09 right"), "ok");
    ASSERT_EQ(hubplay::Tap("BtnExitGame"), "ok");
    auto* exit = g.scene->FindObjectOfType<PnlExitGameScript>(true);
    // The button is tapped only once it accepts input; an earlier tap could be lost while the
    // panel opens.
    ASSERT_TRUE(RunFramesUntil([&] { return exit->btnEsci->IsInteractable(); })) << "the exit panel did not open";
    ASSERT_EQ(hubplay::Tap("btnEsci"), "ok");
    CanvasManagerHomeScript* nav = nullptr;
    ASSERT_TRUE(RunFramesUntil(
        [&] {
            Scene* s = SceneManager::GetActiveScene();
            // Fetched anew on each try and only while Home is the active scene, so no pointer from
            // an earlier scene is used.
            nav = s && s->name() == "Home" ? CanvasManagerHomeScript::instance : nullptr;
            return nav && nav->pnlGiochi->activeInHierarchy() && GameCard(kGame09Id);
        },
        30s))
        << "the games list did not reopen";
    EXPECT_FALSE(ObjectStorageScript::isProva);
    // The condition is never true, so this simply runs a full second, giving a late result call
    // time to reach the log before it is counted.
    RunFramesUntil([] { return false; }, 1s);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
