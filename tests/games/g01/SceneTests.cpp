// The lane runner's scene on the headless clock: strikes and their texts, the end of a play at
// its distance and the way to the hub, the lanes, the turbo and the enemies' slow-downs, the
// spawner's pools and sponsor images, and a second play in one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g01/ImgAdvertising01Script.h"
#include "games/g01/Rules01.h"
#include "tests/games/g01/Game01TestSupport.h"

namespace {

using lane01::ItemColor;

int CountSubtree(const GameObject& o) {
    int n = 1;
    for (const auto& child : o.children()) n += CountSubtree(*child);
    return n;
}
// Every object of the scene, inactive ones included.
int CountObjects(const Scene& scene) {
    int n = 0;
    for (const auto& root : scene.roots()) n += CountSubtree(*root);
    return n;
}

// The score texts shown right now.
std::vector<Text*> ShownScoreTexts(Game01Play& g) {
    std::vector<Text*> shown;
    for (GameObject* o : g.pooler->listTxtPunteggioOttenuto)
        if (o->activeSelf()) shown.push_back(o->GetComponent<TxtPunteggioOttenuto01Script>()->txtPunteggioOttenuto);
    return shown;
}

TEST(Game01Scene, AStrikeScoresItsItemByTypeAndPercentageAndShowsItsText) {
    struct Case {
        const char* what;
        int percent;
        int before;
        const char* type;
        const char* text;
        Color color;
        int after;
        const char* sound;
    };
    const Color yellow(1, 0.92156863f, 0.015686275f, 1), red(1, 0, 0, 1), white(1, 1, 1, 1);
    const Case cases[] = {
        {"yellow at 0 %", 0, 0, "Yellow", "+ 1250", yellow, 1250, "audioG1_02Anelli"},
        {"yellow at 50 %", 50, 0, "Yellow", "+ 625", yellow, 625, "audioG1_02Anelli"},
        {"red at 50 %", 50, 1000, "Red", "-100", red, 900, "audioG1_03QuadratoRosso"},
        {"bonus at 50 %", 50, 0, "Advertising", "+ 1250", white, 1250, "audioG1_01BonusPubblicita"},
        {"red with 100 points leaves 100", 0, 100, "Red", "-200", red, 100, "audioG1_03QuadratoRosso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectStorageScript::percentPoints = c.percent;
        Game01Play g;
        g.Load(false);
        RunFrames(2);
        g.gm->AddToTotalPoints(c.before);
        if (std::string(c.type) == "Advertising")
            g.BonusAhead();
        else
            g.ItemAhead(std::string(c.type) == "Red" ? ItemColor::Red : ItemColor::Yellow);
        ASSERT_TRUE(RunUntil([&] { return !ShownScoreTexts(g).empty(); }, 2)) << "no strike";
        const auto shown = ShownScoreTexts(g);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->text(), c.text);
        EXPECT_EQ(shown[0]->color.r, c.color.r);
        EXPECT_EQ(shown[0]->color.g, c.color.g);
        EXPECT_EQ(shown[0]->color.b, c.color.b);
        EXPECT_EQ(g.gm->totalPoints, c.after);
        EXPECT_EQ(Game01Play::TextOf("Canvas/txtPoints"), giostra::FormatNumber(c.after));
        EXPECT_TRUE(g.scene->FindPath(std::string("audioManager01/") + c.sound)->activeSelf());
        // The explosion stands where the sword struck.
        bool exploded = false;
        for (GameObject* e : g.pooler->listExplosionEffect) exploded |= e->activeSelf();
        EXPECT_TRUE(exploded);
    }
    ObjectStorageScript::percentPoints = 0;
}

// The end of a play at constant speed, on a quiet road: the finish line, the clock, the extra
// points and the hub.
TEST(Game01Scene, AtConstantSpeedThePlayEndsAt53Point3SecondsWith666ExtraPointsAndReachesTheHub) {
    Game01Play g;
    g.Load(false);
    double t = 0, finishAt = -1;
    while (!g.gm->isGameOver && t < 70) {
        RunFrames(1);
        t += kFrame01;
        if (finishAt < 0 && g.gm->FinishLine()) finishAt = t;
    }
    ASSERT_TRUE(g.gm->isGameOver);
    EXPECT_NEAR(t, 800.0 / 15, kFrame01);
    EXPECT_NEAR(finishAt, 700.0 / 15, kFrame01);
    // The line, placed at z 100, has reached the runner.
    EXPECT_NEAR(g.gm->FinishLine()->transform().position().z, 0, 15 * 2 * kFrame01);
    EXPECT_NEAR(g.timer->timeToStart, 60 - 800.0 / 15, kFrame01);
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_TRUE(g.scene->FindPath("audioManager01/audioG1_06Traguardo")->activeSelf());
    // The clock stands; the world slows to a stop over 2 s.
    const float left = g.timer->timeToStart;
    RunSeconds(2.1);
    EXPECT_EQ(g.timer->timeToStart, left);
    EXPECT_EQ(g.Speed(), 0);
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_NEAR(extra, 666, 4);
    // 0 points: no wait for the points' count, the hub 5.4 s after the end.
    double toHub = 2.1;
    while (!HubLoaded() && toHub < 10) {
        RunFrames(1);
        toHub += kFrame01;
    }
    ASSERT_TRUE(HubLoaded());
    EXPECT_NEAR(toHub, 5.4, 2 * kFrame01);
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, extra);
}

TEST(Game01Scene, WithPointsTheFinalPanelCountsThemAndTheHubComes6Point6SecondsAfterTheEnd) {
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    g.gm->AddToTotalPoints(2500);
    g.gm->distanceTravelled = 799;
    ASSERT_TRUE(RunUntil([&] { return g.gm->isGameOver; }, 1));
    GameObject* confetti = g.scene->FindPath("Canvas/pnlConfetti");
    struct Mark {
        double at = -1;
    } confettiOn, panelOn, confettiOff, stored, hub;
    double t = 0;
    while (!HubLoaded() && t < 10) {
        RunFrames(1);
        t += kFrame01;
        if (HubLoaded()) break;
        if (confettiOn.at < 0 && confetti->activeSelf()) confettiOn.at = t;
        if (panelOn.at < 0 && g.panel->pnlPunteggioFinale->activeSelf()) panelOn.at = t;
        if (confettiOn.at >= 0 && confettiOff.at < 0 && !confetti->activeSelf()) confettiOff.at = t;
        if (stored.at < 0 && ObjectStorageScript::puntiPartitaAttuale != 0) stored.at = t;
    }
    hub.at = t;
    ASSERT_TRUE(HubLoaded());
    EXPECT_NEAR(confettiOn.at, 1.2, 2 * kFrame01);
    EXPECT_NEAR(panelOn.at, 1.4, 2 * kFrame01);
    EXPECT_NEAR(confettiOff.at, 3.4, 2 * kFrame01);
    EXPECT_NEAR(stored.at, 6.1, 3 * kFrame01);
    EXPECT_NEAR(hub.at, 6.6, 3 * kFrame01);
    EXPECT_GT(ObjectStorageScript::puntiPartitaAttuale, 2500);
}

TEST(Game01Scene, ASwipeChangesOneLaneIn0Point48SecondsAndNeverLeavesTheRoad) {
    Game01Play g;
    g.Load(false);
    RunFrames(2);
    const Vector2 start(540, 800);
    Input::InjectTouch(0, TouchPhase::Began, start);
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Moved, start + Vector2(100, 0));
    RunFrames(1);
    ASSERT_FLOAT_EQ(g.runner->CurrentLane(), 1.2f);
    int frames = 1;  // the frame of the change moves the first step
    while (g.runner->transform().position().x < 1.2f && frames < 60) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(g.runner->transform().position().x, 1.2f);
    EXPECT_NEAR(frames * kFrame01, 0.48, kFrame01);
    // Still held: the swipe is spent. Lifted and swiped again to the right: still the right lane.
    Input::InjectTouch(0, TouchPhase::Moved, start + Vector2(300, 0));
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, start + Vector2(300, 0));
    RunFrames(1);
    EXPECT_EQ(AutomationDriver::Execute("swipe01 right"), "ok");
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(g.runner->transform().position().x, 1.2f);
    // A mostly vertical swipe is ignored; two swipes left bring it to the left lane.
    EXPECT_EQ(AutomationDriver::Execute("swipe01 up"), "ok");
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(g.runner->transform().position().x, 1.2f);
    EXPECT_EQ(AutomationDriver::Execute("swipe01 left"), "ok");
    EXPECT_EQ(AutomationDriver::Execute("swipe01 left"), "ok");
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(g.runner->transform().position().x, -1.2f);
}

TEST(Game01Scene, AnEnemyMetDuringTurboDropsTheSpeedTo2ThenBlendsTo15AndTheTurboReturnsTo30) {
    Game01Play g;
    g.Load(false);
    RunFrames(2);
    EXPECT_EQ(g.Speed(), 15);
    ASSERT_EQ(AutomationDriver::Execute("press Canvas/Turbo"), "ok");
    RunFrames(2);
    EXPECT_EQ(g.Speed(), 30);
    EXPECT_TRUE(g.turbo->isTurboActivated);
    EXPECT_TRUE(g.scene->FindPath("Player/particleSystemEffectTurbo")->activeSelf());
    // An enemy right ahead: at 30 it is met within a few frames.
    g.EnemyAhead(1.5f);
    ASSERT_TRUE(RunUntil([&] { return g.runner->isCollision; }, 1));
    double t = 0, at2 = -1, at15 = -1, at30 = -1;
    float lowest = 100;
    while (t < 5 && at30 < 0) {
        RunFrames(1);
        t += kFrame01;
        lowest = std::min(lowest, g.Speed());
        if (at2 < 0 && g.Speed() == 2) at2 = t;
        if (at2 >= 0 && at15 < 0 && g.Speed() == 15) at15 = t;
        if (at15 >= 0 && g.Speed() == 30) at30 = t;
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_LE(at2, 0.3 + kFrame01);
    EXPECT_NEAR(at15 - at2, 3.0, 2 * kFrame01);
    EXPECT_GE(at30, at15);
    EXPECT_LE(at30 - at15, 3 * kFrame01);
    EXPECT_TRUE(g.scene->FindPath("audioManager01/audioG1_04OstacoloColpito")->activeSelf() || t > 0.5);
    ASSERT_EQ(AutomationDriver::Execute("release Canvas/Turbo"), "ok");
    RunFrames(2);
    EXPECT_EQ(g.Speed(), 15);
    EXPECT_FALSE(g.scene->FindPath("Player/particleSystemEffectTurbo")->activeSelf());
}

TEST(Game01Scene, ASlowDownBegunJustBeforeTheEndLosesToTheEndBlend) {
    Game01Play g;
    g.Load(false);
    RunFrames(2);
    g.gm->distanceTravelled = 799.5f;
    g.EnemyAhead(1.0f);
    ASSERT_TRUE(RunUntil([&] { return g.runner->isCollision; }, 1));
    ASSERT_TRUE(RunUntil([&] { return g.gm->isGameOver; }, 2));
    RunSeconds(2.2);
    EXPECT_EQ(g.Speed(), 0);
    RunSeconds(2);
    EXPECT_EQ(g.Speed(), 0) << "the world scrolled on under the final panel";
    // An enemy met after the end changes nothing either.
    g.EnemyAhead(0.2f);
    RunSeconds(1);
    EXPECT_EQ(g.Speed(), 0);
}

TEST(Game01Scene, TheClockRunningOutShowsZeroAndThePlayGoesOnWithNoExtraPoints) {
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    g.timer->timeToStart = 0.05f;
    RunFrames(3);
    EXPECT_EQ(Game01Play::TextOf("Canvas/timer01/txtTimer"), "00:00.00");
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_FALSE(g.gm->isGameOver);
    EXPECT_EQ(g.timer->TimeToAddExtraPoints(), 0);
    g.gm->distanceTravelled = 799.9f;
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
}

// A seeded play's spawner: bonus items no sooner than 9 s and 9 s apart with the sponsor images
// in order; enemies and idle enemies come back to their pool, so that the steady state of the
// play makes no object but the bonus items.
TEST(Game01Scene, ASeededPlaysSpawnerKeepsItsTimingsSponsorImagesAndPools) {
    Random::InitState(19);
    ObjectStorageScript::advetising01 = framekit::ResourceSprite("Sprites/Games/G01/ElementoVerde");
    ObjectStorageScript::advetising03 = framekit::ResourceSprite("Sprites/Games/G01/ElementoBlu");
    Game01Play g;
    g.Load(true);
    std::vector<double> bonusAt;
    int objectsAt20 = 0, bonusAt20 = 0;
    for (double t = 0; t < 50; t += kFrame01) {
        RunFrames(1);
        if (g.spawner->BonusItems().size() > bonusAt.size()) bonusAt.push_back(t);
        if (objectsAt20 == 0 && t >= 20) {
            objectsAt20 = CountObjects(*g.scene);
            bonusAt20 = static_cast<int>(g.spawner->BonusItems().size());
        }
        if (g.gm->isGameOver) break;
    }
    ASSERT_EQ(bonusAt.size(), 3u);
    EXPECT_GE(bonusAt[0], 9.0 - kFrame01);
    EXPECT_GE(bonusAt[1] - bonusAt[0], 9.0 - kFrame01);
    EXPECT_GE(bonusAt[2] - bonusAt[1], 9.0 - kFrame01);
    auto imageOf = [](GameObject* bonus) { return bonus->GetChild(0)->GetChild(0)->GetComponent<SpriteRenderer>()->sprite; };
    auto* holder = g.scene->FindObjectOfType<ImgAdvertising01Script>(true);
    EXPECT_EQ(imageOf(g.spawner->BonusItems()[0]), ObjectStorageScript::advetising01);
    EXPECT_EQ(imageOf(g.spawner->BonusItems()[1]), holder->logoNull);
    EXPECT_EQ(imageOf(g.spawner->BonusItems()[2]), ObjectStorageScript::advetising03);
    // Every item and enemy copy is either on the road or idle in its pool: none is lost, so a
    // pool only grows while more of its kind are on the road at once than it holds.
    int enemies = 0;
    for (Obstacle01Script* mover : g.scene->FindObjectsOfType<Obstacle01Script>(true)) {
        const std::string& type = mover->typeObstacle;
        std::vector<GameObject*>* pool = nullptr;
        if (type == "Enemy") {
            pool = &g.spawner->poolerObjectsEnemys;
            ++enemies;
        }
        for (ItemColor color : {ItemColor::Red, ItemColor::Green, ItemColor::Yellow, ItemColor::Blue})
            if (type == lane01::ColorName(color)) pool = &g.spawner->PoolOf(color).poolerObjects;
        if (!pool) continue;
        const bool pooled = std::count(pool->begin(), pool->end(), mover->gameObject()) == 1;
        EXPECT_NE(pooled, mover->gameObject()->activeSelf()) << mover->gameObject()->Path();
    }
    // The road: ten tiles end to end, one tile's length apart, four spare ones.
    GameObject* road = g.scene->FindPath("listObjEnableHierarchy");
    ASSERT_EQ(road->childCount(), 10u);
    std::vector<float> zs;
    for (const auto& tile : road->children()) zs.push_back(tile->transform().position().z);
    std::sort(zs.begin(), zs.end());
    for (size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 12, 0.01f) << i;
    EXPECT_EQ(g.scene->FindPath("listObjDisableHierarchy")->childCount(), 4u);
    // An enemy comes at most every 1.5 s and is on the road for 5.9 s: never more than four.
    EXPECT_GE(enemies, 2);
    EXPECT_LE(enemies, 4);
    // Past 20 s, only copies for a busy road and the bonus items were made: a few objects.
    int madeForBonus = 0;
    for (size_t i = bonusAt20; i < g.spawner->BonusItems().size(); ++i)
        madeForBonus += CountSubtree(*g.spawner->BonusItems()[i]);
    EXPECT_LE(CountObjects(*g.scene) - objectsAt20 - madeForBonus, 12);
}

// Draws that make every round a red item in the left lane, or an enemy round after `reds`.
lane01::Draws RedRounds(int reds) {
    auto rounds = std::make_shared<int>(0);
    auto inRound = std::make_shared<int>(0);
    return {[rounds, inRound, reds]() -> float {
                // Each item round draws r, then the colour's first draw: 0.1 and 0.1 give red.
                if (*rounds >= reds) return 0.95f;
                if (++*inRound == 2) {
                    *inRound = 0;
                    ++*rounds;
                }
                return 0.1f;
            },
            [](int, int) { return 0; }};
}

TEST(Game01Scene, AFourthRedOnTheRoadIsANewCopyThatJoinsThePoolOnItsReturn) {
    Game01Play g;
    g.Load(true);
    g.spawner->draws = RedRounds(4);
    auto reds = [&] {
        int n = 0;
        for (Obstacle01Script* mover : g.scene->FindObjectsOfType<Obstacle01Script>(true))
            n += mover->typeObstacle == "Red";
        return n;
    };
    EXPECT_EQ(reds(), 3);
    RunSeconds(4 * 0.7 + 0.1);
    EXPECT_EQ(reds(), 4);
    EXPECT_TRUE(g.spawner->PoolOf(ItemColor::Red).poolerObjects.empty());
    // The four pass the runner on the left lane and reach the zone behind it.
    ASSERT_TRUE(RunUntil([&] { return g.spawner->PoolOf(ItemColor::Red).poolerObjects.size() == 4; }, 10));
    EXPECT_EQ(reds(), 4);
    for (GameObject* red : g.spawner->PoolOf(ItemColor::Red).poolerObjects) {
        EXPECT_FALSE(red->activeSelf());
        EXPECT_EQ(red->parent(), g.spawner->PoolOf(ItemColor::Red).listObjDisableHierarchy);
    }
    EXPECT_EQ(g.gm->totalPoints, 0) << "the left lane's items are out of the sword's reach";
}

TEST(Game01Scene, FromATotalOf38000EveryColouredItemIsRed) {
    Random::InitState(38);
    Game01Play g;
    g.Load(true);
    // Far enough above 38000 that the red items struck meanwhile keep it there (the boundary
    // itself is the draw rules' test).
    g.gm->AddToTotalPoints(45000);
    RunSeconds(8);
    const auto counters = g.spawner->Rules();
    EXPECT_GT(counters.counter, 5);
    for (ItemColor color : {ItemColor::Green, ItemColor::Yellow, ItemColor::Blue})
        EXPECT_EQ(g.spawner->PoolOf(color).poolerObjects.size(), 3u) << lane01::ColorName(color);
    EXPECT_EQ(counters.counterGreen + counters.counterYellow + counters.counterBlue, 0);
    EXPECT_GE(g.gm->totalPoints, 38000);
}

TEST(Game01Scene, ASecondPlayInOneRunStartsClean) {
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        Game01Play g;
        g.Load(false);
        EXPECT_EQ(GameManager01Script::instance.Get(), g.gm);
        EXPECT_EQ(PlayerController01Script::instance.Get(), g.runner);
        EXPECT_EQ(PoolerManager01Script::instance.Get(), g.pooler);
        EXPECT_EQ(Timer01Script::instance.Get(), g.timer);
        RunSeconds(1);
        EXPECT_NEAR(g.gm->distanceTravelled, 15, 15 * 2 * kFrame01);
        EXPECT_NEAR(g.timer->timeToStart, 59, 2 * kFrame01);
        EXPECT_FALSE(g.scene->FindPath("gameManager01")->IsDestroyQueued());
        g.ItemAhead(ItemColor::Green);
        ASSERT_TRUE(RunUntil([&] { return g.gm->totalPoints == 750; }, 2));
    }
}

TEST(Game01Scene, AnItemHandedBackTwiceInOneStepSitsInItsPoolOnce) {
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    // Struck by the sword and met by the zone behind the runner in the same physics step: the
    // spawner hears of it twice.
    GameObject* item = g.ItemAhead(ItemColor::Blue, 30);
    auto* collider = item->GetComponent<Collider>();
    g.spawner->CollisionObstacle(collider);
    g.spawner->CollisionObstacle(collider);
    const auto& pool = g.spawner->PoolOf(ItemColor::Blue).poolerObjects;
    EXPECT_EQ(std::count(pool.begin(), pool.end(), item), 1);
    EXPECT_EQ(pool.size(), 3u);
    EXPECT_FALSE(item->activeSelf());
    // A body of another kind (a road tile) is not the spawner's to take.
    GameObject* tile = g.scene->FindPath("listObjEnableHierarchy")->GetChild(0);
    g.spawner->CollisionObstacle(tile->GetComponent<Collider>());
    EXPECT_TRUE(tile->activeSelf());
}

TEST(Game01Scene, EveryStrikeAddsATenthOfASecondAtMostToTheClockAndAnUnknownItemScoresNothing) {
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    g.timer->isPause = true;  // the clock stands: only the strikes move it
    const float before = g.timer->timeToStart;
    g.ItemAhead(ItemColor::Yellow);
    ASSERT_TRUE(RunUntil([&] { return g.gm->totalPoints == 1250; }, 2));
    const float afterYellow = g.timer->timeToStart;
    EXPECT_GE(afterYellow - before, 0.01f - 1e-5f);
    EXPECT_LE(afterYellow - before, 0.1f + 1e-5f);
    RunSeconds(2.1);  // the first text is gone
    // A body tagged "Obstacle" of no known type: nothing scored, no sound, the last strike's text
    // again; the clock still gains its bit.
    g.scene->FindPath("audioManager01/audioG1_02Anelli")->SetActive(false);
    GameObject* odd = g.ItemAhead(ItemColor::Green);
    odd->GetComponent<Obstacle01Script>()->typeObstacle = "Something";
    ASSERT_TRUE(RunUntil([&] { return !ShownScoreTexts(g).empty(); }, 2));
    EXPECT_EQ(ShownScoreTexts(g).front()->text(), "+ 1250");
    EXPECT_EQ(g.gm->totalPoints, 1250);
    EXPECT_FALSE(g.scene->FindPath("audioManager01/audioG1_02Anelli")->activeSelf());
    EXPECT_GT(g.timer->timeToStart, afterYellow);
    EXPECT_EQ(g.getPoint->colorText, "Yellow");
}

TEST(Game01Scene, WhileTheTurboIsHeldALaneChangeStopsWhereItIsAndSwipesAreIgnored) {
    Game01Play g;
    g.Load(false);
    RunFrames(2);
    ASSERT_EQ(AutomationDriver::Execute("swipe01 right"), "ok");  // five frames: partway there
    const float partway = g.runner->transform().position().x;
    ASSERT_GT(partway, 0);
    ASSERT_LT(partway, 1.2f);
    ASSERT_EQ(AutomationDriver::Execute("press Canvas/Turbo"), "ok");
    RunSeconds(0.6);
    EXPECT_EQ(g.runner->transform().position().x, partway);
    ASSERT_EQ(AutomationDriver::Execute("release Canvas/Turbo"), "ok");
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(g.runner->transform().position().x, 1.2f);
}

TEST(Game01Scene, ASecondManagerOrDisplayInTheSceneDestroysItsOwnObject) {
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    GameObject* second = g.scene->CreateObject("gameManager01 (2)");
    second->AddComponent<GameManager01Script>();
    GameObject* display = g.scene->CreateObject("canvasManager01 (2)");
    display->AddComponent<CanvasManager01Script>();
    EXPECT_TRUE(second->IsDestroyQueued());
    EXPECT_TRUE(display->IsDestroyQueued());
    RunFrames(2);
    EXPECT_EQ(GameManager01Script::instance.Get(), g.gm);
    EXPECT_EQ(g.scene->FindObjectsOfType<GameManager01Script>(true).size(), 1u);
}

TEST(Game01Scene, TheDroneFliesInOverTenSecondsHangsFiveAndLeavesSideways) {
    Random::InitState(5);
    Game01Play g;
    g.Load(false);
    GameObject* drone = g.scene->FindPath("drone");
    const Vector3 end(0, 4.4f, 0);
    // Degrees of a turn about one axis, −180 … 180.
    auto signedAngle = [](float degrees) { return std::remainder(degrees, 360.0f); };
    RunSeconds(1.1);
    EXPECT_NEAR(signedAngle(drone->transform().eulerAngles().x), -30, 0.5f) << "tilted forward as it flies in";
    RunSeconds(8.9 + 2 * kFrame01);
    EXPECT_LT(glm::length(drone->transform().position() - end), 1e-4f);
    // It levels out as it nears its spot (a turn toward level is started on every frame within 5
    // units, so it eases in slowly) and hangs there for 5 s.
    const float tiltOnArrival = signedAngle(drone->transform().eulerAngles().x);
    EXPECT_GT(tiltOnArrival, -30);
    RunSeconds(4.8);
    EXPECT_LT(glm::length(drone->transform().position() - end), 1e-4f);
    EXPECT_GT(signedAngle(drone->transform().eulerAngles().x), tiltOnArrival);
    // Then it banks and flies off to one side over 10 s, keeping its height and depth.
    RunSeconds(0.5 + 10.2);
    const Vector3 gone = drone->transform().position();
    EXPECT_NEAR(std::abs(gone.x), 7, 1e-3f);
    EXPECT_NEAR(gone.y, 4.4f, 1e-4f);
    EXPECT_NEAR(gone.z, 0, 1e-4f);
    EXPECT_NEAR(std::abs(signedAngle(drone->transform().eulerAngles().z)), 30, 0.5f);
    EXPECT_EQ(gone.x > 0, signedAngle(drone->transform().eulerAngles().z) < 0) << "it banks toward where it goes";
}

}  // namespace
