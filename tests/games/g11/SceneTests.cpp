// The snake scene on the headless clock: the start, the steering as a player does it, the
// pick-ups up to the last fruit, hits and popups, the gift-box pause, the final panel's ×5 stage,
// the sponsor template and a second play in one run.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/g11/ImgAdvertising11Script.h"
#include "games/g11/Joystick11Script.h"
#include "games/g11/TxtPunteggioOttenuto11Script.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g11/Game11TestSupport.h"

namespace {

// Conditions are looked at after whole frames, so an event may be seen up to one 60 Hz frame late;
// the small extra term absorbs rounding.
constexpr double kTolerance = 1.0 / 60.0 + 1e-6;

// Counts how often its object is switched on (a sound source plays on every activation).
struct EnableCounter : Component {
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

// The popups on the field, newest last.
std::vector<TxtPunteggioOttenuto11Script*> Popups(Scene& scene) {
    std::vector<TxtPunteggioOttenuto11Script*> live;
    // An object queued for destruction can still be found by the search, so those are left out and
    // a popup counts as gone as soon as its removal is queued.
    for (auto* p : scene.FindObjectsOfType<TxtPunteggioOttenuto11Script>(true))
        if (!p->gameObject()->IsDestroyQueued()) live.push_back(p);
    return live;
}

// Puts a pick-up straight ahead of the head, `steps` cells on.
const PickUp11& PlaceAhead(Play11& g, PickUpKind kind, int steps, FruitType type = FruitType::Obj00) {
    // The cell is worked out from the field's present heading: with the head at (4, 2) going
    // right, two steps on is (6, 2). The reference returned belongs to the field, so a caller that
    // needs the pick-up after it is eaten has to copy it.
    const Cell11 s = StepOf(g.Field().direction);
    const Cell11 h = g.Head();
    return g.Field().PlaceAt(kind, {h.x + s.x * steps, h.y + s.y * steps}, type);
}

// Gives a test an empty field on which it places what it needs. The pending gift box is cancelled
// first, as it would otherwise turn up in the middle of a longer test.
void ClearPickUps(Play11& g) {
    g.gm->CancelCall("InstantiateBonus");
    // The scene objects are looked up by the ids the field still holds, so they have to go before
    // the field forgets its pick-ups below.
    for (const PickUp11* p : g.Field().PickUps()) {
        if (GameObject* o = g.gm->PickUpObject(p->id)) GameObject::Destroy(o);
    }
    // A fruit set clears fruits and bombs; the last fruit's set lays nothing new.
    const int taken = g.Field().itemsTaken;
    g.Field().itemsTaken = g.Field().config.itemsToTake;
    g.Field().InstatiatePichUp(true);
    // Puts the real count back, so that the remaining-items label and the end of the play go on
    // from where they were.
    g.Field().itemsTaken = taken;
}

// All times count from the tap that closes the tutorial: the countdown image at 1 s, the play at
// 5.2 s and the gift box at 12 s.
TEST(Game11Scene, TheTutorialStartsAnImageCountdownAndThePlayFiveSecondsLater) {
    Play11 g;
    g.Load();
    RunFrames(2);
    EXPECT_EQ(g.Text("Canvas/pnlElementiRimanti/txtElementiRimanti"), "30");
    EXPECT_EQ(g.gm->state, GameState::pause);
    RunSeconds(3);
    EXPECT_EQ(g.Head(), (Cell11{0, 0})) << "the snake waits through the tutorial";
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/pnlTutorial11/BtnAvanti_ChiudiPnlTutorial"), "ok");
    const double start = Time::time - kFrame;  // the tap lands one frame before the driver returns
    EXPECT_EQ(g.Field().PickUps(PickUpKind::Coin).size(), 1u) << "the first fruit is laid at once";
    EXPECT_EQ(g.Field().PickUps(PickUpKind::Obstacle).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return g.gm->canvasManager11->imgCountDown->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - start, 1.0, kTolerance);
    EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgCountDown"), "Sprites/Games/Frame/Conto3");
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 6));
    EXPECT_NEAR(Time::time - start, 5.2, kTolerance);
    EXPECT_FALSE(g.gm->canvasManager11->imgCountDown->activeSelf()) << "hidden at 5 s";
    EXPECT_EQ(g.scene->FindPath("Canvas/txtTimeToStartDisplay"), nullptr) << "no text countdown";
    // The gift box 12 s after the tutorial: about 6.8 s into the play.
    ASSERT_TRUE(RunUntil([&] { return !g.Field().PickUps(PickUpKind::Bonus).empty(); }, 10));
    EXPECT_NEAR(Time::time - start, 12.0, kTolerance);
}

TEST(Game11Scene, KeysTurnAtOnceAndARefusedReversalIsRememberedAsSent) {
    // A play without a seed of its own draws its field from the process-wide source, so a fixed
    // state here makes the pick-ups the same on each run.
    Random::InitState(3);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    ASSERT_EQ(g.Field().direction, PlayerDirection::Right);
    const Cell11 h = g.Head();
    Input::InjectKey("left", true);
    RunFrames(1);
    Input::InjectKey("left", false);
    EXPECT_EQ(g.Head(), h) << "left is refused while heading right";
    EXPECT_EQ(g.input->currentDirection, PlayerDirection::Left) << "but remembered as sent";
    // The snake already heads right, but the last direction sent was left, so this key counts as a
    // change and brings a step. Had the refused left been forgotten, the key would have nothing to
    // change.
    Input::InjectKey("right", true);
    RunFrames(1);
    Input::InjectKey("right", false);
    EXPECT_EQ(g.Head(), (Cell11{h.x + 1, h.y})) << "right is sent again and steps at once";
    // Turns in successive frames step once a frame.
    const char* keys[] = {"up", "right", "up", "right", "up"};
    // The keys alternate so that each one is a turn. From (x, y) the five of them end at (x + 2, y
    // + 3), one cell a frame and far quicker than the step timer.
    Cell11 expected = g.Head();
    for (const char* key : keys) {
        Input::InjectKey(key, true);
        RunFrames(1);
        Input::InjectKey(key, false);
        expected = std::string(key) == "up" ? Cell11{expected.x, expected.y + 1} : Cell11{expected.x + 1, expected.y};
        EXPECT_EQ(g.Head(), expected) << key;
    }
    // Then the step timer, restarted by the last turn: 0.1 s to the next step.
    const Cell11 before = g.Head();
    const double turned = Time::time;
    // No key is held any more, so the next move can come only from the timer, and it goes up
    // because up was the last turn.
    ASSERT_TRUE(RunUntil([&] { return g.Head() != before; }, 1));
    EXPECT_NEAR(Time::time - turned, 0.1, 0.02 + kTolerance);
    EXPECT_EQ(g.Head(), (Cell11{before.x, before.y + 1}));
}

TEST(Game11Scene, ButtonsAndTheJoystickSteerAndWinOverASwipe) {
    Random::InitState(4);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    // An arrow button and a swipe in the same frame: the button wins.
    const Cell11 h = g.Head();
    // The snake heads right here, so both up and down are legal turns and the cell it reaches
    // shows which input won: y + 1 for the swipe, y - 1 for the button.
    Input::InjectTouch(0, TouchPhase::Began, {100, 1000});
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {100, 1400});  // a swipe up on release
    g.input->BtnArrowBottom();
    RunFrames(1);
    EXPECT_EQ(g.Head(), (Cell11{h.x, h.y - 1})) << "down, from the button";
    EXPECT_TRUE(g.input->imgsArrows[2]->activeSelf()) << "the down arrow is highlighted";
    EXPECT_FALSE(g.input->imgsArrows[0]->activeSelf());
    // A tapped arrow on the screen.
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/arrows/BtnArrowRight"), "ok");
    EXPECT_EQ(g.Field().direction, PlayerDirection::Right);
    // The joystick: right once past a third of its radius, nothing more in that sector, up past
    // the diagonal.
    auto* joystick = g.scene->FindObjectOfType<Joystick11Script>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(AutomationDriver::Execute("press Canvas/FixedJoystick"), "ok");
    // A press at the centre has no offset, so it must not choose a direction.
    EXPECT_EQ(joystick->lastDirection, Vector2(0));
    ASSERT_EQ(AutomationDriver::Execute("release Canvas/FixedJoystick"), "ok");
    const Vector2 centre = joystick->background->screenCenter();
    // Half the background's width in canvas units, times the canvas scale, gives the radius in
    // screen pixels. The offsets passed to dragTo are fractions of this radius, so the checks hold
    // at any screen size.
    const float radius = joystick->background->sizeDelta().x / 2 * joystick->canvas->scaleFactor();
    int sent = 0;
    PlayerDirection last = PlayerDirection::None;
    auto dragTo = [&](Vector2 offset) {
        PointerEventData data;
        data.position = centre + offset * radius;
        const bool before = g.input->isTouchingButton;
        joystick->OnDrag(data);
        // Counts a direction when the touch flag goes from off to on within one drag event. The
        // frame run afterwards lets the input use the flag up, so that a later direction can be
        // counted again.
        if (!before && g.input->isTouchingButton) {
            ++sent;
            // Right and up are the two directions these drags should give; anything else becomes
            // None and fails the checks on it.
            last = g.input->isTouchingButtonRight ? PlayerDirection::Right
                   : g.input->isTouchingButtonUp  ? PlayerDirection::Up
                                                  : PlayerDirection::None;
        }
        RunFrames(1);
    };
    // Forgets the sector the joystick last sent, so that the first drag past the threshold counts
    // as new.
    joystick->lastDirection = Vector2(0);
    g.Field().direction = PlayerDirection::Down;  // so that right is a turn
    // The field, the snake and the input each keep a direction. They are set together, since a
    // leftover right in one of them could swallow the turn under test.
    g.snake->direction = PlayerDirection::Down;
    g.input->currentDirection = PlayerDirection::Down;
    // 0.30 lies below a third of the radius and sends nothing, while the next offset, (0.40, 0.1),
    // has a length of about 0.41 and does.
    dragTo({0.30f, 0});
    EXPECT_EQ(sent, 0);
    dragTo({0.40f, 0.1f});
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(last, PlayerDirection::Right);
    EXPECT_EQ(g.Field().direction, PlayerDirection::Right);
    dragTo({0.8f, 0.3f});
    // Just below the diagonal, x still outweighs y and the sector stays right. Swapping the two
    // values to (0.69, 0.7) crosses into the up sector, so one small move tells the sectors apart.
    dragTo({0.7f, 0.69f});
    EXPECT_EQ(sent, 1) << "the right sector sends once";
    dragTo({0.69f, 0.7f});
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(last, PlayerDirection::Up);
    EXPECT_EQ(g.Field().direction, PlayerDirection::Up);
    // A finger's drag on the screen: 100 reference units to the right of the knob's centre is
    // past a third of the 180-unit radius, so the snake turns right; the knob then springs back.
    const Cell11 before = g.Head();
    ASSERT_EQ(AutomationDriver::Execute("drag Canvas/FixedJoystick 100 0 0.1"), "ok");
    EXPECT_EQ(g.Field().direction, PlayerDirection::Right);
    EXPECT_EQ(joystick->lastDirection, Vector2(1, 0));
    EXPECT_NE(g.Head(), before);
    // The knob has to be back at its centre once the finger lifts, although the last direction
    // sent stays remembered.
    EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2(0, 0));
}

// Follows one fruit from the bite to the removal of its object: points, sound and popup come at
// the bite, the new segment at the next step, and the popup and the object go later on their own
// timers.
TEST(Game11Scene, AFruitScoresTenWithAWhitePopupAndGrowsASegmentOfItsProduct) {
    Random::InitState(5);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    auto* sound = g.gm->audioManager11->audioG1_04Raccolta_frutto[0]->gameObject()->AddComponent<EnableCounter>();
    // Copied rather than held by reference, because the field drops the fruit when it is eaten and
    // its cell is still needed to place the popup.
    const PickUp11 fruit = PlaceAhead(g, PickUpKind::Coin, 2, FruitType::Obj02);
    GameObject* fruitObject = g.gm->PickUpObject(fruit.id);
    ASSERT_NE(fruitObject, nullptr);
    // The raw pointer would dangle once the object is destroyed; the weak reference can be asked
    // afterwards and then gives null.
    const WeakRef<GameObject> fruitRef(fruitObject);
    EXPECT_EQ(fruitObject->parent()->name, "trListCoins");
    ASSERT_TRUE(RunUntil([&] { return g.gm->totalPoints == 10; }, 1));
    EXPECT_EQ(sound->enabled, 1);
    EXPECT_EQ(g.Text("Canvas/imgScore/txtPoints"), "10");
    EXPECT_FALSE(fruitObject->activeSelf()) << "the eaten fruit goes at once";
    auto popups = Popups(*g.scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->txtPunteggioOttenuto->text(), "+10");
    EXPECT_EQ(popups[0]->txtPunteggioOttenuto->color, Color(1, 1, 1, 1));
    EXPECT_NEAR(glm::length(Vector3(popups[0]->transform().position()) - (CellToWorld(fruit.cell) + Vector3(0, 0, -0.2f))),
                0, 0.05f);
    // The segment grows at the next step and shows the fruit's product.
    const size_t before = g.snake->nodes.size();
    // The length was read after the points had arrived, so this also shows that the bite itself
    // adds no segment. The label drops from 30 to 29 with the growth.
    ASSERT_TRUE(RunUntil([&] { return g.snake->nodes.size() == before + 1; }, 1));
    EXPECT_EQ(g.snake->nodes.back()->name, "Tail2");
    EXPECT_EQ(g.Text("Canvas/pnlElementiRimanti/txtElementiRimanti"), "29");
    // The popup rises and fades, and is gone 1.2 s after it showed.
    RunSeconds(1.05);
    EXPECT_NEAR(popups[0]->transform().position().y - CellToWorld(fruit.cell).y, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(popups[0]->txtPunteggioOttenuto->GetComponent<CanvasGroup>()->alpha, 0);
    RunSeconds(0.2);
    EXPECT_TRUE(Popups(*g.scene).empty());
    // Together with the waits above, this is at least 2.25 s after the bite, beyond the 2 s for
    // which the eaten fruit's object is kept.
    RunSeconds(1);
    EXPECT_EQ(fruitRef.Get(), nullptr) << "taken apart 2 s after it was eaten";
}

TEST(Game11Scene, ABombCostsFiveDownToZeroWithARedPopupAndAFlash) {
    Random::InitState(6);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    // With 3 points a cost of 5 would give -2, so the total has to stop at 0. The popup still
    // shows the full -5, not the 3 points really lost.
    g.gm->SetPoints(3);
    PlaceAhead(g, PickUpKind::Obstacle, 2);
    ASSERT_TRUE(RunUntil([&] { return !Popups(*g.scene).empty(); }, 1));
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.Text("Canvas/imgScore/txtPoints"), "0");
    auto* popup = Popups(*g.scene).back();
    EXPECT_EQ(popup->txtPunteggioOttenuto->text(), "-5");
    EXPECT_EQ(popup->txtPunteggioOttenuto->color, Color(1, 0, 0, 1));
    // The hit flash: red half of every 0.1 s for 2 s, then the snake's own colour (held in
    // place, so that nothing else is hit meanwhile).
    g.snake->isGameOver = true;
    bool sawRed = false;
    // Twelve frames are 0.2 s, two whole flash periods. Red lasts 0.05 s of each, about three
    // frames, so looking once a frame cannot miss it.
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        sawRed = sawRed || g.snake->matSnake->color == Color(1, 0, 0, 1);
    }
    EXPECT_TRUE(sawRed);
    // With the 0.2 s already watched this makes 2.2 s, just past the end of the flash, so the
    // colour has to be the original one again.
    RunSeconds(2);
    EXPECT_EQ(g.snake->matSnake->color, g.snake->originalColor);
    EXPECT_EQ(g.snake->nodes.size(), 3u) << "a hit leaves the length as it was";
}

// The cells before and after the wrap both lie at a wall, so a crossing could easily be charged
// twice. The test pins it to one hit, one popup and a total of 95 rather than 90.
TEST(Game11Scene, CrossingAWallIsOneHitAndTheSnakeComesBackOnTheOtherSide) {
    Random::InitState(7);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    g.gm->SetPoints(100);
    const int wallX = g.Field().config.walls.x;
    ASSERT_GT(wallX, 5);
    // The snake starts near the middle and runs right, so a negative x can be reached only by
    // wrapping. With the wall at 16 cells this waits for x = -14, two cells clear of the left
    // wall.
    ASSERT_TRUE(RunUntil([&] { return g.Head().x == -wallX + 2; }, 10));
    EXPECT_EQ(g.gm->totalPoints, 95) << "one hit for the crossing";
    EXPECT_EQ(Popups(*g.scene).size(), 1u);
    const float rightWall = g.scene->FindPath("walls/rightWall")->transform().position().x;
    // The popup rises but does not drift sideways, so its x still tells which wall was hit: the
    // right one, where the snake left, and not the left one, where it came back.
    EXPECT_NEAR(Popups(*g.scene)[0]->transform().position().x, rightWall, 1e-4);
    // The drawn head has to wrap as the field's cell does: with cells 0.2 units wide, x = -14 is
    // drawn at -2.8.
    EXPECT_NEAR(g.snake->headBody->transform().position().x, (-wallX + 2) * Metrics::node, 1e-4);
}

TEST(Game11Scene, TheTwentyNinthFruitLaysTheLastAndTheLastEndsThePlayAStepLater) {
    Random::InitState(8);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    // Jumps close to the end, so that the fruit placed next is the 29th and the set laid after it
    // is the last.
    g.Field().itemsTaken = 28;
    PlaceAhead(g, PickUpKind::Coin, 1);
    ASSERT_TRUE(RunUntil([&] { return g.Field().itemsTaken == 29; }, 1));
    EXPECT_EQ(g.Text("Canvas/pnlElementiRimanti/txtElementiRimanti"), "1");
    ASSERT_EQ(g.scene->FindPath("trListCoins")->childCount(), 2u) << "the eaten fruit, still going, and the 30th";
    ASSERT_EQ(g.scene->FindPath("trListBombs")->childCount(), 1u);
    // The bot eats the 30th.
    ASSERT_TRUE(g.Bot([&] { return g.gm->totalPoints >= 20 && g.Field().createNodeAtTail; }, 30, false));
    EXPECT_TRUE(g.Field().PickUps(PickUpKind::Coin).empty());
    EXPECT_TRUE(g.Field().PickUps(PickUpKind::Obstacle).empty()) << "the last fruit lays nothing";
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    // Steps come every 0.1 s, so 0.2 s is enough for the step that grows the last segment, and it
    // is this step that starts the end of the play.
    ASSERT_TRUE(RunUntil([&] { return g.Field().itemsTaken == 30; }, 0.2));
    EXPECT_TRUE(g.gm->IsGameOverStarted()) << "ended at the step that grew the 30th";
    EXPECT_EQ(g.Text("Canvas/pnlElementiRimanti/txtElementiRimanti"), "0");
    // The snake goes on for the 0.5 s before the game-over sequence pauses the play.
    const Cell11 moving = g.Head();
    // 0.3 s falls inside the 0.5 s delay, so the snake must still be moving; the wait after it
    // covers the rest of the delay.
    RunSeconds(0.3);
    EXPECT_NE(g.Head(), moving);
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::pause; }, 0.5));
    const Cell11 stopped = g.Head();
    RunSeconds(1);
    EXPECT_EQ(g.Head(), stopped);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
}

}  // namespace

namespace {

// Times count from the moment the multiplier turns on: the pause begins 0.2 s later and ends at
// 2.7 s, which leaves 2.5 s with the bonus panel up.
TEST(Game11Scene, TheGiftBoxPausesThePlayAndTurnsOnTheMultiplier) {
    Random::InitState(9);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    auto* sound = g.gm->audioManager11->audioG1_03Pacco_regalo->gameObject()->AddComponent<EnableCounter>();
    PlaceAhead(g, PickUpKind::Bonus, 1);
    ASSERT_TRUE(RunUntil([&] { return g.gm->isMultiplier; }, 1));
    const double taken = Time::time;
    EXPECT_EQ(sound->enabled, 1);
    EXPECT_TRUE(g.gm->canvasManager11->imgX2->activeSelf());
    EXPECT_TRUE(g.Field().PickUps(PickUpKind::Bonus).empty());
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::pause; }, 1));
    EXPECT_NEAR(Time::time - taken, 0.2, kTolerance);
    EXPECT_TRUE(g.gm->canvasManager11->pnlBonus->activeSelf());
    const Cell11 held = g.Head();
    // Read once the pause has begun, so any later difference would be time taken from the player,
    // and with it extra points.
    const float clock = g.timer->timeToStart;
    // The key is sent while the play is paused, and a turn normally steps at once, so a head that
    // stays put shows that the input is ignored and not just the step timer.
    Input::InjectKey("up", true);
    RunFrames(1);
    Input::InjectKey("up", false);
    RunSeconds(1);
    EXPECT_EQ(g.Head(), held) << "the snake and its input stand still";
    EXPECT_FLOAT_EQ(g.timer->timeToStart, clock) << "and so does the clock";
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 3));
    EXPECT_NEAR(Time::time - taken, 2.7, kTolerance);
    EXPECT_FALSE(g.gm->canvasManager11->pnlBonus->activeSelf());
}

// The gift-box pause and an ended play both use the pause state. When the first runs out, it has
// to notice that the play is over, or it would set the snake moving behind the final panel.
TEST(Game11Scene, APlayThatEndsDuringTheGiftBoxPauseStaysEnded) {
    Random::InitState(10);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    ClearPickUps(g);
    PlaceAhead(g, PickUpKind::Bonus, 1);
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::pause; }, 1));
    // Ends the play while the gift box's own timer is still running, so that its resume comes due
    // after the end.
    g.gm->GameOver();
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    const Cell11 held = g.Head();
    RunSeconds(1);  // past the pause's end, 2.7 s after the gift box
    EXPECT_EQ(g.gm->state, GameState::pause) << "the pause's end did not resume the ended play";
    EXPECT_FALSE(g.gm->canvasManager11->pnlBonus->activeSelf());
    EXPECT_EQ(g.Head(), held);
}

// The final panel after a play of 300 points with 20 s left: the extra points, then ×5 after the
// gift box, capped at 50000.
TEST(Game11Scene, TheFinalPanelMultipliesTheTotalFivefoldAfterTheGiftBox) {
    // 300 points and 6000 extra make 6300, stored as it is or, after the gift box, as 31500. In
    // the last case 9000 + 6000 = 15000, and five times that is 75000, which the cap brings down
    // to 50000.
    struct Case {
        int points;
        bool multiplier;
        int afterExtra, stored;
    } cases[] = {{300, true, 6300, 31500}, {300, false, 6300, 6300}, {9000, true, 15000, 50000}};
    for (const Case& c : cases) {
        Random::InitState(11);
        Play11 g;
        g.Load();
        ASSERT_TRUE(g.StartPlay());
        ClearPickUps(g);
        g.snake->isGameOver = true;  // nothing is hit while the panel counts
        g.gm->SetPoints(c.points);
        g.gm->isMultiplier = c.multiplier;
        // 20 s left are worth 300 points each, which makes the 6000 checked below. The timer is
        // refreshed once by hand and then paused, so that none of the 20 s run off before the
        // panel reads them.
        g.timer->timeToStart = 20;
        g.timer->UpdateLevelTimer();
        g.timer->isPause = true;
        EXPECT_EQ(static_cast<int>(g.timer->TimeToAddExtraPoints()), 6000);
        // A value no play can store, so the check at the end cannot pass on what the previous case
        // left behind. The log is cleared for the same reason.
        ObjectStorageScript::puntiPartitaAttuale = -1;
        LogSink::Clear();
        g.gm->GameOver();
        ASSERT_TRUE(RunUntil([&] { return g.panel->TotalPoints() == c.afterExtra; }, 10)) << c.points;
        EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale11/pnlPunteggioFinale/imgPannello/txtTimerCountDown"),
                  "00:00.00") << "the extra points counted down";
        GameObject* x5 = g.panel->backgroundBonusX5;
        if (c.multiplier) {
            ASSERT_TRUE(RunUntil([&] { return x5->activeSelf(); }, 3));
            EXPECT_FALSE(g.panel->txtScore->gameObject()->activeSelf());
            EXPECT_FALSE(g.panel->txtTimerCountDown->gameObject()->activeSelf());
            EXPECT_FALSE(g.panel->lblPuntiExtra->activeSelf());
            EXPECT_FALSE(g.panel->imgTimer->activeSelf());
            const double shown = Time::time;
            ASSERT_TRUE(RunUntil([&] { return g.panel->TotalPoints() == c.stored; }, 3));
            EXPECT_NEAR(Time::time - shown, 1.0, 0.05) << "0.5 s, then a 0.5 s count";
            EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale11/pnlPunteggioFinale/imgPannello/txtTotalPoints"),
                      c.stored == 50000 ? "50.000" : "31.500");
        }
        if (!c.multiplier) {
            // The stage appears within a few seconds when it is due, so the test waits a while
            // before concluding that it stays away.
            RunSeconds(1);
            EXPECT_FALSE(x5->activeSelf()) << "no ×5 stage without the gift box";
        }
        ASSERT_TRUE(RunUntil(HubLoaded, 10));
        EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, c.stored);
        EXPECT_TRUE(LogSink::Contains("TotalPoints: " + std::to_string(c.stored)));
    }
}

TEST(Game11Scene, SponsorTwentyOneShowsItsOwnProductsBadgeAndLogoUnlessTheStoreHasALogo) {
    for (int sponsor : {21, 3}) {
        Random::InitState(12);
        // The sponsor is set before Load, because the badge and the logo are already checked right
        // after it.
        ObjectStorageScript::idSponsor = sponsor;
        Play11 g;
        g.Load();
        const bool torvano = sponsor == 21;
        EXPECT_EQ(ImgAdvertising11Script::isBrivoTemplate, !torvano);
        EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgScore"),
                  torvano ? "Sprites/Games/G11/PuntiSponsor" : "Sprites/Games/G11/PuntiCatena");
        EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"),
                  torvano ? "Sprites/Games/G11/LogoSponsor" : "Sprites/Games/G11/LogoCatena");
        ASSERT_TRUE(g.StartPlay());
        ClearPickUps(g);
        // The same fruit type stands for a different product in each template: Obj01 is Banana for
        // sponsor 21 and Ciliegie for sponsor 3. The new tail segment has to show the template's
        // own picture.
        PlaceAhead(g, PickUpKind::Coin, 1, FruitType::Obj01);
        const size_t before = g.snake->nodes.size();
        ASSERT_TRUE(RunUntil([&] { return g.snake->nodes.size() == before + 1; }, 1));
        auto* product = g.snake->nodes.back()->Find("product")->GetComponent<SpriteRenderer>();
        EXPECT_EQ(product->sprite->name, torvano ? "Sprites/Games/G11/Banana" : "Sprites/Games/G11/Ciliegie");
        // Eating the placed fruit made the field lay the next one by itself. Its type is drawn at
        // random, so the expected picture is looked up by that type, in row 0 for the common
        // template and row 1 for sponsor 21.
        const auto fruits = g.Field().PickUps(PickUpKind::Coin);
        ASSERT_EQ(fruits.size(), 1u);
        const char* products[2][4] = {{"Mela", "Ciliegie", "Pera", "Arancia"}, {"Fragola", "Banana", "Uva", "Limone"}};
        EXPECT_EQ(g.gm->PickUpObject(fruits[0]->id)->Find("product")->GetComponent<SpriteRenderer>()->sprite->name,
                  std::string("Sprites/Games/G11/") + products[torvano][static_cast<int>(fruits[0]->fruitType)]);
    }
    // A logo sent with the play wins over the template's.
    ObjectStorageScript::idSponsor = 21;
    // The sponsor is still 21, whose template would show LogoSponsor, so finding LogoNeutro proves
    // that the store's logo took its place.
    ObjectStorageScript::logo = framekit::ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    Play11 g;
    g.Load();
    EXPECT_EQ(g.scene->FindPath("Canvas/imgAdvertising")->GetComponent<Image>()->sprite->name,
              "Sprites/Games/Frame/LogoNeutro");
}

TEST(Game11Scene, ASecondPlayInOneRunStartsClean) {
    Random::InitState(13);
    Play11 first;
    first.Load();
    ASSERT_TRUE(first.StartPlay());
    // Points left over from the first play would show up as 40 in the second one's total.
    first.gm->SetPoints(40);
    // The first play is still in scope while the second loads, so the static instances have to
    // move over to the new objects and not keep the earlier ones.
    Play11 second;
    second.Load();
    EXPECT_EQ(GameManager11Script::instance.Get(), second.gm) << "the first play's manager is forgotten";
    EXPECT_EQ(Timer11Script::instance.Get(), second.timer);
    EXPECT_EQ(PlayerInput11Script::instance.Get(), second.input);
    EXPECT_EQ(Joystick11Script::instance.Get(), second.scene->FindObjectOfType<Joystick11Script>());
    EXPECT_FALSE(second.gm->gameObject()->IsDestroyQueued());
    ASSERT_TRUE(second.StartPlay());
    EXPECT_EQ(second.gm->totalPoints, 0);
    EXPECT_EQ(second.Field().itemsTaken, 0);
    const Cell11 h = second.Head();
    // 0.25 s spans at least two steps of the 0.1 s timer, so a snake that is driven at all has
    // left its cell.
    RunSeconds(0.25);
    EXPECT_NE(second.Head(), h) << "the second play's snake moves";
}

TEST(Game11Scene, ASeededPlayDrawsItsFieldFromTheSeedAloneAndIsRecordedAndATrialOrAPlayWithoutOneIsNot) {
    // The first fruit and bomb of a play, whatever the process-wide source was left at.
    auto firstPair = [](uint32_t processSeed, Play11& g) {
        // Each caller passes a different process seed, so equal fields can come only from the
        // play's own seed, and different ones show that the process-wide source was used.
        Random::InitState(processSeed);
        g.Load();
        EXPECT_TRUE(g.StartPlay());
        std::vector<Cell11> cells;
        for (const PickUp11* p : g.Field().PickUps()) cells.push_back(p->cell);
        return cells;
    };
    ObjectStorageScript::playSeed = 777001;
    Play11 a, b;
    const std::vector<Cell11> first = firstPair(1, a);
    const std::vector<Cell11> again = firstPair(2, b);
    // Makes sure that both the fruit and the bomb were found, since two empty lists would also
    // compare equal.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, again) << "the play's seed alone draws the field";
    EXPECT_TRUE(b.gm->IsRecorded());
    // A play that stops before its gift box is due lays none afterwards, and hands its record to
    // the session store when it stops.
    ObjectStorageScript::playLog.clear();
    // The call has to be pending before the end; otherwise finding none afterwards would prove
    // nothing.
    ASSERT_TRUE(b.gm->IsCallPending("InstantiateBonus"));
    b.gm->GameOver();
    ASSERT_TRUE(RunUntil([&] { return b.gm->state == GameState::pause; }, 2));
    EXPECT_FALSE(b.gm->IsCallPending("InstantiateBonus")) << "a gift box is still due after the play stopped";
    EXPECT_EQ(ObjectStorageScript::playLog.rfind("sn.1 w", 0), 0u) << ObjectStorageScript::playLog;
    // A gift box is logged as a token starting with b, so the record must hold none when the play
    // stopped before one was laid.
    EXPECT_EQ(ObjectStorageScript::playLog.find(" b"), std::string::npos) << ObjectStorageScript::playLog;

    // A trial, even with the last play's seed still in the store, draws from the process-wide
    // source and nothing is kept; so does a play with no seed.
    ObjectStorageScript::isProva = true;
    // Emptied once here and checked at the very end, so a record kept by any of the three plays in
    // between would show.
    ObjectStorageScript::playLog.clear();
    Play11 c, d;
    const std::vector<Cell11> trial = firstPair(5, c);
    EXPECT_NE(trial, firstPair(6, d)) << "the process-wide source draws a trial";
    EXPECT_FALSE(d.gm->IsRecorded());
    ObjectStorageScript::isProva = false;
    // Zero stands for no seed, and the trial flag is off again, so this play is left unrecorded
    // for want of a seed alone.
    ObjectStorageScript::playSeed = 0;
    Play11 e;
    EXPECT_NE(firstPair(7, e), trial) << "the process-wide source draws a play with no seed";
    EXPECT_FALSE(e.gm->IsRecorded());
    e.gm->GameOver();
    RunUntil([&] { return SceneManager::GetActiveScene() != e.scene; }, 20);
    EXPECT_EQ(ObjectStorageScript::playLog, "");
}

}  // namespace

namespace {

// Runs the tutorial twice, once untouched and once with a tap for each hint, and expects the play
// to start by itself both times, 5.2 s after the panel closes.
TEST(Game11Scene, TheTutorialRunsItsThreeHintsAndStartsThePlayByItself) {
    // Untouched, the hints take 0.5 + (0.5 + 2.8 + 1) + (0.5 + 3 + 1) + (0.5 + 3 + 1.1) = 13.9 s;
    // each press of the forward button cuts the hint on show short.
    for (bool press : {false, true}) {
        Play11 g;
        g.Load();
        const double start = Time::time;
        GameObject* bomb = g.scene->FindPath("Canvas/pnlTutorial11/animTestoBomba");
        ASSERT_NE(bomb, nullptr);
        if (press) {
            for (const char* hint : {"animSerpenteMela", "animSerpenteBomba", "animSerpenteBonus"}) {
                GameObject* shown = g.scene->FindPath(std::string("Canvas/pnlTutorial11/") + hint);
                // Waits for each hint to be on show before tapping, so that every press cuts its
                // own hint short and none falls into the gap between two.
                ASSERT_TRUE(RunUntil([&] { return shown->activeSelf(); }, 15)) << hint;
                ASSERT_EQ(AutomationDriver::Execute("tap Canvas/pnlTutorial11/BtnAvanti"), "ok");
            }
        } else {
            ASSERT_TRUE(RunUntil([&] { return bomb->activeSelf(); }, 10));
            // This text belongs to the second hint and comes up at 4.8 s: the 0.5 s lead-in plus
            // 4.3 s for the first hint.
            EXPECT_NEAR(Time::time - start, 0.5 + 0.5 + 2.8 + 1, 2 * kTolerance);
        }
        ASSERT_TRUE(RunUntil([&] { return !g.scene->FindPath("Canvas/pnlTutorial11")->activeSelf(); }, 20));
        const double closed = Time::time - start;
        // Well under the 13.9 s of an untouched run, yet loose enough for the gaps between hints,
        // which are still played.
        if (press) EXPECT_LT(closed, 9.0);
        else EXPECT_NEAR(closed, 13.9, 2 * kTolerance);
        EXPECT_FALSE(g.Field().PickUps(PickUpKind::Coin).empty()) << "the play manager's StartGame ran";
        ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 6));
        EXPECT_NEAR(Time::time - start - closed, 5.2, 2 * kTolerance);
    }
}

TEST(Game11Scene, TheBackgroundFillsTheViewAndTheWallsStandOnItsLastWholeCells) {
    Play11 g;
    g.Load();
    RunFrames(1);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The height the camera sees at 10 units, the distance of the background: twice the distance
    // times the tangent of half the view angle. Here it is about 11.54, so half of it is the 5.77
    // used below.
    const float h = 2 * 10 * std::tan(0.5f * camera->fieldOfView * math::kDeg2Rad);
    GameObject* plane = g.scene->FindPath("backgroundPlane");
    // The sprite's own size times the object's scale is what shows on screen, so the two are
    // multiplied before being compared with the view.
    const Vector2 size = plane->GetComponent<SpriteRenderer>()->size();
    EXPECT_NEAR(size.x * plane->transform().localScale.x, h * camera->aspect(), 1e-3);
    EXPECT_NEAR(size.y * plane->transform().localScale.y, h, 1e-3);
    EXPECT_NEAR(plane->transform().position().z, 0, 1e-4) << "10 units before the camera";
    // A 9:16 screen: the view's half width 3.25 rounds down to 3.2, its half height 5.77 to 5.6.
    EXPECT_NEAR(g.scene->FindPath("walls/rightWall")->transform().position().x, 3.2f, 1e-4);
    EXPECT_NEAR(g.scene->FindPath("walls/leftWall")->transform().position().x, -3.2f, 1e-4);
    EXPECT_NEAR(g.scene->FindPath("walls/topWall")->transform().position().y, 5.6f, 1e-4);
    EXPECT_NEAR(g.scene->FindPath("walls/bottomWall")->transform().position().y, -5.6f, 1e-4);
    // The field's walls are counted in cells of 0.2 units from the centre: 3.2 / 0.2 = 16 and 5.6
    // / 0.2 = 28. They must agree with the drawn walls, or the snake would be hit away from what
    // the player sees.
    EXPECT_EQ(g.Field().config.walls.x, 16);
    EXPECT_EQ(g.Field().config.walls.y, 28);
    for (const char* wall : {"leftWall", "rightWall", "topWall", "bottomWall"})
        EXPECT_EQ(g.scene->FindPath(std::string("walls/") + wall)->tag, "Wall");
}

}  // namespace
