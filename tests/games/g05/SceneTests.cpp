// The can knockdown scene on the headless clock: the end of the play (counter empty, last throw),
// the extra-throw can, the ×5 stage and the stored total, the throw indicators, the clock, the
// flick and the aim, and the mends that keep every play going to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g05/AudioManager05Script.h"
#include "games/g05/ImgAdvertising05Script.h"
#include "games/g05/TouchController05Script.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g05/Game05TestSupport.h"

namespace {

using knockdown05::Throws05;

/// Aim fractions of the screen: at the pyramid's middle, and far to the left of the counter.
constexpr float kAimX = 0.5f, kAimPyramidY = 0.46f, kAimMissX = 0.0f, kAimMissY = 0.3f;

// Gives the game seconds from `from`, a reading of Time::time, until the final panel shows, or −1
// if it does not within 10 s. A caller that only asks for more than 0 therefore also catches a
// panel that never came.
double PanelShownAfter(Game05Play& g, double from) {
    if (!RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 10)) return -1;
    return Time::time - from;
}

// The current ball's place.
Vector3 BallAt(Game05Play& g) {
    // With no ball the place is far out on every axis, so a missing ball cannot pass for one still
    // waiting at z below −14.
    return g.gm->CurrentBall() ? g.gm->CurrentBall()->transform().position() : Vector3(1e9f);
}

// The play has two ways to end, the last throw or an empty counter. This one empties the counter
// with the first ball unthrown, so the throws cannot be what ended it.
TEST(Game05Scene, EmptyingTheCounterEndsThePlayTwoSecondsLaterWithThrowsLeft) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    // The count starts at 4, and making the first ball has already taken one.
    ASSERT_EQ(g.gm->lives, 3);
    for (int i = 0; i < 10; ++i) g.DropCan(i);
    ASSERT_TRUE(RunUntil([&] { return g.CansStanding() == 0; }, 1));
    const double emptied = Time::time;
    EXPECT_EQ(g.CansFallen(), 10);
    EXPECT_EQ(g.gm->lives, 4) << "the extra-throw can fell too";
    // Stops two frames short of the 2 s, so the panel is caught both when it comes early and, by
    // the next measurement, when it comes late.
    RunSeconds(2 - 2 * kFrame);
    EXPECT_FALSE(g.panel->pnlPunteggioFinale->activeSelf()) << "the panel came early";
    EXPECT_NEAR(PanelShownAfter(g, emptied), 2.0, kFrame + 1e-6);
    EXPECT_GT(g.gm->lives, 1) << "throws were left";
    EXPECT_TRUE(g.timer->isGameOver);
}

// The ten cans give 3000 and the 20 s left give 200. The total of 3200 is multiplied after the
// extra points are added, giving 16000; multiplying the cans alone would give 15200.
TEST(Game05Scene, TheMultiplierCanStoresThePointsAndExtraPointsTimesFive) {
    // A percentage of 0 leaves the can values unscaled.
    ObjectStorageScript::percentPoints = 0;
    Game05Play g;
    g.Load();
    const double loaded = Time::time;
    ASSERT_TRUE(g.WaitForBall());
    // 20 s left when the cans fall: the extra-throw can holds the clock until the end.
    g.timer->timeToStart = 20;
    g.timer->UpdateLevelTimer();
    for (int i = 0; i < 10; ++i) g.DropCan(i);
    ASSERT_TRUE(RunUntil([&] { return g.CansStanding() == 0; }, 1));
    EXPECT_EQ(g.gm->totalPoints, 3000);
    // The points are shown with a dot between the thousands.
    EXPECT_EQ(g.Text("Canvas/backgroundHeader/pnlPunti/txtPoints"), "3.000");
    EXPECT_TRUE(g.gm->isMultiplier);
    EXPECT_EQ(AutomationDriver::Execute("active Canvas/backgroundHeader/imgHitMultiplier"), "true");
    ASSERT_GT(PanelShownAfter(g, Time::time), 0);
    // The clock is held for 4.5 s and the play ends after 2 s, so no part of the 20 s is lost.
    EXPECT_EQ(static_cast<int>(g.timer->TimeToAddExtraPoints()), 200);

    const std::string card = "Canvas/pnlPunteggioFinale05/pnlPunteggioFinale/imgPannello/";
    // Points (2 s + 1.2 s) and extra points (1.2 s) counted: 3200, then the ×5 stage.
    RunSeconds(4.4 - kFrame);
    // Read one frame before the counting ends. The ×5 background must still be hidden here and
    // visible two frames later, which pins the start of that stage to within a frame.
    EXPECT_EQ(g.panel->TotalPoints(), 3200);
    EXPECT_EQ(AutomationDriver::Execute("active " + card + "backgroundBonusX5"), "false");
    RunSeconds(2 * kFrame);
    EXPECT_EQ(AutomationDriver::Execute("active " + card + "backgroundBonusX5"), "true");
    for (const char* hidden : {"txtScore", "txtTimerCountDown", "lblPuntiExtra", "imgTimer"})
        EXPECT_EQ(AutomationDriver::Execute(std::string("active ") + card + hidden), "false") << hidden;
    ASSERT_TRUE(RunUntil(HubLoaded, 5));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 16000);
    // No throw can empty the counter sooner than this, so no play reaches the hub in less: the
    // bound of points per second given for the server (18000 in at least 9 s).
    EXPECT_GE(Time::time - loaded, 9.0);
}

TEST(Game05Scene, WithoutTheMultiplierThePointsAndExtraPointsAreStored) {
    ObjectStorageScript::percentPoints = 150;
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    g.DropCan(0);  // 300 at 150 %
    ASSERT_TRUE(RunUntil([&] { return g.CansFallen() == 1; }, 1));
    EXPECT_EQ(g.gm->totalPoints, 450);
    EXPECT_EQ(g.panel->points, 450) << "the panel's points follow the play's total";
    // Ends the play directly, leaving nine cans standing. The multiplier can is one of them, so
    // nothing is multiplied.
    g.gm->GameOverBeforeAllTheBallsRunOut();
    ASSERT_GT(PanelShownAfter(g, Time::time), 0);
    // Read once the panel shows. The stored total can match this reading only if the clock no
    // longer runs while the panel counts.
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    // More than 50 of the 60 s must remain, as only the first ball's roll-in and one falling can
    // have taken time.
    EXPECT_GT(extra, 500);
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 450 + extra);
}

// Two cans of 300 at −100 % cost 300 each. The running total may go to −600, and 0 becomes the
// floor only when the result is stored.
TEST(Game05Scene, ANegativeTotalIsStoredAsZero) {
    // A percentage below 0 from the backend would make every can cost points.
    ObjectStorageScript::percentPoints = -100;
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    // Under a tenth of a second is worth less than one point, which is cut to 0.
    g.timer->timeToStart = 0.05f;  // no extra points to make up for it
    g.DropCan(0);
    g.DropCan(1);
    ASSERT_TRUE(RunUntil([&] { return g.CansFallen() == 2; }, 1));
    EXPECT_EQ(g.gm->totalPoints, -600) << "the play's total has no floor";
    g.gm->GameOverBeforeAllTheBallsRunOut();
    ASSERT_TRUE(RunUntil(HubLoaded, 12));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
}

// Can 5 lifts the count from 3 to 4 with the first ball still in hand. The settles after the
// throws then go 4 → 3 → 2 → 1, making three more balls, and the one after the fourth throw ends
// the play at 0.
TEST(Game05Scene, TheExtraThrowCanHoldsTheClockFourAndAHalfSecondsAndGivesAFourthThrow) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    GameObject* fourth = g.scene->FindPath("Canvas/backgroundHeader/pnlTiri/imgLives3");
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->activeSelf());
    g.DropCan(5);
    ASSERT_TRUE(RunUntil([&] { return g.gm->isPnlActive; }, 1));
    const double held = Time::time;
    const float left = g.timer->timeToStart;
    EXPECT_EQ(g.gm->lives, 4);
    EXPECT_EQ(g.Text("Canvas/backgroundHeader/txtLives"), "4");
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_TRUE(g.gm->canvasManager05->pnlLancioExtraBersaglio->activeSelf());
    // A held clock keeps exactly the same float, so the first difference marks the frame in which
    // it runs again.
    ASSERT_TRUE(RunUntil([&] { return g.timer->timeToStart != left; }, 6));
    // The difference is seen after the frame that resumes the clock, hence 4.5 s plus one frame,
    // give or take one.
    EXPECT_NEAR(Time::time - held, 4.5 + kFrame, kFrame + 1e-6) << "the clock runs again after 4.5 s";
    EXPECT_FALSE(g.gm->canvasManager05->pnlLancioExtraBersaglio->activeSelf());

    // Four throws, all wide of the cans: four balls, then the end.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(g.WaitForBall(30)) << "no ball for throw " << i + 1;
        ASSERT_EQ(g.Flick(0.2, kAimMissX, kAimMissY), "ok");
    }
    EXPECT_GT(PanelShownAfter(g, Time::time), 0);
    EXPECT_EQ(g.gm->lives, 0);
    // The marks are checked twice: as the rules hold them, then as the sprites the images really
    // show.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.gm->Throws().sprites[i], Throws05::kMissed) << "throw " << i + 1;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Indicator(i), "Sprites/Games/G05/TiroMancato") << "image " << i;
}

// A mark is set when the next ball is made, not when the throw lands, so each check waits for that
// ball first. One wide throw and one at the pyramid give both marks in a single play.
TEST(Game05Scene, AThrowIsMarkedByWhetherItTouchedACan) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_EQ(g.Flick(0.2, kAimMissX, kAimMissY), "ok");
    ASSERT_TRUE(g.WaitForBall(30));
    EXPECT_EQ(g.gm->Throws().sprites[0], Throws05::kMissed);
    EXPECT_EQ(g.gm->Throws().sprites[1], Throws05::kToCome);
    // Counted just before the throw, so that only this throw can account for a lower number
    // afterwards.
    const int standing = g.CansStanding();
    ASSERT_EQ(g.Flick(0.2, kAimX, kAimPyramidY), "ok");
    ASSERT_TRUE(g.WaitForBall(30));
    EXPECT_LT(g.CansStanding(), standing) << "the throw at the pyramid knocked no can off";
    EXPECT_EQ(g.gm->Throws().sprites[1], Throws05::kHit);
    EXPECT_EQ(g.Indicator(0), "Sprites/Games/G05/TiroMancato");
    EXPECT_EQ(g.Indicator(1), "Sprites/Games/G05/TiroColpito");
    EXPECT_EQ(g.Indicator(2), "Sprites/Games/G05/TiroDaFare");
}

// The clock only measures the extra points. It already runs while the first ball rolls in, and
// reaching 0 stops it without ending the play.
TEST(Game05Scene, TheClockRunsFromTheFirstFrameAndItsEndEndsNothing) {
    Game05Play g;
    g.Load();
    RunSeconds(1);
    EXPECT_NEAR(g.timer->timeToStart, 59, kFrame + 1e-4);
    EXPECT_EQ(g.gm->state, GameState::play);
    ASSERT_TRUE(g.WaitForBall());
    g.timer->timeToStart = 0.1f;
    // A stalled frame overshoots 0 by more than a tenth of a second.
    HeadlessLoop::frameStep = 0.3;
    RunFrames(1);
    // The frame step is shared by the whole loop, so it goes back to normal before anything else
    // is timed.
    HeadlessLoop::frameStep = kFrame;
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_EQ(g.timer->TimeToAddExtraPoints(), 0) << "extra points went below 0";
    EXPECT_EQ(g.Text("Canvas/timer/txtTimer"), "00:00.00");
    // Three seconds is longer than the 2 s between the end of a play and its panel, so a panel set
    // off by the clock would have shown.
    RunSeconds(3);
    EXPECT_FALSE(g.panel->pnlPunteggioFinale->activeSelf());
    // The throws go on.
    ASSERT_EQ(g.Flick(0.2, kAimMissX, kAimMissY), "ok");
    // A throw after the clock's end must still arm the settle watch, or no further ball would
    // come.
    EXPECT_TRUE(g.watcher->IsChecking());
    ASSERT_TRUE(g.WaitForBall(30));
    EXPECT_EQ(g.gm->lives, 2);
}

// Each case loads a scene of its own, so a ball thrown or a panel opened in one cannot affect the
// next. The press of 0.4 s sits exactly on the limit, which already counts as too long.
TEST(Game05Scene, TheFlickThrowsOnlyWhenShortOnARolledInBallWithNoPanel) {
    struct Case {
        const char* what;
        float seconds;
        enum { Ready, RollingIn, Panel } when;
        bool throws;
    };
    for (const Case& c : {Case{"a flick of 0.2 s", 0.2f, Case::Ready, true},
                          Case{"a press of 0.4 s", 0.4f, Case::Ready, false},
                          Case{"a press of 0.7 s", 0.7f, Case::Ready, false},
                          Case{"a flick during the roll-in", 0.2f, Case::RollingIn, false},
                          Case{"a flick during the extra-throw panel", 0.2f, Case::Panel, false}}) {
        SCOPED_TRACE(c.what);
        Game05Play g;
        g.Load();
        if (c.when == Case::RollingIn) {
            // Ten frames are too few for the ball to finish rolling in, which the next line
            // confirms.
            RunFrames(10);
            ASSERT_FALSE(g.gm->isStopRotate);
        } else {
            ASSERT_TRUE(g.WaitForBall());
        }
        if (c.when == Case::Panel) {
            // Can 5 is the extra-throw can, and its fall brings up the panel that blocks the
            // flick.
            g.DropCan(5);
            ASSERT_TRUE(RunUntil([&] { return g.gm->isPnlActive; }, 1));
        }
        // The force text changes only with a throw, so the same text afterwards shows that the
        // flick was ignored before any force was set.
        const std::string forceBefore = g.Text("Canvas/pnlForza/txtLunchForce");
        ASSERT_EQ(FlickBall05(c.seconds, kAimX, kAimPyramidY, false), "ok");
        RunSeconds(0.3);
        // A waiting ball lies below z = −14 and the cans are at larger z, so passing −13 within
        // 0.3 s means it was thrown.
        const bool flew = BallAt(g).z > -13;
        EXPECT_EQ(flew, c.throws);
        EXPECT_EQ(g.watcher->IsChecking(), c.throws);
        if (c.throws) {
            // A flick of 0.2 s gives a force of 100. The force falls by 200 a second between its
            // bounds, so the margin of 4 allows the measured press to be 0.02 s off.
            EXPECT_NEAR(std::stoi(g.Text("Canvas/pnlForza/txtLunchForce")), 100, 4);
        } else {
            EXPECT_EQ(g.Text("Canvas/pnlForza/txtLunchForce"), forceBefore);
            EXPECT_FALSE(g.flick->IsShoot()) << "the ball stays picked for a later tap";
        }
    }
}

// The press of 0.6 s is too long to throw, but it did pick the ball. If that pick outlived the
// release, the quick tap that follows would meet every condition for a throw.
TEST(Game05Scene, ALongPressLeavesNoPickedBallForALaterTapElsewhere) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_EQ(g.Flick(0.6, kAimX, kAimPyramidY), "ok");
    // A quick tap far from the ball.
    Input::InjectTouch(0, TouchPhase::Began, {900, 1500});
    // A frame runs between the touch's start and its end, so the scripts see them as separate
    // events.
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {900, 1500});
    RunFrames(1);
    RunSeconds(0.3);
    EXPECT_LT(BallAt(g).z, -14) << "the tap threw the ball";
    EXPECT_FALSE(g.watcher->IsChecking());
    // The ball still waits for a flick of its own.
    ASSERT_EQ(g.Flick(0.2, kAimX, kAimPyramidY), "ok");
    RunSeconds(0.3);
    EXPECT_GT(BallAt(g).z, -13);
}

// The same mapping as in the rules, here read from the target object on a screen of 1080 × 1920.
// No ball is waited for: the target follows a finger even while the ball rolls in.
TEST(Game05Scene, TheAimTargetFollowsTheFingerAcrossItsRectangle) {
    Game05Play g;
    g.Load();
    struct Case {
        Vector2 finger;
        Vector2 target;
    };
    for (const Case& c : {Case{{0, 0}, {-6, -8}}, Case{{1080, 1920}, {6, 16}}, Case{{540, 960}, {0, 4}}}) {
        Input::InjectTouch(0, TouchPhase::Began, c.finger);
        RunFrames(1);
        Input::InjectTouch(0, TouchPhase::Ended, c.finger);
        RunFrames(1);
        const Vector3 t = g.flick->target->position();
        EXPECT_NEAR(t.x, c.target.x, 1e-3) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(t.y, c.target.y, 1e-3) << c.finger.x << "," << c.finger.y;
    }
}

// The next ball needs every can on the counter to be at rest. A can that left the counter but
// stayed in the watcher's lists, or a ball that fell too soon, could upset that count, so each
// case disturbs one of them right after a wide throw.
TEST(Game05Scene, TheNextBallComesOneAndAHalfSecondsAfterAThrowWhateverHappensToTheCansAndTheBall) {
    struct Case {
        const char* what;
        std::function<void(Game05Play&)> during;
        bool multiplier;
        int standing;
    };
    // The top can (the ×5 can) leaves the pyramid standing still.
    for (const Case& c : {
             // The multiplier can has no points of its own, so the total stays 0 in this case as
             // in the others and only the flag tells that it was counted.
             Case{"a can counted still falls into the catch zone", [](Game05Play& g) { g.DropCan(9); }, true,
                  9},
             Case{"a can is lost past the catch zone",
                  [](Game05Play& g) {
                      // At x = 40 the can is far to the side of the places DropCan uses, so it
                      // falls without being counted and the multiplier stays off.
                      g.MoveCan(9, {40, -2, 3});
                  },
                  false, 9},
             Case{"the ball falls below y = -4 before the settle delay is over",
                  [](Game05Play& g) {
                      g.gm->CurrentBall()->GetComponent<Rigidbody>()->SetPosition({0, -8, -15});
                  },
                  false, 10},
         }) {
        SCOPED_TRACE(c.what);
        Game05Play g;
        g.Load();
        ASSERT_TRUE(g.WaitForBall());
        // Let every can come to rest in the watcher's lists first.
        ASSERT_TRUE(RunUntil([&] { return g.watcher->stationaryChildren.size() == 10; }, 10));
        // The old ball may be destroyed before the comparison. A plain pointer would then dangle
        // and could even equal the address of the new ball.
        WeakRef<GameObject> firstBall(g.gm->CurrentBall());
        ASSERT_EQ(g.Flick(0.2, kAimMissX, kAimMissY), "ok");
        const double thrown = Time::time;
        c.during(g);
        // The count goes from 3 to 2 at the moment the second ball is made, so it serves as the
        // sign of that ball.
        ASSERT_TRUE(RunUntil([&] { return g.gm->lives == 2; }, 20)) << "no next ball";
        EXPECT_NEAR(Time::time - thrown, 1.5, 2 * kFrame + 1e-6);
        EXPECT_NE(g.gm->CurrentBall(), firstBall.Get());
        EXPECT_EQ(g.gm->totalPoints, 0);
        EXPECT_EQ(g.gm->isMultiplier, c.multiplier);
        EXPECT_EQ(g.CansStanding(), c.standing);
        // The watcher's lists hold only cans on the counter.
        for (const auto* list : {&g.watcher->stationaryChildren, &g.watcher->movingChildren})
            for (Transform* t : *list)
                EXPECT_EQ(t->gameObject()->parent(), g.watcher->cylindersActive) << t->gameObject()->name;
    }
}

// A lost can goes under the same parent as the counted ones, so CansFallen includes it. Its tag is
// cleared and no points are added. Leaving the counter this way still matters, because the play
// ends only when the counter is empty.
TEST(Game05Scene, ALostCanIsTakenOffTheCounterWithoutScoring) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    g.MoveCan(2, {40, -2, 3});
    ASSERT_TRUE(RunUntil([&] { return g.CansFallen() == 1; }, 5));
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.watcher->cylindersDeactive->GetChild(0)->tag, "Untagged");
    EXPECT_EQ(g.CansStanding(), 9);
}

TEST(Game05Scene, SponsorImagesFallBackToNeutralOnes) {
    // The case without a sponsor runs first: the images in ObjectStorageScript are static, and
    // those set by the sponsored case would still be there.
    for (bool sponsored : {false, true}) {
        SCOPED_TRACE(sponsored ? "sponsored" : "no sponsor");
        // Four pixels of four bytes each make the 16 bytes. `pixels` is shared by all three
        // sprites, so the sprites themselves are what tells logo and ×5 image apart.
        auto pixels = std::make_shared<const giostra::Texture>(2, 2, std::vector<uint8_t>(16, 255));
        auto withPixels = [&](const char* name) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = name;
            sprite->texture = giostra::TextureRef::Owning(pixels);
            return SpriteRef(sprite);
        };
        SpriteRef logo = withPixels("logo"), cans = withPixels("cans"), x5 = withPixels("x5");
        // The images are set before Load, as the sponsor script takes them while the scene starts.
        if (sponsored) {
            ObjectStorageScript::logo = logo;
            ObjectStorageScript::advetising01 = cans;
            ObjectStorageScript::advetising02 = x5;
        }
        Game05Play g;
        g.Load();
        auto* sponsor = g.scene->FindObjectOfType<ImgAdvertising05Script>(true);
        ASSERT_NE(sponsor, nullptr);
        EXPECT_EQ(sponsor->imgAdvertising->sprite, sponsored ? logo : sponsor->logoNull);
        EXPECT_EQ(sponsor->imgLogoX5->sprite, sponsored ? x5 : sponsor->logoNull);
        // The cans fall back to a texture of their own, while the sign and the ×5 logo share one
        // neutral sprite.
        EXPECT_TRUE(sponsor->matBarattoli->mainTexture ==
                    (sponsored ? cans->texture : sponsor->textureBarattoli));
        // Every scoring can wears the sponsor's material.
        int wearing = 0;
        for (const auto& can : g.watcher->cylindersActive->children())
            if (can->GetComponent<MeshRenderer>()->sharedMaterial == sponsor->matBarattoli) ++wearing;
        // Ten cans less the extra-throw can and the multiplier can.
        EXPECT_EQ(wearing, 8);
    }
}

// The cans drop slightly into place as the physics starts, and those knocks would be heard before
// any throw. The volume is 0 in the first frame and back at 0.3 two seconds later.
TEST(Game05Scene, TheCansKnocksAreMutedWhileTheySettleAtTheStart) {
    Game05Play g;
    g.Load();
    auto* audio = g.gm->audioManager05;
    ASSERT_EQ(audio->audioG1_04CollisioniVarie.size(), 4u);
    RunFrames(1);
    for (AudioSource* s : audio->audioG1_04CollisioniVarie) EXPECT_EQ(s->volume, 0);
    RunSeconds(2);
    for (AudioSource* s : audio->audioG1_04CollisioniVarie) EXPECT_FLOAT_EQ(s->volume, 0.3f);
    EXPECT_FALSE(g.scene->FindPath("touchController05")->activeSelf()) << "the slingshot is left out";
}

}  // namespace

namespace {

// The slingshot is switched on in place of the flick, since with both active one touch would drive
// two controllers. It differs from the flick in two ways that matter to the play: it lowers the
// count at the release, not at the next settle, and it leaves the settle watch unarmed.
TEST(Game05Scene, TheSlingshotLeftOutThrowsAwayFromTheFingerAndCountsAThrowOfItsOwn) {
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    GameObject* slingshot = g.scene->FindPath("touchController05");
    ASSERT_FALSE(slingshot->activeSelf());
    g.flick->gameObject()->SetActive(false);
    slingshot->SetActive(true);
    const int lives = g.gm->lives;
    GameObject* ball = g.gm->CurrentBall();
    // The touch has to land on the ball, so its screen point is worked out through the camera from
    // where the ball lies now.
    const Vector2 onBall(Camera::main()->WorldToScreenPoint(ball->transform().position()));
    Input::InjectTouch(0, TouchPhase::Began, onBall);
    RunFrames(1);
    EXPECT_NE(slingshot->GetComponent<TouchController05Script>()->Arrow(), nullptr) << "no aim arrow";
    Input::InjectTouch(0, TouchPhase::Ended, onBall);
    RunFrames(1);
    const Vector3 v = ball->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.z, 40) << "the ball goes toward the cans, away from the finger on its front";
    EXPECT_EQ(g.gm->lives, lives - 1) << "the slingshot counts the throw itself";
    EXPECT_FALSE(g.watcher->IsChecking()) << "it arms no settle watch";
}

}  // namespace

namespace {

// The intro runs in three steps, each waiting for the one before: the header drops for 0.8 s, the
// pointers swing for 0.7 s, the clock slides in for 0.4 s. Each run below adds a frame or two so
// that the step has surely ended.
TEST(Game05Scene, TheIntroDropsTheHeaderSwingsThePointersAndSlidesTheClockIn) {
    Game05Play g;
    g.Load();
    GameObject* header = g.scene->FindPath("Canvas/backgroundHeader");
    GameObject* left = g.scene->FindPath("Canvas/pointerRotationLeft");
    GameObject* clock = g.scene->FindPath("Canvas/timer");
    // The resting places are read before the first frame, because the intro then moves both
    // objects away and brings them back.
    const Vector3 headerPlace = header->transform().localPosition,
                  clockPlace = clock->transform().localPosition;
    RunFrames(1);
    EXPECT_TRUE(header->activeSelf());
    // The header starts 550 above its place. The margin is the distance it covers in two frames of
    // its 0.8 s drop, plus 1.
    EXPECT_NEAR(header->transform().localPosition.y - headerPlace.y, 550, 550 * 2 * kFrame / 0.8 + 1);
    EXPECT_FALSE(left->activeSelf()) << "the pointers wait for the header";
    EXPECT_FALSE(clock->activeSelf());
    RunSeconds(0.8 + kFrame);
    EXPECT_NEAR(header->transform().localPosition.y, headerPlace.y, 1e-3);
    EXPECT_TRUE(left->activeSelf());
    RunSeconds(0.7 + kFrame);
    // The quaternion (1, 0, 0, 0) is no rotation, so the pointer must have swung back to upright,
    // within half a degree.
    EXPECT_NEAR(math::Angle(left->transform().rotation(), Quaternion(1, 0, 0, 0)), 0, 0.5)
        << "the pointer rests";
    EXPECT_TRUE(clock->activeSelf());
    // The clock comes in from the left, so on its first frames its x is still below the resting
    // place.
    EXPECT_LT(clock->transform().localPosition.x, clockPlace.x);
    RunSeconds(0.4 + 2 * kFrame);
    EXPECT_NEAR(clock->transform().localPosition.x, clockPlace.x, 1e-3);
    // The watcher counts the game as started only now that the intro is over.
    EXPECT_TRUE(g.watcher->isStartGame);
}

}  // namespace
