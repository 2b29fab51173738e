// Archery from the hub against a real giostra-server: a scored play whose four shots' summaries
// lead to the hub and a setResult of exactly the game's points, and a trial play that sends
// nothing and reopens the games list.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/games/g02/Game02TestSupport.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

/// The bot's drags: the trial into the middle target, then three at the farthest one.
constexpr const char* kTrialDrag = "-300 240";
constexpr const char* kScoredDrag = "-360 280";

bool InTheArchery() {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == FindGame(Game02::id)->sceneName;
}

/// Plays the four shots through their summaries; the number of summaries seen.
int PlayFourShots(Game02Play& g, int& scoredPoints) {
    int summaries = 0;
    auto summary = [&] {
        if (RunUntil([&] { return g.Active(g.cm->pnlProssimoTiro); }, 5)) ++summaries;
    };
    if (!g.StartTrial() || g.Shoot(kTrialDrag) < 0) return summaries;
    summary();
    scoredPoints = 0;
    for (int shot = 0; shot < 3; ++shot) {
        if (!g.NextShot()) return summaries;
        const int points = g.Shoot(kScoredDrag);
        if (points < 0) return summaries;
        scoredPoints += points;
        summary();
    }
    return summaries;
}

class ArcheryFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game02::id);
        HubPlay::SetUp();
    }
};

TEST_F(ArcheryFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game02::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    ASSERT_TRUE(InTheArchery());

    Game02Play g;
    g.Attach(*SceneManager::GetActiveScene());
    int scored = -1;
    EXPECT_EQ(PlayFourShots(g, scored), 4) << "every shot shows its summary";
    EXPECT_GT(scored, 0) << "the bot's shots hit the targets";
    // The last summary: no next-shot button, the total counted, then the hub.
    ASSERT_TRUE(RunUntil([&] { return g.gm->IsGameOverStarted(); }, 10));
    EXPECT_FALSE(g.Active(g.cm->btnProssimoTiro->gameObject()));
    // The total as the last summary leaves it, the moment it is handed back.
    ObjectStorageScript::puntiPartitaAttuale = -1;
    ASSERT_TRUE(RunUntil([] { return ObjectStorageScript::puntiPartitaAttuale >= 0; }, 5));
    const int total = g.gm->totalPoints;
    EXPECT_GT(total, scored) << "the time bonus is added";
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_EQ(handedBack, total);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
}

TEST_F(ArcheryFromTheHub, ATrialPlayShowsTheNeutralImagesSendsNothingAndTheGamesListReopens) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    ContentPnlGiochiScript* card = GameCard(Game02::id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->buttonProva->IsInteractable());
    card->buttonProva->Press();
    EXPECT_TRUE(ObjectStorageScript::isProva);
    ASSERT_TRUE(RunUntil(InTheArchery, 20)) << "the archery scene did not load";

    Game02Play g;
    g.Attach(*SceneManager::GetActiveScene());
    RunFrames(2);
    // The billboard shows the trial's neutral images.
    auto* logo = g.scene->FindPath("droneControllerBig02Root/droneControllerBig02/hingeJointCartellone/imgAdvertising");
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(ObjectStorageScript::logo);
    EXPECT_EQ(logo->GetComponent<SpriteRenderer>()->sprite->path, ObjectStorageScript::logo->path);
    int scored = -1;
    EXPECT_EQ(PlayFourShots(g, scored), 4);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    CanvasManagerHomeScript& nav = *Nav();
    ASSERT_TRUE(RunUntil([&] { return nav.pnlGiochi->activeInHierarchy() && GameCard(Game02::id); }, 20))
        << "the games list did not reopen";
    RunSeconds(1);
    EXPECT_EQ(hubplay::CountLog("Chiamata GameSetResultApiCoroutine"), 0) << "a trial sends no result";
}

}  // namespace
