// The fruit-picking scene on the headless clock: the tutorial and the countdown before the play,
// the spawner's batches, an object's life on the terrain, what a tap on a fruit, a stone or
// nothing does, the twentieth fruit that ends the play, the capped total the hub gets, the drawing
// rows of the holes, a second play in one run, the mouse as a finger and the sponsor logo.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "tests/games/g12/Game12TestSupport.h"

namespace {

// One frame plus a microsecond, so that a difference of exactly one frame does not fail a bound
// through rounding.
constexpr double kOneFrame = 1.0 / 60 + 1e-6;

// Counts how often its object is switched on (a sound source plays on every activation).
struct EnableCounter : Component {
    // Starts at 0 when the counter is attached, so tests attach it before the action whose sound
    // they count.
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

// Seconds of game time until `done` holds (checked after each frame), or -1.
double SecondsUntil(const std::function<bool()>& done, double limit) {
    const double start = Time::time;
    // The -1 lets callers ask for a result above 0 and so tell a timeout from a measured time.
    return RunUntil(done, limit) ? Time::time - start : -1;
}

// With presses, the one at 1.5 s cuts the first 2.5 s wait; 1 + 0.5 s later, at 3.0 s, the second
// wait begins, and the press at 3.5 s cuts it. The final 1 s then gives 4.5.
TEST(Game12Scene, TheTutorialShowsItsTwoHintsAndStartsTheCountdownWhenItEnds) {
    struct Case {
        std::vector<double> presses;  // seconds after the scene start at which "next" is pressed
        double startGame;             // seconds from the scene start to StartGame
    };
    // Untouched: 0.5 + 0.5 + 2.5 + 1 + 0.5 + 2.5 + 1. Pressed at 1.5 s and 3.5 s: each hint ends then.
    for (const Case& c : {Case{{}, 8.5}, Case{{1.5, 3.5}, 4.5}}) {
        Game12Play g;
        g.Load();
        const double start = Time::time;
        GameObject* fruitsText = g.scene->FindPath("Canvas/pnlTutorial12/animTestoFrutti");
        GameObject* stonesText = g.scene->FindPath("Canvas/pnlTutorial12/animTestoOstacoli");
        RunFrames(1);
        EXPECT_FALSE(fruitsText->activeSelf());
        RunSeconds(0.55);
        EXPECT_TRUE(fruitsText->activeSelf());
        EXPECT_FALSE(stonesText->activeSelf());
        size_t next = 0;
        // Cleared for each case, so the "A pressed: 2" looked for below can come from this round
        // alone.
        LogSink::Clear();
        ASSERT_TRUE(RunUntil(
            [&] {
                // The presses are made inside the polled condition because it runs after each
                // frame. A press goes out on the first check at or after its time, hence the wider
                // tolerance in that case.
                if (next < c.presses.size() && Time::time - start >= c.presses[next]) {
                    EXPECT_EQ(AutomationDriver::Execute("tap Canvas/pnlTutorial12/BtnAvanti"), "ok");
                    ++next;
                }
                // Checked on each poll, so even one frame with both hints showing fails.
                if (stonesText->activeSelf()) {
                    EXPECT_FALSE(fruitsText->activeSelf());
                }
                // Lives reaching 3 is the mark used for StartGame having run; the state is still
                // pause at that point.
                return g.gm->lives == 3;
            },
            12));
        EXPECT_NEAR(Time::time - start, c.startGame, 2 * kOneFrame + (c.presses.empty() ? 0 : 2 * kOneFrame));
        EXPECT_FALSE(g.tutorial->gameObject()->activeSelf()) << "the panel goes when the play starts";
        EXPECT_EQ(g.gm->state, GameState::pause);
        EXPECT_EQ(g.tutorial->KeyPressCount(), static_cast<int>(c.presses.size()));
        if (!c.presses.empty()) {
            EXPECT_TRUE(LogSink::Contains("A pressed: 2"));
        }
    }
}

TEST(Game12Scene, TheCountdownPictureShowsForFourSecondsAndThePlayStartsSixSecondsAfterStartGame) {
    Game12Play g;
    g.Load();
    RunFrames(2);
    auto* countdownSound = g.gm->audioManager12->audioG1_05CountdownIniziale->gameObject()->AddComponent<EnableCounter>();
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/pnlTutorial12/BtnAvanti_ChiudiPnlTutorial"), "ok");
    // The driver returns after the tap has already run frames, so the starting time is moved back
    // by one.
    const double start = Time::time - kOneFrame;  // the tap's press frame
    GameObject* picture = g.gm->canvasManager12->imgCountDown->gameObject();
    EXPECT_EQ(g.gm->lives, 3);
    // This duration counts from the end of the tap, so it is merely checked for success; the 2 s
    // are measured from start in the next line.
    const double shown = SecondsUntil([&] { return picture->activeSelf(); }, 3);
    EXPECT_NEAR(Time::time - start, 2.0, 2 * kOneFrame);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(countdownSound->enabled, 1);
    EXPECT_EQ(g.gm->state, GameState::pause);
    EXPECT_TRUE(g.timer->isPause);
    // Read while the picture is up. It must still equal the timer's full time once play begins,
    // which shows that the countdown used up none of it.
    const float before = g.timer->timeToStart;
    ASSERT_GT(SecondsUntil([&] { return g.gm->state == GameState::play; }, 5), 0);
    // 2 s before the picture and 4 s with it make the 6 s.
    EXPECT_NEAR(Time::time - start, 6.0, 2 * kOneFrame);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(g.gm->canvasManager12->txtTimeToStartDisplay->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(before, g.timer->time) << "the clock held through the countdown";
    EXPECT_FALSE(g.timer->isPause);
    EXPECT_TRUE(g.spawner->IsSpawning());
}

// Batches are recognised from outside, by comparing the active objects of one frame with those of
// the frame before. The seed makes the draws, and so the counts and shares below, the same on each
// run.
TEST(Game12Scene, TheSpawnerBringsItsFirstBatchHalfASecondInThenOneEvery185To3Seconds) {
    Random::InitState(1201);
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    const double play = Time::time;
    auto* popSound = g.gm->audioManager12->gameObject();
    (void)popSound;
    std::set<GameObject*> up;
    std::vector<double> batchTimes;
    std::vector<std::set<int>> batchPoints;
    int fruits = 0, stones = 0;
    std::map<GameObject*, int> pointOf;
    // Maps each spawn point to its index, so that a batch can be recorded as a set of point
    // numbers.
    for (size_t i = 0; i < g.spawner->TerrainChildren().size(); ++i) pointOf[g.spawner->TerrainChildren()[i]] = static_cast<int>(i);
    while (Time::time - play < 61) {
        RunFrames(1);
        std::vector<Obstacle12Script*> fresh;
        std::set<GameObject*> now;
        for (Obstacle12Script* o : g.Standing()) {
            now.insert(o->gameObject());
            // An object counts as new if it was not up a frame ago. An untapped one is gone after
            // 1.8 s and batches are at least 1.85 s apart, so a reused object is down for some
            // frames and is counted again.
            if (!up.count(o->gameObject())) fresh.push_back(o);
        }
        // Replaced before the early continue, so objects that have gone down are forgotten even in
        // frames that bring nothing new.
        up = now;
        if (fresh.empty()) continue;
        batchTimes.push_back(Time::time - play);
        std::set<int> points;
        for (Obstacle12Script* o : fresh) {
            (o->isTarget ? fruits : stones)++;
            // Stays -1 when no point lies within 0.001. The comparison uses x and y alone, because
            // the drawing row shifts an object's z by up to 0.01.
            int at = -1;
            for (auto& [point, index] : pointOf)
                if (glm::length(Vector2(point->transform().position()) - Vector2(o->transform().position())) < 1e-3f)
                    at = index;
            EXPECT_GE(at, 0) << "an object away from every spawn point";
            points.insert(at);
        }
        // The set drops repeats, so a shared point would leave fewer points than objects.
        EXPECT_EQ(points.size(), fresh.size()) << "two objects of a batch at one point";
        batchPoints.push_back(points);
    }
    // Even with the longest wait of 3 s, 60.5 s after the first batch hold twenty more, so twenty
    // is a bound the draws cannot miss.
    ASSERT_GE(batchTimes.size(), 20u);
    EXPECT_NEAR(batchTimes[0], 0.5, 2 * kOneFrame);
    std::set<size_t> sizes;
    for (size_t i = 1; i < batchTimes.size(); ++i) {
        const double gap = batchTimes[i] - batchTimes[i - 1];
        // Batches are seen at frame ends, so a gap may look up to one frame shorter or longer than
        // the wait drawn.
        EXPECT_GE(gap, 1.85 - kOneFrame) << "batch " << i;
        EXPECT_LE(gap, 3.0 + kOneFrame) << "batch " << i;
    }
    for (const auto& points : batchPoints) {
        EXPECT_GE(points.size(), 1u);
        EXPECT_LE(points.size(), 4u);
        sizes.insert(points.size());
    }
    EXPECT_EQ(sizes.size(), 4u) << "batches of 1, 2, 3 and 4 objects";
    // Roughly 25 batches of 2.5 objects on average make a small sample, hence a much wider
    // tolerance than in the rules test.
    EXPECT_NEAR(static_cast<double>(fruits) / (fruits + stones), 0.7, 0.15);
    // The time ran out long ago; the play goes on without its twenty fruits.
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    EXPECT_TRUE(g.spawner->IsSpawning());
}

// The fruit grows to full size in about half a second, stands until 1.5 s and shrinks until 1.8 s.
// The waits below add up along that line, so changing one moves the later checks.
TEST(Game12Scene, AnUntappedFruitShrinksFromOneAndAHalfSecondsAndIsGoneAtOnePointEight) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    Obstacle12Script* fruit = g.SpawnAt(true, 4);
    const double appeared = Time::time;
    GameObject* object = fruit->gameObject();
    RunSeconds(0.25);
    EXPECT_GT(object->transform().localScale.x, 0.3f);
    EXPECT_LT(object->transform().localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(object->transform().localScale.z, 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 1);
    // 0.55 s have already run, so this stops one frame short of 1.5 s.
    RunSeconds(1.5 - 0.55 - kOneFrame);
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 1) << "still whole just before 1.5 s";
    // Lands a little over 0.1 s into the 0.3 s of shrinking: clearly smaller, yet still active.
    RunSeconds(2 * kOneFrame + 0.1);
    EXPECT_LT(object->transform().localScale.x, 0.8f) << "shrinking after 1.5 s";
    EXPECT_TRUE(object->activeSelf());
    ASSERT_GT(SecondsUntil([&] { return !object->activeSelf(); }, 1), 0);
    EXPECT_NEAR(Time::time - appeared, 1.8, 2 * kOneFrame);
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.gm->itemsRemaings, 20);
    // Back in the pool it takes taps again when it next pops up.
    EXPECT_TRUE(object->GetComponent<Collider2D>()->IsEnabled());
}

// The steps follow a single tap through the hand's way out, the grab, its way back and the text's
// fade, so each wait builds on the frames already run.
TEST(Game12Scene, AFruitTapSendsTheHandAndShowsAWhitePlusFifteenHundred) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    Obstacle12Script* fruit = g.SpawnAt(true, 1);
    // Longer than the growth, so the fruit is at full size when it is tapped.
    RunSeconds(0.6);
    const Vector3 rest = g.Hand()->transform().position();
    auto* grabSound = g.gm->audioManager12->audioG1_03Prendere_frutti[0]->gameObject()->AddComponent<EnableCounter>();
    ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
    EXPECT_EQ(g.gm->totalPoints, 1500);
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/txtPoints"), "1500");
    EXPECT_EQ(g.gm->itemsRemaings, 19);
    EXPECT_EQ(g.RemainingText()->text(), "19");
    EXPECT_EQ(grabSound->enabled, 1);
    // The collider goes off at the tap itself, before the hand arrives, so a quick second tap
    // cannot score the same fruit again.
    EXPECT_FALSE(fruit->GetComponent<Collider2D>()->IsEnabled()) << "a grabbed fruit takes no second tap";
    // The floating text over the fruit.
    TxtPunteggioOttenuto12Script* shown = nullptr;
    for (auto* t : g.scene->FindObjectsOfType<TxtPunteggioOttenuto12Script>())
        if (t->gameObject()->activeSelf()) shown = t;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->txtPunteggioOttenuto->text(), "+1500");
    EXPECT_EQ(shown->txtPunteggioOttenuto->color.r, 1);
    EXPECT_EQ(shown->txtPunteggioOttenuto->color.g, 1);
    // The hand reaches the fruit 0.1 s after the tap (6 frames, 2 of them in the tap), closes on it
    // and comes back in 0.1 s.
    RunFrames(4);
    const Vector3 at = fruit->transform().position();
    // Only x and y are compared, so a difference in depth between hand and fruit does not count.
    EXPECT_NEAR(glm::length(Vector2(g.Hand()->transform().position()) - Vector2(at)), 0, 0.05f);
    RunFrames(2);
    EXPECT_TRUE(g.touch->hand->IsInState("Grab")) << "the hand closes on the fruit";
    RunSeconds(0.2);
    EXPECT_FALSE(fruit->gameObject()->activeSelf()) << "gone 0.2 s after the grab";
    EXPECT_NEAR(glm::length(g.Hand()->transform().position() - rest), 0, 1e-4);
    // The text rises 2 units over 1 s, fading out, and hides at 1.2 s.
    RunSeconds(0.8);
    EXPECT_LT(shown->txtPunteggioOttenuto->color.a, 0.05f);
    RunSeconds(0.2);
    EXPECT_FALSE(shown->gameObject()->activeSelf());
}

// 300 - 500 would be -200, so the total is held at 0, while the floating text still shows the full
// -500.
TEST(Game12Scene, AStoneOfMinusFiveHundredAtThreeHundredPointsLeavesZeroAndTheHandFlashesRed) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    g.gm->SetPoints(300);
    Obstacle12Script* stone = g.SpawnAt(false, 7);
    ASSERT_EQ(stone->points, kStonePoints12);
    RunSeconds(0.6);
    auto* sprite = g.touch->hand->GetComponent<SpriteRenderer>();
    ASSERT_EQ(AutomationDriver::Execute("tap12 stone"), "ok");
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/txtPoints"), "0");
    EXPECT_EQ(g.gm->itemsRemaings, 20) << "a stone is no fruit";
    TxtPunteggioOttenuto12Script* shown = nullptr;
    for (auto* t : g.scene->FindObjectsOfType<TxtPunteggioOttenuto12Script>())
        if (t->gameObject()->activeSelf()) shown = t;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->txtPunteggioOttenuto->text(), "-500");
    // Green at 0 tells the penalty's colour from the white of a fruit's text, whose green is 1.
    EXPECT_EQ(shown->txtPunteggioOttenuto->color.g, 0);
    int red = 0, white = 0;
    // Thirty frames are 0.5 s, longer than the 0.4 s flash. At ten flashes a second the colours
    // swap every three frames, so about half of the flash is red, and the bound of 10 leaves room
    // for the frames already spent on the tap.
    for (int frame = 0; frame < 30; ++frame) {
        (sprite->color == g.touch->flashingColor ? red : white)++;
        RunFrames(1);
    }
    EXPECT_GE(red, 10) << "the hand flashed red";
    EXPECT_GE(white, 10);
    EXPECT_EQ(sprite->color, g.touch->originalColor) << "white again after 0.4 s";
}

// Hand position, sound and log line are checked together: a miss above leaves all three untouched,
// a miss below changes all three.
TEST(Game12Scene, AMissInTheUpperHalfLeavesTheHandStillAndOneInTheLowerHalfSendsIt) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    RunFrames(2);
    const Vector3 rest = g.Hand()->transform().position();
    auto* handSound = g.gm->audioManager12->audioG1_06Movimento_mano[0]->gameObject()->AddComponent<EnableCounter>();
    LogSink::Clear();
    // The last point, at y 961, is the lowest of the three and so tests the border most closely.
    for (Vector2 upper : {Vector2(540, 1100), Vector2(100, 1800), Vector2(900, 961)}) {
        Game12Play::TapScreen(upper);
        // Six frames are the 0.1 s the hand would need to reach its target. Checking on each of
        // them catches a move that would be over by the end.
        for (int frame = 0; frame < 6; ++frame) {
            EXPECT_EQ(g.Hand()->transform().position(), rest);
            RunFrames(1);
        }
    }
    EXPECT_EQ(handSound->enabled, 0);
    EXPECT_FALSE(LogSink::Contains("Attivare se si vuole che la mano lampeggi anche quando va a vuoto"));
    Game12Play::TapScreen({200, 300});
    // With the two frames of the tap this is the fifth of the six frames out, when the hand is far
    // from its rest.
    RunSeconds(0.05);
    EXPECT_GT(glm::length(g.Hand()->transform().position() - rest), 0.3f);
    EXPECT_EQ(handSound->enabled, 1);
    // Out and back take 0.2 s in all, so the hand is home again, and the line the miss writes is
    // in the log.
    RunSeconds(0.3);
    EXPECT_NEAR(glm::length(g.Hand()->transform().position() - rest), 0, 1e-4);
    EXPECT_TRUE(LogSink::Contains("Attivare se si vuole che la mano lampeggi anche quando va a vuoto"));
    EXPECT_EQ(g.touch->hand->GetComponent<SpriteRenderer>()->color, g.touch->originalColor) << "no flash for a miss";
    EXPECT_EQ(g.gm->totalPoints, 0);
}

// Covers the short stretch in which the game over has begun but the state is still play: there the
// score must be held back by something other than the state.
TEST(Game12Scene, TheTwentiethFruitEndsThePlayAndLaterTapsScoreNothing) {
    Random::InitState(1203);
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    auto* victory = g.gm->audioManager12->audioG1_01Vittoria->gameObject()->AddComponent<EnableCounter>();
    for (int i = 0; i < 20; ++i) {
        ASSERT_FALSE(g.gm->IsGameOverStarted()) << "over after " << i << " fruits";
        // Takes the nine spawn points in turn, so twenty fruits go round them a little more than
        // twice.
        g.SpawnAt(true, i % 9);
        RunFrames(3);
        ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
        ASSERT_EQ(g.RemainingText()->text(), std::to_string(19 - i));
        // Gives the hand the 0.2 s it needs to go out and back before the next tap.
        RunSeconds(0.25);
    }
    EXPECT_TRUE(g.gm->IsGameOverStarted());
    EXPECT_EQ(g.gm->totalPoints, 30000);
    EXPECT_FALSE(g.spawner->IsSpawning());
    // Before the state leaves play, a fruit and a stone are still there to tap: they score nothing.
    ASSERT_EQ(g.gm->state, GameState::play);
    Obstacle12Script* fruit = g.SpawnAt(true, 0);
    Obstacle12Script* stone = g.SpawnAt(false, 8);
    RunFrames(2);
    // The "ok" says that the tap was delivered, not that it scored; the total and the colliders
    // below tell whether it counted.
    ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
    ASSERT_EQ(AutomationDriver::Execute("tap12 stone"), "ok");
    EXPECT_EQ(g.gm->totalPoints, 30000);
    EXPECT_EQ(g.gm->itemsRemaings, 0);
    // A grab switches the collider off at once, so one that is still enabled shows the object was
    // left alone.
    EXPECT_TRUE(fruit->GetComponent<Collider2D>()->IsEnabled()) << "not grabbed";
    EXPECT_TRUE(stone->GetComponent<Collider2D>()->IsEnabled());
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::pause; }, 1));
    EXPECT_EQ(victory->enabled, 1);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
}

// 30000 points plus 21300 for the time left make 51300, which is cut to 50000. The cap shows in
// what the hub receives and in the panel's total, while the panel's score keeps the plain 30.000.
TEST(Game12Scene, ThirtyThousandPointsWithThirtyFiveAndAHalfSecondsLeftStoreTheCapOf50000) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    for (int i = 0; i < 20; ++i) {
        g.SpawnAt(true, i % 9);
        RunFrames(2);
        ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
        RunSeconds(0.2);
    }
    // The clock must have stopped before its value is overwritten, or the next frames would go on
    // counting down from 35.5.
    ASSERT_TRUE(RunUntil([&] { return g.timer->isGameOver; }, 1));
    // The clock stopped with 35.5 s left.
    g.timer->timeToStart = 35.5f;
    // Run by hand after the write, so the values derived from the time follow it: 35.5 s give
    // 21300 extra points, 600 a second, and a playTime of 3550.
    g.timer->UpdateLevelTimer();
    EXPECT_EQ(g.timer->TimeToAddExtraPoints(), 21300);
    EXPECT_FLOAT_EQ(g.timer->playTime, 3550);
    PnlPunteggioFinale12Script* panel = g.gm->pnlPunteggioFinale12;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 3));
    EXPECT_EQ(panel->txtScore->text(), "30.000");
    EXPECT_EQ(panel->txtTimerCountDown->text(), "00:35.50");
    // No stored score is negative here, so -1 marks the value as not yet written and the wait
    // below ends when the game hands over its total.
    ObjectStorageScript::puntiPartitaAttuale = -1;
    ASSERT_TRUE(RunUntil([] { return ObjectStorageScript::puntiPartitaAttuale >= 0; }, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 50000);
    EXPECT_EQ(panel->TotalPoints(), 50000);
    EXPECT_EQ(panel->txtTotalPoints->text(), "50.000");
    EXPECT_EQ(panel->txtTimerCountDown->text(), "00:00.00") << "the extra points counted down";
    ASSERT_TRUE(RunUntil(HubLoaded, 1));
}

TEST(Game12Scene, EveryHoleDrawsInItsRowAlthoughTheTerrainStandsOffTheOrigin) {
    Game12Play g;
    g.Load();
    RunFrames(1);
    // The same rows and orders that the rules test checks, here met by the real holes of the
    // scene.
    const std::map<float, int> rowOrder{{-1.83f, 4}, {-1.07f, 3}, {-0.48f, 2}};
    int offRow = 0;
    ASSERT_EQ(g.spawner->TerrainChildren().size(), 9u);
    for (size_t i = 0; i < g.spawner->TerrainChildren().size(); ++i) {
        GameObject* point = g.spawner->TerrainChildren()[i];
        const float y = point->transform().position().y;
        int expected = 0;
        // Finds the row with a tolerance, because the float error of a moved parent would defeat
        // an exact lookup by key.
        for (auto [rowY, order] : rowOrder)
            if (std::fabs(y - rowY) < 1e-3f) {
                expected = order;
                offRow += y != rowY;  // the moved parent leaves float error in the world y
            }
        // Still 0 means that the hole matched no row.
        ASSERT_NE(expected, 0) << "hole " << i << " at y " << y;
        Obstacle12Script* object = g.SpawnAt(i % 2 == 0, static_cast<int>(i));
        // The sprite that carries the order sits on the object's first child, while the depth is
        // set on the object itself.
        EXPECT_EQ(object->gameObject()->GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder, expected)
            << "hole " << i;
        const float z = object->transform().position().z;
        // The depth goes with the order: row 4 stands at -0.01, row 3 at 0 and row 2 at 0.01.
        EXPECT_NEAR(z, expected == 4 ? -0.01f : expected == 2 ? 0.01f : 0.0f, 1e-6) << "hole " << i;
    }
    // Guards the test itself: if all holes matched their rows exactly, a rule without tolerance
    // would pass too.
    EXPECT_GT(offRow, 0) << "the fixture should hold a hole whose world y is not its row's exactly";
    // A spawn point on no row leaves the object's order and depth as they are.
    GameObject* stray = g.scene->CreateObject("stray");
    stray->transform().SetPosition(Vector3(0, -1.5f, 0));
    // SpawnAt takes its points from the terrain's children, and this one is not among them, so the
    // pool is asked directly.
    GameObject* object = g.pooler->SpawnerGO(g.pooler->prefabObjectsTypeTarget[0], g.pooler->listObjectsTypeTarget, stray);
    auto* sprite = object->GetChild(0)->GetComponent<SpriteRenderer>();
    // 7 belongs to no row, so a change to any row's order would show.
    sprite->sortingOrder = 7;
    g.spawner->ValueOrderInLayer(stray, object);
    EXPECT_EQ(sprite->sortingOrder, 7);
    EXPECT_FLOAT_EQ(object->transform().position().z, 0);
}

// Nothing runs between the spawns, so no object goes back to its pool meanwhile and the requests
// pile up on the pool's size.
TEST(Game12Scene, StonesTakeTurnsAndThePoolsGrowOnlyWhenEveryObjectIsUp) {
    Random::InitState(1204);
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    EXPECT_EQ(g.pooler->listObjectsTypeTarget.size(), 8u);
    EXPECT_EQ(g.pooler->listObjectsTypeObstacle.size(), 2u);
    EXPECT_EQ(g.pooler->listTxtPunteggioOttenuto.size(), 3u);
    std::vector<std::string> stones;
    // The pool holds two stones, so the third and fourth request make it grow to 4. The names show
    // the two kinds in turn, in the grown part as well.
    for (int i = 0; i < 4; ++i) stones.push_back(g.SpawnAt(false, i)->gameObject()->name);
    EXPECT_EQ(stones, (std::vector<std::string>{"Sasso", "SassoGrande", "Sasso", "SassoGrande"}));
    EXPECT_EQ(g.pooler->listObjectsTypeObstacle.size(), 4u);
    for (int i = 0; i < 9; ++i) g.SpawnAt(true, i);
    EXPECT_EQ(g.pooler->listObjectsTypeTarget.size(), 9u) << "one fruit more than the pool held";
    // An untapped object lasts 1.8 s, so 3 s are enough for all thirteen to go down.
    ASSERT_TRUE(RunUntil([&] { return g.Standing().empty(); }, 3));
    // Every object back in the pools: the next ones reuse them.
    for (int i = 0; i < 4; ++i) g.SpawnAt(false, i);
    // The same thirteen requests again: unchanged sizes show that the returned objects were taken
    // before new ones were made.
    for (int i = 0; i < 9; ++i) g.SpawnAt(true, i);
    EXPECT_EQ(g.pooler->listObjectsTypeObstacle.size(), 4u);
    EXPECT_EQ(g.pooler->listObjectsTypeTarget.size(), 9u);
}

// The instance pointers are static and outlive a scene, so the second round would catch one that
// still led to the first play's object, or a new object that had given way to the old one.
TEST(Game12Scene, ASecondPlayInTheSameRunHasAPoolerAndATimerOfItsOwn) {
    for (int play = 0; play < 2; ++play) {
        Game12Play g;
        g.Load();
        ASSERT_TRUE(g.StartQuietPlay()) << "play " << play;
        ASSERT_NE(g.pooler, nullptr);
        EXPECT_EQ(PoolerManager12Script::instance.Get(), g.pooler) << "play " << play;
        EXPECT_FALSE(g.pooler->gameObject()->IsDestroyQueued());
        EXPECT_EQ(g.pooler->listObjectsTypeTarget.size(), 8u) << "play " << play;
        g.SpawnAt(true, 3);
        RunFrames(2);
        ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok") << "play " << play;
        EXPECT_EQ(g.gm->totalPoints, 1500) << "play " << play;
        // The timer registers again too: the clock of the second play runs.
        EXPECT_EQ(Timer12Script::instance.Get(), g.timer) << "play " << play;
        // Strictly less than the full time, so the clock has really ticked in this play and not
        // merely been set up.
        EXPECT_LT(g.timer->timeToStart, g.timer->time) << "play " << play;
    }
}

TEST(Game12Scene, AMouseClickGrabsAFruitAsTheFirstTouch) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    Obstacle12Script* fruit = g.SpawnAt(true, 5);
    RunSeconds(0.6);
    // The position goes in before the button, so the frame that sees the press already has the
    // pointer on the fruit. Press and release get a frame each, as a finger's tap does.
    Input::InjectMousePosition(Game12Play::ScreenOf(fruit->transform().position()));
    Input::InjectMouseButton(0, true);
    RunFrames(1);
    Input::InjectMouseButton(0, false);
    RunFrames(1);
    EXPECT_EQ(g.gm->totalPoints, 1500);
    EXPECT_EQ(g.gm->itemsRemaings, 19);
}

// The fruit is up for little more than half a second when it is tapped, well before it shrinks at
// 1.5 s, so nothing but the open panel explains the missing points.
TEST(Game12Scene, ATapOnTheOpenExitPanelGrabsNoFruitBehindIt) {
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    Obstacle12Script* fruit = g.SpawnAt(true, 3);
    RunSeconds(0.3);
    ASSERT_EQ(AutomationDriver::Execute("tap BtnExitGame"), "ok");
    RunSeconds(0.2);
    ASSERT_TRUE(g.scene->FindPath("Canvas/ExitGame/pnlExitGame/pnlAnimation")->activeInHierarchy());
    const Vector3 rest = g.Hand()->transform().position();
    // Again "ok" means no more than that the tap was sent; the panel takes it before it reaches
    // the fruit.
    ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
    EXPECT_EQ(g.gm->totalPoints, 0) << "the tap was the panel's";
    EXPECT_TRUE(fruit->GetComponent<Collider2D>()->IsEnabled());
    // The same point in the lower half sends the hand during play, and five frames would have
    // carried it most of the way.
    Game12Play::TapScreen({200, 300});
    RunFrames(3);
    EXPECT_EQ(g.Hand()->transform().position(), rest) << "a tap on the panel sends no hand";
}

TEST(Game12Scene, TapsBeforeThePlayStartsGrabNothing) {
    Game12Play g;
    g.Load();
    RunFrames(2);
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/pnlTutorial12/BtnAvanti_ChiudiPnlTutorial"), "ok");
    // During the countdown: a fruit put up by hand stays untouched.
    Obstacle12Script* fruit = g.SpawnAt(true, 0);
    // Full size, and far from the 6 s at which play begins, so the tap falls within the countdown.
    RunSeconds(0.6);
    ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_TRUE(fruit->GetComponent<Collider2D>()->IsEnabled());
}

TEST(Game12Scene, TheLogoIsTheSponsorsOrTheNeutralOne) {
    {
        Game12Play g;
        g.Load();
        auto* holder = g.scene->FindObjectOfType<ImgAdvertising12Script>(true);
        ASSERT_NE(holder, nullptr);
        // Checked before the comparison, because two missing sprites would also be equal.
        ASSERT_TRUE(holder->logoNull && holder->logoNull->IsValid());
        EXPECT_EQ(holder->imgAdvertising->sprite, holder->logoNull) << "no sponsor: the neutral logo";
    }
    // A sponsor's logo as the hub leaves it in the store: a bundle image.
    auto logo = std::make_shared<Sprite>(*framekit::ResourceSprite("Sprites/Games/G12/Uva"));
    logo->path = "assets/assetbundles/loghi/logo_sponsor.png";
    // Put in the store before the scene loads, as the hub would leave it; the holder then shows it
    // in place of the neutral logo.
    ObjectStorageScript::logo = logo;
    Game12Play g;
    g.Load();
    EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"), logo->path);
}

}  // namespace
