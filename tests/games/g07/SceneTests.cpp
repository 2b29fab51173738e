// The bubble game's scene on the headless clock: what a tap on each kind of bubble shows and
// stores, the classes the spawner hands out, bubbles leaving at the top, the help at 40 seconds
// left, the end of the play.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "games/g07/TouchController07Script.h"
#include "games/g07/TxtPunteggioOttenuto07Script.h"
#include "tests/games/g07/Game07TestSupport.h"

namespace {

TEST(Game07Scene, TheSceneBuilderWiresEveryReferenceOfTheGamesOwnComponents) {
    Random::InitState(1);
    Game07Play g;
    g.Load();
    std::vector<std::string> missing;
    auto need = [&](bool set, const char* what) {
        if (!set) missing.push_back(what);
    };
    const SpawnerBubbles07Script& s = *g.spawner;
    need(g.gm->spawnerBubbles07 == g.spawner, "gameManager07.spawnerBubbles07");
    need(g.gm->imgAdvertising07 && g.gm->imgAdvertising07->imgNull, "gameManager07.imgAdvertising07.imgNull");
    need(s.gameManager07 == g.gm, "spawnerBubbles07.gameManager07");
    need(s.poolerTxtPunteggioOttenuto && s.pooleBubblesBursts && s.poolerWastes && s.poolerAnimals, "pool parents");
    need(!s.txtPunteggioOttenutoPrefab.empty() && !s.ps_BubblesBurstsPrefab.empty() && !s.wastesPrefabs.empty() &&
             !s.animalsPrefabs.empty() && s.sponsorPrefabs,
         "templates");
    need(g.gm->canvasManager07->txtCounterWaste && g.gm->canvasManager07->txtCounterAnimal, "counter texts");
    const AudioManager07Script& audio = *g.gm->audioManager07;
    need(!audio.audioG1_01BollaCorretta.empty() && !audio.audioG1_02BollaErrata.empty() &&
             audio.audioG1_04ProdottoBonus && audio.audioG1_03Vittoria,
         "sounds");
    auto* touch = g.scene->FindObjectOfType<TouchController07Script>(true);
    need(touch && touch->gameManager07 == g.gm, "touchController07.gameManager07");
    // Every template's bubble: tagged for the taps, with its body, collider and images.
    for (const std::vector<GameObject*>* pool : {&s.poolerListWastes, &s.poolerListAnimals})
        for (GameObject* o : *pool) {
            auto* bubble = o->GetComponent<BubblePop07Script>();
            need(o->tag == "Obstacle" && bubble && o->GetComponent<Rigidbody>() && o->GetComponent<SphereCollider>() &&
                     bubble->imgBolla && bubble->objectRotation,
                 "a pooled bubble");
            need(!bubble || bubble->isWaste == (pool == &s.poolerListWastes), "a bubble's kind");
            need(!bubble || !bubble->isWaste || bubble->oRingHelp, "a waste bubble's help ring");
        }
    for (const std::vector<GameObject*>* pool : {&s.poolerListTxtPunteggioOttenuto})
        for (GameObject* o : *pool) {
            auto* popup = o->GetComponent<TxtPunteggioOttenuto07Script>();
            need(popup && popup->txtPunteggioOttenuto && popup->canvasGroup, "a popup");
        }
    GameObject* product = g.scene->Instantiate(s.sponsorPrefabs, nullptr);
    auto* pop = product->GetComponent<BubblePop07Script>();
    need(pop && pop->isSponsor && pop->imgSponsor && pop->imgSponsor->GetComponent<SpriteRenderer>() && pop->imgBolla &&
             product->tag == "Obstacle",
         "the product bubble");
    std::string names;
    for (const std::string& name : missing) names += name + "; ";
    EXPECT_TRUE(missing.empty()) << "unset: " << names;
}

TEST(Game07Scene, ThePlayRunsFromTheFirstFrameAndTheClockStartsTwoAndAHalfSecondsLater) {
    Random::InitState(1);
    Game07Play g;
    g.Load();
    RunFrames(1);
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_EQ(g.Text("Canvas/pnlCounterWaste/txtCounterWaste"), "0 / 30");
    EXPECT_EQ(g.Text("Canvas/pnlCounterAnimal/txtCounterAnimal"), "0");
    const double start = Time::time;
    ASSERT_TRUE(RunUntil([&] { return g.timer->timeToStart < 60; }, 5));
    // The clock's first step is the frame after its release.
    EXPECT_NEAR(Time::time - start, 2.5 + kFrame, kFrame + 1e-6);
    // The first waste bubble came after 0.5 s, the first animal after 1 s.
    EXPECT_FALSE(Game07Play::Live(g.spawner->poolerListWastes).empty());
    EXPECT_FALSE(Game07Play::Live(g.spawner->poolerListAnimals).empty());
}

}  // namespace

namespace {

// Counts how often its object is switched on (a sound source plays on every activation).
struct EnableCounter : Component {
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

int Playing(const std::vector<AudioSource*>& sources) {
    int playing = 0;
    for (const AudioSource* source : sources) playing += source->gameObject()->activeSelf();
    return playing;
}

std::vector<GameObject*> LiveObjects(const std::vector<GameObject*>& pool) {
    std::vector<GameObject*> live;
    for (GameObject* o : pool)
        if (o->activeSelf()) live.push_back(o);
    return live;
}

TxtPunteggioOttenuto07Script* LatestPopup(Game07Play& g) {
    TxtPunteggioOttenuto07Script* shown = nullptr;
    for (GameObject* o : g.spawner->poolerListTxtPunteggioOttenuto)
        if (o->activeInHierarchy()) shown = o->GetComponent<TxtPunteggioOttenuto07Script>();
    return shown;
}

TEST(Game07Scene, AnAnimalBurstAtTenPointsLeavesZeroAndShowsARedMinusTwenty) {
    Random::InitState(2);
    Game07Play g;
    g.Load();
    RunFrames(1);
    g.gm->AddToTotalPoints(10);
    g.spawner->CancelCall("SpawnBubbleAnimals");
    // An animal of the nearest depth class (−20), alone in its pool.
    RunSeconds(0.6);
    g.spawner->zPositionsAnimals = {0.2f};
    g.spawner->SpawnBubbleAnimals();
    const std::optional<int> points = g.Tap("animal");
    ASSERT_TRUE(points);
    EXPECT_EQ(*points, -20);
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.gm->canvasManager07->txtPoints->text(), "0");
    EXPECT_EQ(g.gm->counterAnimal, 1);
    EXPECT_EQ(g.Text("Canvas/pnlCounterAnimal/txtCounterAnimal"), "1");
    EXPECT_EQ(g.Text("Canvas/pnlCounterWaste/txtCounterWaste"), "0 / 30");
    TxtPunteggioOttenuto07Script* popup = LatestPopup(g);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtPunteggioOttenuto->text(), "-20");
    EXPECT_EQ(popup->txtPunteggioOttenuto->color, Color(1, 0, 0, 1));
    // The bad bubble's sound, not the good one's.
    EXPECT_EQ(Playing(g.gm->audioManager07->audioG1_02BollaErrata), 1);
    EXPECT_EQ(Playing(g.gm->audioManager07->audioG1_01BollaCorretta), 0);
    // The burst effect plays where the bubble was and goes back to its pool 1 s later.
    const auto bursts = LiveObjects(g.spawner->poolerListBubblesBursts);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(glm::length(bursts.front()->transform().position() - popup->transform().position()), 0.1f);
    RunSeconds(1.0 - 2 * kFrame);
    EXPECT_TRUE(bursts.front()->activeSelf());
    RunFrames(2);
    EXPECT_FALSE(bursts.front()->activeSelf());
    // The popup is gone 1.2 s after it showed.
    RunSeconds(0.2 - 2 * kFrame);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    RunFrames(3);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST(Game07Scene, AProductBubbleScoresAThousandCountsAsPositiveAndFliesItsImageOutToTheEnd) {
    Random::InitState(3);
    Game07Play g;
    g.Load();
    ASSERT_TRUE(RunUntil([&] { return !g.spawner->SponsorBubbles().empty(); }, 7));
    BubblePop07Script* product = g.spawner->SponsorBubbles().front().Get();
    ASSERT_NE(product, nullptr);
    GameObject* image = product->imgSponsor;
    EXPECT_EQ(image->GetComponent<SpriteRenderer>()->sprite->name, "Sprites/Games/Frame/ImmagineNeutra");
    const std::optional<int> points = g.Tap("sponsor");
    ASSERT_TRUE(points);
    const double burst = Time::time - kFrame;  // the tap's finger went down a frame ago
    EXPECT_EQ(*points, 1000);
    EXPECT_EQ(g.gm->totalPoints, 1000);
    EXPECT_EQ(g.gm->canvasManager07->txtPoints->text(), "1.000");
    EXPECT_EQ(g.gm->canvasManager07->txtCounterWaste->text(), "1 / 30");
    // A product's popup is red, as every bubble's but the waste's; its sound is the bonus.
    TxtPunteggioOttenuto07Script* popup = LatestPopup(g);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtPunteggioOttenuto->text(), "+1000");
    EXPECT_EQ(popup->txtPunteggioOttenuto->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(g.gm->audioManager07->audioG1_04ProdottoBonus->gameObject()->activeSelf());
    EXPECT_EQ(Playing(g.gm->audioManager07->audioG1_01BollaCorretta), 0);
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_FALSE(product->imgBolla->activeSelf());
    EXPECT_FALSE(product->GetComponent<SphereCollider>()->IsEnabled());
    // The burst bubble rises on unseen; reaching the top must not cut the fly-out short.
    product->rb->SetPosition(Vector3(product->transform().position().x, kTopY07 - 0.05f, -0.3f));

    auto runTo = [&](double afterBurst) { RunSeconds(burst + afterBurst - Time::time); };
    runTo(ProductFlyOut07::kMove + kFrame);
    EXPECT_LT(glm::length(image->transform().position() - Vector3(0, 0, -1)), 1e-4f);
    runTo(ProductFlyOut07::kMove + ProductFlyOut07::kHold + ProductFlyOut07::kGrow + kFrame);
    EXPECT_NEAR(image->transform().localScale.x, ProductFlyOut07::kTo, 0.04f);
    EXPECT_TRUE(product->gameObject()->activeSelf());
    runTo(ProductFlyOut07::Shown() - 2 * kFrame);
    EXPECT_GT(image->transform().localScale.x, 0);
    runTo(ProductFlyOut07::Shown() + kFrame);
    EXPECT_EQ(image->transform().localScale.x, 0);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_TRUE(product->gameObject()->activeSelf());
    runTo(ProductFlyOut07::Total() + 2 * kFrame);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(product->gameObject()->activeSelf());
    EXPECT_EQ(g.gm->counterWaste, 1);
}

TEST(Game07Scene, TheSpawnerGivesEachWasteBubbleItsClassAndOnlyTheLargeOneFrom38000Points) {
    Random::InitState(4);
    Game07Play g;
    g.Load();
    RunFrames(1);
    g.spawner->GameOver();  // only the bubbles this test spawns
    auto spawned = [&] {
        g.spawner->SpawnBubbleWastes();
        return Game07Play::Live(g.spawner->poolerListWastes).back();
    };
    // With the large and middle classes used up, a draw below 1 is a small 500-point bubble.
    g.spawner->counterPos2 = BubbleTables07::kMaxPos2;
    g.spawner->counterPos1 = BubbleTables07::kMaxPos1;
    g.spawner->counterPos0 = BubbleTables07::kMaxPos0 - 1;
    BubblePop07Script* small = spawned();
    EXPECT_EQ(small->points, 500);
    EXPECT_FLOAT_EQ(small->transform().position().z, -0.25f);
    EXPECT_FLOAT_EQ(small->transform().localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(small->transform().position().y, -5.0f);
    EXPECT_EQ(g.spawner->counterPos0, BubbleTables07::kMaxPos0);
    // After 20 of them the same draw gives the large 50-point bubble.
    BubblePop07Script* large = spawned();
    EXPECT_EQ(large->points, 50);
    EXPECT_FLOAT_EQ(large->transform().position().z, 0.15f);
    EXPECT_FLOAT_EQ(large->transform().localScale.x, 1.0f);

    // From 38000 points on, whatever the draws.
    g.spawner->counterPos2 = g.spawner->counterPos1 = g.spawner->counterPos0 = 0;
    g.gm->AddToTotalPoints(38000);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(spawned()->points, 50) << i;
    EXPECT_EQ(g.spawner->counterPos2 + g.spawner->counterPos1 + g.spawner->counterPos0, 0);
}

TEST(Game07Scene, ABubbleThatRisesToTheTopUnburstGoesBackToItsPoolAndChangesNoCounter) {
    Random::InitState(5);
    Game07Play g;
    g.Load();
    RunFrames(1);
    g.spawner->GameOver();
    g.spawner->SpawnBubbleWastes();
    g.spawner->SpawnBubbleAnimals();
    std::vector<BubblePop07Script*> rising = Game07Play::Live(g.spawner->poolerListWastes);
    const auto animals = Game07Play::Live(g.spawner->poolerListAnimals);
    rising.insert(rising.end(), animals.begin(), animals.end());
    ASSERT_EQ(rising.size(), 2u);
    const size_t wastePool = g.spawner->poolerListWastes.size();
    for (BubblePop07Script* bubble : rising) {
        float highest = -10;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (bubble->gameObject()->activeSelf()) highest = bubble->transform().position().y;
                return !bubble->gameObject()->activeSelf();
            },
            20));
        // It left on the frame it reached the top.
        EXPECT_LT(highest, kTopY07);
        EXPECT_GT(highest, kTopY07 - 0.2f);
    }
    EXPECT_EQ(g.gm->counterWaste, 0);
    EXPECT_EQ(g.gm->counterAnimal, 0);
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.gm->canvasManager07->txtCounterWaste->text(), "0 / 30");
    // Back in its pool: the next waste bubble is that object again, and the pool did not grow.
    g.spawner->SpawnBubbleWastes();
    EXPECT_EQ(Game07Play::Live(g.spawner->poolerListWastes).front(), rising.front());
    EXPECT_EQ(g.spawner->poolerListWastes.size(), wastePool);
}

TEST(Game07Scene, ATapOnTheExitButtonOpensItsPanelAndDoesNotBurstTheBubbleBehind) {
    Random::InitState(6);
    Game07Play g;
    g.Load();
    RunFrames(1);
    g.spawner->GameOver();
    g.spawner->SpawnBubbleWastes();
    BubblePop07Script* bubble = Game07Play::Live(g.spawner->poolerListWastes).front();
    auto* body = bubble->GetComponent<Rigidbody>();
    body->isKinematic = true;  // it stays behind the button
    const Camera* camera = Camera::main();
    const float depth = bubble->transform().position().z - camera->transform().position().z;
    // The exit button's centre: (430, 850) reference units from the canvas centre.
    const Vector2 button(Screen::width / 2.0f + 430, Screen::height / 2.0f + 850);
    RunFrames(1);
    bubble->rb->SetPosition(camera->ScreenToWorldPoint(Vector3(button, depth)));
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(button), hit));
    ASSERT_EQ(hit.collider->gameObject(), bubble->gameObject());
    EXPECT_EQ(AutomationDriver::Execute("tap BtnExitGame"), "ok");
    RunSeconds(0.3);
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(g.gm->counterWaste, 0);
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(AutomationDriver::Execute("active pnlAnimation"), "true");
}

TEST(Game07Scene, FortySecondsLeftRingTheWasteBubblesOfThePoolOnceAndTheSpawnsComeFaster) {
    Random::InitState(8);
    Game07Play g;
    g.Load();
    RunFrames(1);
    EXPECT_GE(g.spawner->WastesRate(), 0.8f);
    EXPECT_LE(g.spawner->WastesRate(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return g.timer->timeToStart <= 40.5f; }, 30));
    for (GameObject* o : g.spawner->poolerListWastes)
        EXPECT_FALSE(o->GetComponent<BubblePop07Script>()->oRingHelp->activeSelf());
    const size_t ringed = g.spawner->poolerListWastes.size();
    ASSERT_TRUE(RunUntil([&] { return g.timer->isOnlyOne; }, 1));
    EXPECT_LE(g.timer->timeToStart, 40.0f);
    EXPECT_GT(g.timer->timeToStart, 40.0f - 2 * kFrame);
    for (GameObject* o : g.spawner->poolerListWastes) {
        auto* bubble = o->GetComponent<BubblePop07Script>();
        EXPECT_TRUE(bubble->isActive);
        EXPECT_TRUE(bubble->oRingHelp->activeSelf());
    }
    EXPECT_GE(g.spawner->AnimalsRate(), 1.0f);
    EXPECT_LE(g.spawner->AnimalsRate(), 1.2f);
    EXPECT_GE(g.spawner->WastesRate(), 0.4f);
    EXPECT_LE(g.spawner->WastesRate(), 0.6f);
    // The running calls took the faster intervals: more than ten waste bubbles in the next 6 s.
    const int counted = g.spawner->counterPos2 + g.spawner->counterPos1 + g.spawner->counterPos0;
    RunSeconds(6);
    EXPECT_GE(g.spawner->counterPos2 + g.spawner->counterPos1 + g.spawner->counterPos0 - counted, 10);
    // Given once: the ringed bubbles keep their rings; bubbles the pool made later have none.
    for (size_t i = 0; i < g.spawner->poolerListWastes.size(); ++i)
        EXPECT_EQ(g.spawner->poolerListWastes[i]->GetComponent<BubblePop07Script>()->isActive, i < ringed) << i;
}

TEST(Game07Scene, ThirtyWasteBubblesOfFiftyWithFortySecondsLeftScore1500And16000ExtraAndStore17500) {
    Random::InitState(9);
    Game07Play g;
    g.Load();
    RunFrames(1);
    g.OnlyLargeWastes();
    g.spawner->numSpawnerSponsor = kMaxSponsorBubbles07;  // no product bubbles in this play
    // Thirty bubbles in 20 s are more than the spawn call makes: the spawner hands out more.
    for (int i = 0; i < 29; ++i) {
        g.spawner->SpawnBubbleWastes();
        ASSERT_EQ(g.Tap("waste", 15), std::optional<int>(50)) << i;
        RunSeconds(0.3);
    }
    ASSERT_GT(g.timer->timeToStart, 40.5f) << "too slow for the case";
    // The 30th bubble 0.5 s before the clock stops (the game-over sequence stops it then).
    ASSERT_TRUE(RunUntil([&] { return g.timer->timeToStart <= 40.5f + kFrame; }, 30));
    ASSERT_EQ(AutomationDriver::Execute("tap07 waste"), "ok 50");
    // Waste bubbles' popups are green, their sound the good bubble's.
    EXPECT_GE(Playing(g.gm->audioManager07->audioG1_01BollaCorretta), 1);
    for (GameObject* o : LiveObjects(g.spawner->poolerListTxtPunteggioOttenuto)) {
        const Text* text = o->GetComponent<TxtPunteggioOttenuto07Script>()->txtPunteggioOttenuto;
        EXPECT_EQ(text->text(), "+50");
        EXPECT_EQ(text->color, Color(0, 1, 0, 1));
    }
    EXPECT_EQ(g.gm->totalPoints, 1500);
    EXPECT_EQ(g.gm->canvasManager07->txtPoints->text(), "1.500");
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 5));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_NEAR(extra, 16000, 400 * kFrame + 1);
    EXPECT_EQ(extra, ExtraPoints07(g.timer->timeToStart));
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 1500 + extra);
    EXPECT_NEAR(ObjectStorageScript::puntiPartitaAttuale, 17500, 400 * kFrame + 1);
}

TEST(Game07Scene, TheLastPositiveBubbleEndsThePlayOnceAndBubblesBurstWhileItEndsScoreNothing) {
    Random::InitState(10);
    Game07Play g;
    g.Load();
    RunFrames(1);
    auto* victory = g.gm->audioManager07->audioG1_03Vittoria->gameObject()->AddComponent<EnableCounter>();
    auto* confetti = g.gm->canvasManager07->pnlConfetti->AddComponent<EnableCounter>();
    auto* panelShown = g.panel->pnlPunteggioFinale->AddComponent<EnableCounter>();
    for (int i = 0; i < 29; ++i) ASSERT_TRUE(g.Tap("waste", 15)) << i;
    ASSERT_FALSE(g.gm->IsGameOverStarted());
    // A product bubble on its way up when the play ends (one of the three a play may have).
    g.spawner->numSpawnerSponsor = kMaxSponsorBubbles07 - 1;
    g.spawner->SpawnBubbleSponsors();
    BubblePop07Script* product = g.spawner->SponsorBubbles().back().Get();
    RunSeconds(1.5);
    ASSERT_TRUE(g.Tap("waste", 15));
    const double end = Time::time - kFrame;
    ASSERT_TRUE(g.gm->IsGameOverStarted());
    const int points = g.gm->totalPoints;
    // Bubbles burst in the sequence's first 0.5 s meet the end again; they are counted, score
    // nothing, and the sequence still runs once.
    int late = 0;
    while (Time::time - end < 0.45 && late < 3)
        if (g.Tap("any", 0.45 - (Time::time - end))) ++late;
    ASSERT_GT(late, 0) << "no bubble to tap while the play ended";
    EXPECT_EQ(g.gm->totalPoints, points);
    EXPECT_GE(g.gm->counterWaste, 30);
    EXPECT_EQ(g.gm->canvasManager07->txtCounterWaste->text(), "30 / 30");

    // Step 2 at 0.5 s: paused, the clock stopped with its log line, the spawn calls cancelled.
    LogSink::Clear();
    RunSeconds(end + 0.5 + kFrame - Time::time);
    EXPECT_EQ(g.gm->state, GameState::pause);
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_TRUE(LogSink::Contains("ExtraPoints-Time: " + std::to_string(static_cast<int>(g.timer->TimeToAddExtraPoints()))));
    EXPECT_FALSE(g.spawner->IsCallPending("SpawnBubbleWastes"));
    EXPECT_FALSE(g.spawner->IsCallPending("SpawnBubbleAnimals"));
    EXPECT_FALSE(g.spawner->IsCallPending("SpawnBubbleSponsors"));
    EXPECT_FALSE(Game07Play::Live(g.spawner->poolerListWastes).empty() &&
                 Game07Play::Live(g.spawner->poolerListAnimals).empty())
        << "nothing on screen to burst at the end";
    // Step 3 at 1 s: every bubble on screen burst without points or popups, the confetti.
    RunSeconds(end + 1.0 + kFrame - Time::time);
    EXPECT_TRUE(Game07Play::Live(g.spawner->poolerListWastes).empty());
    EXPECT_TRUE(Game07Play::Live(g.spawner->poolerListAnimals).empty());
    for (const auto& live : g.spawner->SponsorBubbles())
        if (BubblePop07Script* p = live.Get(); p && p->gameObject()->activeSelf()) {
            EXPECT_TRUE(p->IsFlyingOut()) << "a product bubble left on screen";
        }
    // The product bubble on screen burst too, without points: its image flies out.
    EXPECT_TRUE(product->IsFlyingOut());
    EXPECT_FALSE(product->imgBolla->activeSelf());
    EXPECT_EQ(g.gm->totalPoints, points);
    EXPECT_TRUE(g.gm->canvasManager07->pnlConfetti->activeSelf());
    // The final panel 1.5 s after the confetti.
    EXPECT_FALSE(g.PanelShown());
    RunSeconds(end + 2.5 - 2 * kFrame - Time::time);
    EXPECT_FALSE(g.PanelShown());
    RunFrames(3);
    EXPECT_TRUE(g.PanelShown());
    RunSeconds(3);
    EXPECT_EQ(victory->enabled, 1);
    EXPECT_EQ(confetti->enabled, 1);
    EXPECT_EQ(panelShown->enabled, 1);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
}

TEST(Game07Scene, TheClockRunningOutStopsItButThePlayGoesOnToTheThirtiethBubble) {
    Random::InitState(11);
    Game07Play g;
    g.Load();
    g.timer->time = 3;  // a short clock: it runs out 5.5 s into the play
    ASSERT_TRUE(RunUntil([&] { return g.timer->isGameOver; }, 8));
    EXPECT_TRUE(LogSink::Contains("ExtraPoints-Time: 0"));
    EXPECT_EQ(g.timer->timeToStart, 0);
    EXPECT_EQ(g.gm->canvasManager07->txtTimer->text(), "00:00.00");
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    const int tapped = g.TapToTheEnd();
    EXPECT_EQ(g.gm->counterWaste, 30);
    ASSERT_TRUE(RunUntil(HubLoaded, 20));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, tapped);
}

TEST(Game07Scene, AWasteBubbleRingedByTheHelpBeforeItFirstRoseShowsItsRing) {
    Random::InitState(12);
    Game07Play g;
    g.Load();
    RunFrames(1);
    // The help reaches the pool while its bubbles wait there, never risen yet.
    g.gm->ActiveHelpGame();
    BubblePop07Script* first = g.spawner->poolerListWastes.front()->GetComponent<BubblePop07Script>();
    ASSERT_FALSE(first->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return first->gameObject()->activeSelf(); }, 2));
    RunFrames(2);  // its first frame has passed
    EXPECT_TRUE(first->isActive);
    EXPECT_TRUE(first->oRingHelp->activeInHierarchy());
}

}  // namespace
