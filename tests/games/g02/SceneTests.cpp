// The archery scene on the headless clock: the stage flow, the shot table, the aim, the wind, the
// preview and the faults mended, each followed to where the player sees it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "gameframe/PnlExitGameScript.h"
#include "games/g02/ImgAdvertising02Script.h"
#include "tests/games/g02/Game02TestSupport.h"

namespace {

// Plays the archery scene through its buttons, drags and fired arrows on simulated time, then
// reads the outcome from the game manager, the timer, the canvas texts, the marker and the sounds.
// SetUp loads the scene for each test, and a test that needs another play calls g.Load again. The
// usual order is StartTrial or ReachScoredShot, a shot, a wait until the arrow rests, the summary,
// then NextShot. Lives go from 4 before the trial to 3 after it and to 0 after the third scored
// shot. Times are compared within a few frames, because a change is noticed only when a frame has
// run.
class Archery : public testing::Test {
protected:
    Game02Play g;
    void SetUp() override { g.Load(); }

    std::string Text(const char* path) { return Game02Play::Text(path); }
    // A sound counts as started when its game object is active. Passing several sources accepts
    // whichever of them was used.
    bool AnyActive(const std::vector<AudioSource*>& sources) {
        return std::any_of(sources.begin(), sources.end(),
                           [](AudioSource* s) { return s->gameObject()->activeSelf(); });
    }
    // Reads the marker's height on the canvas, on the same scale as the values MarkerHeight
    // returns.
    float MarkerY() { return RectTransform::Of(g.cm->imgIndicatorePuntoColpito->gameObject())->anchoredPosition().y; }
    /// Runs the summary of the shot just at rest to its end (the next-shot button usable, or the hub).
    void RunSummary() { RunSeconds(6.0); }
};

TEST_F(Archery, TheIntroClosesOnceAndTheTrialIsAnnouncedAfterThePause) {
    EXPECT_TRUE(g.Active(g.intro->gameObject()));
    EXPECT_TRUE(g.cam->isCameraMovement);
    EXPECT_FALSE(g.Active(g.cm->header));
    ASSERT_EQ(Game02Play::Tap("Canvas/pnlVideoIntro02/videoIntro02/btnProsegui"), "ok");
    // Taken right after the tap, so both delays below are measured from the press: the picture
    // comes after pauseTime and the button 0.4 s later.
    const double pressed = Time::time;
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->imgTiroProva); }, 5));
    EXPECT_NEAR(Time::time - pressed, g.cam->pauseTime, 2.5 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->btnTiroProva->gameObject()); }, 2));
    EXPECT_NEAR(Time::time - pressed, g.cam->pauseTime + 0.4, 2.5 * kFrame);
    EXPECT_FALSE(g.gm->isStartGame);

    ASSERT_EQ(Game02Play::Tap("Canvas/btnTiroProva"), "ok");
    ASSERT_TRUE(RunUntil([&] { return g.gm->isStartGame; }, 2));
    EXPECT_FALSE(g.Active(g.cm->imgTiroProva));
    // The camera flag and the header are checked two frames after isStartGame turns true, which
    // leaves them time to follow it.
    RunFrames(2);
    EXPECT_FALSE(g.cam->isCameraMovement);
    EXPECT_TRUE(g.Active(g.cm->header));
    EXPECT_TRUE(g.timer->isPause) << "the trial shot has no clock";

    // The video ending late announces nothing again.
    LogSink::Clear();
    // Calls the end-of-video handler by hand on a panel the button has already closed. The log
    // line proves the handler ran, so the inactive picture and button below show that it did not
    // announce the trial a second time.
    g.intro->OnVideoEnd(*g.scene->FindObjectOfType<VideoPlayer>(true));
    EXPECT_TRUE(LogSink::Contains("Video Finito01"));
    RunSeconds(3);
    EXPECT_FALSE(g.Active(g.cm->imgTiroProva));
    EXPECT_FALSE(g.Active(g.cm->btnTiroProva->gameObject()));
}

TEST_F(Archery, TheIntroClosesByItselfWhenItsVideoEndsAndOnlyOnce) {
    auto* video = g.scene->FindObjectOfType<VideoPlayer>(true);
    // The expected time below includes the clip's length, so a clip without a real length would
    // make that check nearly meaningless.
    ASSERT_GT(video->length(), 1.0);
    LogSink::Clear();
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->imgTiroProva); }, 15));
    EXPECT_TRUE(LogSink::Contains("Video Finito01"));
    // The play task's 0.5 s, the clip, then the camera's pause before the announcement.
    EXPECT_NEAR(Time::time, 0.5 + video->length() + g.cam->pauseTime, 0.1);
    EXPECT_TRUE(g.intro->IsClosed());
    // The continue button pressed while the panel fades out changes nothing.
    g.intro->btnProsegui->Press();
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->btnTiroProva->gameObject()); }, 2));
    ASSERT_EQ(Game02Play::Tap("Canvas/btnTiroProva"), "ok");
    RunSeconds(3);
    EXPECT_FALSE(g.Active(g.cm->imgTiroProva));
    EXPECT_FALSE(g.Active(g.intro->gameObject()));
}

// Scoring relies on the "Obstacle" tag, so this walks the scene's colliders, inactive ones
// included, and checks the tag on each that layer 0 can collide with.
TEST_F(Archery, EverySurfaceAnArrowCanTouchIsAnObstacle) {
    int surfaces = 0;
    for (Collider* c : g.scene->FindObjectsOfType<Collider>(true)) {
        GameObject* o = c->gameObject();
        // Colliders under an arrow are left out because they belong to the thing that flies, not
        // to a surface it lands on.
        if (!Physics::LayersCollide(o->layer, 0) || o->GetComponentInParent<Arrow02Script>()) continue;
        EXPECT_EQ(o->tag, "Obstacle") << o->Path();
        ++surfaces;
    }
    // The exact count, 22, catches a surface that was lost or added, which the tag check alone
    // would let through.
    EXPECT_EQ(surfaces, 3 * (5 + 2) + 1) << "three targets of five rings and two legs, and the ground";
    // The landing preview ends on the rings and the ground.
    for (const char* path : {"obstaclesParent/Bersaglio02/Rosso", "obstaclesParent/Terreno"})
        EXPECT_EQ(LayerMask::LayerToName(g.scene->FindPath(path)->layer), "Bersagli") << path;
}

TEST_F(Archery, TheTrialShotOnTheCentreScoresNothingAndKeepsTheClockHeld) {
    ASSERT_TRUE(g.StartTrial());
    // A colour that no ring has, so that any recolouring by the shot would show up.
    const Color before{0.2f, 0.3f, 0.4f, 1};
    g.cm->txtPunteggioOttenuto->color = before;
    const SpriteRef image2 = g.cm->imgLives[2]->sprite, image1 = g.cm->imgLives[1]->sprite;
    // The centre of the farthest target would be worth 15000 in a scored shot, so the 0 below
    // comes from the trial rule and not from a miss.
    Arrow02Script* arrow = g.FireAt(2, 1.7f);
    ASSERT_TRUE(g.WaitFiredRest());
    EXPECT_EQ(arrow->points, 0);
    EXPECT_EQ(Text("Canvas/txtPunteggioOttenuto"), "+ 0");
    const Color shown = g.cm->txtPunteggioOttenuto->color;
    // Alpha is replaced by 1 on purpose, so that only red, green and blue are compared.
    EXPECT_EQ((Color{shown.r, shown.g, shown.b, 1}), before) << "the trial keeps the text's colour";
    // The marker's first child is the trial mark; children 1 and 2 are the ones checked for a hit
    // and a miss in the ground-shot test.
    GameObject* trialMark = arrow->Marker()->GetChild(0);
    EXPECT_TRUE(trialMark->activeSelf());
    EXPECT_EQ(trialMark->GetComponent<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(arrow->Marker()->parent(), g.cm->containerLineRenderer);
    EXPECT_EQ(g.gm->lives, 3);
    EXPECT_EQ(Text("Canvas/header/txtLives"), "3");
    // After the trial, image 2 shows the sprite for the coming shot, and image 1 must still be as
    // it was before the arrow flew.
    EXPECT_EQ(g.cm->imgLives[2]->sprite, g.cm->imgTypeLives[0]);
    EXPECT_EQ(g.cm->imgLives[1]->sprite, image1);
    (void)image2;
    RunSummary();
    EXPECT_TRUE(g.timer->isPause);
    // The trial's time bonus is zeroed, so even after the full summary the total stays at 0.
    EXPECT_EQ(g.timer->TimeToAddExtraPoints(), 0);
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_TRUE(g.cm->btnProssimoTiro->interactable());
}

// The trial's counts are still running when its button is pressed, 3.5 s after the rest. Their
// end, at 5.7 s, must not wake the button for the following shot.
TEST_F(Archery, TheNextShotButtonPressedEarlyStaysAsleepBehindTheNextShot) {
    ASSERT_TRUE(g.StartTrial());
    g.FireAtGround();
    ASSERT_TRUE(g.WaitFiredRest());
    const double rest = Time::time;
    // The trial's bonus is zeroed at once, so its button is usable as soon as it shows (3.5 s),
    // before the trial's last count ends (5.7 s).
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->btnProssimoTiro->gameObject()) && g.cm->btnProssimoTiro->interactable(); }, 6));
    EXPECT_NEAR(Time::time - rest, 3.5, 2 * kFrame);
    ASSERT_TRUE(g.NextShot());
    // 3.5 s plus these 3 s is past the 5.7 s at which the trial's last count ends, so a late
    // wake-up would already have happened.
    RunSeconds(3);
    EXPECT_FALSE(g.cm->btnProssimoTiro->interactable());
    // The first scored shot's summary: the button wakes only when this shot's counts are over.
    g.FireAt(0, 1.7f);
    ASSERT_TRUE(g.WaitFiredRest());
    ASSERT_TRUE(RunUntil([&] { return g.Active(g.cm->btnProssimoTiro->gameObject()); }, 5));
    EXPECT_FALSE(g.cm->btnProssimoTiro->interactable());
    const double shown = Time::time;
    ASSERT_TRUE(RunUntil([&] { return g.cm->btnProssimoTiro->interactable(); }, 5));
    // The counts end 4 + 1.2 + 0.5 = 5.7 s after the rest and the button appears at 3.5 s, which
    // leaves 2.2 s during which it is visible but unusable.
    EXPECT_NEAR(Time::time - shown, 4 + 1.2 + 0.5 - 3.5, 3 * kFrame);
}

TEST_F(Archery, AScoredShotOnTheRedRingAt100MetresScoresItsPointsAndItsTimeBonus) {
    ASSERT_TRUE(g.ReachScoredShot());
    // The clock is held before its value is set, so the bonus is exactly that of 23.47 s, 234
    // points, however long the arrow flies. The call to UpdateLevelTimer then brings the shown
    // time in line.
    g.timer->isPause = true;
    g.timer->timeToStart = 23.47f;
    g.timer->UpdateLevelTimer();
    // The red ring's band of the middle target, on its upper half (h ≥ 1.7).
    Arrow02Script* arrow = g.FireAt(1, 1.9f);
    ASSERT_TRUE(g.WaitFiredRest());
    EXPECT_EQ(arrow->colorText, "Rosso");
    // The panel groups thousands with a dot, while the floating text shows the plain number.
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtScore"), "11.000");
    EXPECT_EQ(Text("Canvas/txtPunteggioOttenuto"), "+ 11000");
    EXPECT_EQ(g.cm->txtPunteggioOttenuto->color.r, 1);
    EXPECT_EQ(g.cm->txtPunteggioOttenuto->color.g, 0);
    EXPECT_EQ(MarkerY(), 174.5f);
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtDistanceTarget"), "100 m");
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtTimerCountDown"), "00:23.47");
    EXPECT_TRUE(g.gm->isHitTarget);
    // Sprite 1 marks the shot as a hit; the ground-shot test expects sprite 2 at the same place.
    EXPECT_EQ(g.cm->imgLives[2]->sprite, g.cm->imgTypeLives[1]);

    // Points first, then the extra points counted down as time spans.
    ASSERT_TRUE(RunUntil([&] { return g.gm->totalPoints == 11000; }, 6));
    std::vector<std::string> spans;
    ASSERT_TRUE(RunUntil([&] {
        const std::string s = Text("Canvas/pnlProssimoTiro/txtTimerCountDown");
        // Keeps a text only when it differs from the last one kept, so spans holds the sequence of
        // values shown, not one entry per frame.
        if (spans.empty() || spans.back() != s) spans.push_back(s);
        return g.cm->btnProssimoTiro->interactable();
    }, 5));
    ASSERT_GE(spans.size(), 3u);
    EXPECT_EQ(spans.front(), "00:23.47");
    // The remaining points are shown as seconds: 234 points read 03:54.00. The first change seen
    // may already be some points lower, hence the floor of 220. Comparing strings works because
    // the fields are padded to a fixed width.
    EXPECT_GE(spans[1], "03:40.00");
    EXPECT_LE(spans[1], "03:54.00");
    EXPECT_EQ(spans.back(), "00:00.00");
    // 11000 for the ring plus 234 for the time.
    EXPECT_EQ(g.gm->totalPoints, 11234);
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtTotalPoints"), "11.234");
    EXPECT_EQ(Text("Canvas/header/txtPoints"), "11.234");
}

TEST_F(Archery, PercentScalingHalvesTheBlueRingOfTheNearestTarget) {
    ObjectStorageScript::percentPoints = 50;
    ASSERT_TRUE(g.ReachScoredShot());
    // 1.7 - 0.275 = 1.425 lies in the blue ring below the middle, so the marker takes the lower
    // height of 71.5. The ring's 8500 points become 4250 at 50 percent.
    Arrow02Script* arrow = g.FireAt(0, 1.7f - 0.275f);
    ASSERT_TRUE(g.WaitFiredRest());
    EXPECT_EQ(arrow->colorText, "Blu");
    EXPECT_EQ(arrow->points, 4250);
    EXPECT_EQ(MarkerY(), 71.5f);
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtDistanceTarget"), "50 m");
}

TEST_F(Archery, AScoredShotInTheGroundIsAMissThatStillEarnsTheTimeBonus) {
    ASSERT_TRUE(g.ReachScoredShot());
    // Lets the shot clock run for a moment, so the bonus checked below comes from a running clock.
    RunSeconds(0.5);
    Arrow02Script* arrow = g.FireAtGround();
    ASSERT_TRUE(g.WaitFiredRest());
    // Either sound is accepted, the missed target or the arrow landing in grass.
    EXPECT_TRUE(AnyActive({g.audio->audioG1_08BersaglioMancato, g.audio->audioG1_10ArrivoFrecciaErba}));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GT(extra, 500);
    EXPECT_EQ(arrow->colorText, "Bianco");
    EXPECT_EQ(Text("Canvas/txtPunteggioOttenuto"), "+ 0");
    EXPECT_EQ(g.cm->txtPunteggioOttenuto->color.b, 1);
    EXPECT_EQ(MarkerY(), -550);
    EXPECT_FALSE(g.gm->isHitTarget);
    EXPECT_TRUE(arrow->Marker()->GetChild(2)->activeSelf());
    EXPECT_FALSE(arrow->Marker()->GetChild(1)->activeSelf());
    EXPECT_EQ(g.cm->imgLives[2]->sprite, g.cm->imgTypeLives[2]);
    // The distance flown, in whole metres.
    const std::string metres = archery::MetresText(g.cam->distanceArrowTravelled);
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtDistanceTarget"), metres);
    RunSummary();
    // The miss adds 0 points, so the whole total is the time bonus.
    EXPECT_EQ(g.gm->totalPoints, extra);
}

TEST_F(Archery, ADragOfASixthOfTheScreenLeftAndAThirdUpDrawsHalfAndAimsFullyUp) {
    ASSERT_TRUE(g.StartTrial());
    // 180 left and 360 up, against a third of the width of 360, give a draw of 0.5 and an
    // elevation of 1.
    ASSERT_EQ(AutomationDriver::Execute("aim02 -180 360"), "ok");
    EXPECT_FLOAT_EQ(g.player->valueAnimCarica, 0.5f);
    EXPECT_FLOAT_EQ(g.player->valueAnimInclinazione, 1.0f);
    EXPECT_FLOAT_EQ(g.player->Force(), 5.0f);
    EXPECT_EQ(g.preview->Line()->positionCount(), 300);
    EXPECT_TRUE(g.preview->Line()->IsEnabled());
    EXPECT_TRUE(g.player->isDownButton);
    // Rotations are compared by the angle between them, because a quaternion and its negative
    // describe the same rotation and their components could differ.
    EXPECT_LT(math::Angle(g.player->spine->localRotation, math::AngleAxis(-40, {0, 0, 1})), 0.01f);
    EXPECT_NEAR(math::Angle(g.player->transformArrow->localRotation, Quaternion(1, 0, 0, 0)), 70, 0.01f);
    EXPECT_FLOAT_EQ(g.cm->imgCaricaFG->fillAmount(), 0.5f);
    // Elevation 0: an empty line, while the landing preview still runs.
    ASSERT_EQ(AutomationDriver::Execute("aim02 -180 0"), "ok");
    EXPECT_EQ(g.preview->Line()->positionCount(), 0);
    EXPECT_GT(g.preview->arrowDistancePrediction, 0);
}

TEST_F(Archery, AFullDrawShootsWithTheWindsAdditionToTheImpulse) {
    for (float wind : {10.0f, -10.0f}) {
        // Each wind gets a fresh scene, so both shots are the trial shot of their own play.
        g.Load();
        ASSERT_TRUE(g.StartTrial());
        auto* wind02 = g.scene->FindObjectOfType<Wind02Script>();
        wind02->windValue = wind;
        // 400 pixels is more than the 360 of a full draw, so the draw is held at 1.
        ASSERT_EQ(AutomationDriver::Execute("shoot02 -400 0"), "ok");
        GameObject* arrow = g.player->LastArrow();
        ASSERT_NE(arrow, nullptr);
        auto* body = arrow->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Elevation 0 shoots straight along z: gravity leaves the z speed as the impulse made it.
        EXPECT_NEAR(body->velocity().z * body->mass, wind > 0 ? 10 : 6, 1e-3) << "wind " << wind;
        EXPECT_EQ(g.cam->target, &arrow->transform());
        EXPECT_FALSE(g.player->isDownButton);
        EXPECT_FALSE(g.preview->Line()->IsEnabled());
    }
}

TEST_F(Archery, TheWindShowsItsDirectionAndStrength) {
    auto* wind02 = g.scene->FindObjectOfType<Wind02Script>();
    struct Case {
        float wind;
        GameObject* icon;
        const char* text;
    } cases[] = {{-3.2f, g.cm->imgWindLeft, "3.2"}, {0, g.cm->imgWindCenter, "0.0"}, {7.5f, g.cm->imgWindRight, "7.5"}};
    for (const Case& c : cases) {
        wind02->windValue = c.wind;
        // The icons and the text are refreshed by this call, so no frame has to run between
        // setting the value and reading them.
        wind02->ChangeWindValue();
        // Checks the three icons together, so that the previous direction's icon left on would
        // fail as well as the wrong one shown.
        for (GameObject* icon : {g.cm->imgWindLeft, g.cm->imgWindCenter, g.cm->imgWindRight})
            EXPECT_EQ(icon->activeSelf(), icon == c.icon) << c.wind << " " << icon->name;
        EXPECT_EQ(Text("Canvas/footer/txtWindValue"), c.text);
    }
}

TEST_F(Archery, AReleaseWithTooLittleDrawShootsNothingAndSoundsUnlessTheExitPanelWasPressed) {
    ASSERT_TRUE(g.StartTrial());
    LogSink::Clear();
    // 32.4 of 360 pixels is a draw of 0.09, just under the limit of 0.1.
    ASSERT_EQ(AutomationDriver::Execute("shoot02 -32.4 100"), "ok");  // draw 0.09
    EXPECT_TRUE(g.Arrows().empty());
    EXPECT_TRUE(AnyActive(g.audio->audioG1_12LancioTroppoDebole));
    EXPECT_TRUE(LogSink::Contains("lancio troppo debole, aggiungere o suono o pannello: 0"));
    // A refused release empties the draw and its bar, but isDownButton stays true, unlike after a
    // real shot.
    EXPECT_EQ(g.player->valueAnimCarica, 0);
    EXPECT_EQ(g.cm->imgCaricaFG->fillAmount(), 0);
    EXPECT_TRUE(g.player->isDownButton);

    // The first sound's object must be inactive again, or the silent release below could not be
    // told from the earlier one.
    RunSeconds(1);
    ASSERT_FALSE(AnyActive(g.audio->audioG1_12LancioTroppoDebole));
    // With this flag set, a weak release makes no sound and still shoots nothing.
    g.gm->pnlExitGame->isBtnStartGamePressed = true;
    ASSERT_EQ(AutomationDriver::Execute("shoot02 -32.4 0"), "ok");
    EXPECT_FALSE(AnyActive(g.audio->audioG1_12LancioTroppoDebole));
    EXPECT_TRUE(g.Arrows().empty());
}

TEST_F(Archery, TheCameraShowsTheDistanceFlownAndNeverGoesBelowItsFloor) {
    // A plain object takes the arrow's place as the camera's target, so its position can be set
    // exactly.
    GameObject* target = g.scene->CreateObject("target");
    target->transform().SetPosition({0, 1, 18.75f});
    g.cam->target = &target->transform();
    // The camera reads its target while a frame runs, so the text and the distance are checked
    // only after one. 18.75 units along z become 150 m.
    RunFrames(1);
    EXPECT_EQ(Text("Canvas/txtDistanceArrowTravelled"), "150.00 m");
    EXPECT_FLOAT_EQ(g.cam->distanceArrowTravelled, 150);
    target->transform().SetPosition({0, -10, 5});
    RunFrames(1);
    // With the target at height -10 the camera stops at kCameraMinY, while along z it keeps
    // following at its offset.
    EXPECT_FLOAT_EQ(g.cam->transform().position().y, archery::kCameraMinY);
    EXPECT_FLOAT_EQ(g.cam->transform().position().z, 5 + g.cam->offset.z);
}

TEST_F(Archery, ThePreviewsArrowsNeverReachTheScoring) {
    ASSERT_TRUE(g.StartTrial());
    // Aimed so that the preview flies into the targets and the ground, held for a while.
    ASSERT_EQ(AutomationDriver::Execute("aim02 -360 280"), "ok");
    RunFrames(20);
    // The prediction shows that the preview really flew its arrows, so the unchanged state below
    // is not just the result of nothing having run.
    EXPECT_GT(g.preview->arrowDistancePrediction, 10);
    EXPECT_TRUE(g.Arrows().empty()) << "no arrow in the play's scene";
    // Lives still at 4 and isTestArrowLaunch still true mean that the trial shot has not been used
    // up.
    EXPECT_EQ(g.gm->lives, 4);
    EXPECT_TRUE(g.gm->isTestArrowLaunch);
    EXPECT_FALSE(g.Active(g.cm->pnlProssimoTiro));
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_FALSE(g.Active(g.cm->txtPunteggioOttenuto->gameObject()));
}

TEST_F(Archery, WithoutWindThePreviewPredictsWhereTheShotLands) {
    g.scene->FindObjectOfType<Wind02Script>()->windValue = 0;
    ASSERT_TRUE(g.StartTrial());
    for (const char* drag : {"-200 0", "-360 280"}) {
        ASSERT_EQ(AutomationDriver::Execute(std::string("aim02 ") + drag), "ok");
        // The prediction and the starting point are read while the aim is still held, so both
        // belong to the same pose as the shot that follows.
        const float predicted = g.preview->arrowDistancePrediction;
        const float from = g.player->posArrow->position().z;
        // Releasing at the current pointer position keeps the drag as it was previewed; any other
        // point would change the aim at the last moment.
        Input::InjectTouch(0, TouchPhase::Ended, Input::mousePosition());
        RunFrames(1);
        ASSERT_TRUE(g.WaitRest()) << drag;
        const float landed = g.player->LastArrow()->transform().position().z - from;
        EXPECT_NEAR(landed, predicted, 0.6f) << drag;
        // The first drag uses up the trial and the second flies as a scored shot, so the next one
        // has to be opened in between.
        ASSERT_TRUE(g.NextShot());
    }
}

TEST_F(Archery, AnArrowTouchingSeveralRingsInOneStepScoresOnceOnTheInnermost) {
    ASSERT_TRUE(g.ReachScoredShot());
    // Fast enough to cross every ring of the target in one physics step.
    Arrow02Script* arrow = g.FireAt(0, 1.7f, 20);
    ASSERT_TRUE(g.WaitFiredRest());
    // A few more frames give any further contact the chance to be counted. Lives at 2 prove that a
    // single shot was spent.
    RunFrames(3);
    EXPECT_EQ(g.gm->lives, 2);
    EXPECT_EQ(arrow->colorText, "Giallo");
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    RunSummary();
    // 10000 is the centre ring alone; adding the outer rings crossed in the same step would exceed
    // it.
    EXPECT_EQ(g.gm->totalPoints, 10000 + extra) << "one shot's points, counted once";
}

TEST_F(Archery, AnArrowAtRestIsNoSurfaceForTheNextOne) {
    ASSERT_TRUE(g.ReachScoredShot());
    Arrow02Script* first = g.FireAt(0, 1.7f);
    ASSERT_TRUE(g.WaitFiredRest());
    ASSERT_TRUE(g.NextShot());
    // Aimed at the very same spot, so the second arrow would strike the first if that one could
    // still be touched.
    Arrow02Script* second = g.FireAt(0, 1.7f);
    ASSERT_TRUE(g.WaitFiredRest());
    EXPECT_EQ(first->colorText, "Giallo");
    EXPECT_EQ(second->colorText, "Giallo") << "the second arrow reaches the ring behind the first";
    EXPECT_EQ(g.gm->lives, 1);
    // The collider of an arrow at rest is switched off, which is what lets the next one through to
    // the ring.
    EXPECT_FALSE(first->GetComponent<Collider>()->IsEnabled());
}

TEST_F(Archery, AnObstacleWithNoParentIsAMissNotACrash) {
    ASSERT_TRUE(g.ReachScoredShot());
    GameObject* wall = g.scene->CreateObject("Giallo");  // a ring's name, but under no target
    // The tag makes the box count as a surface for the arrow, although its object has no parent to
    // name a target.
    wall->tag = "Obstacle";
    wall->transform().SetPosition({0, 1.5f, 3});
    wall->AddComponent<BoxCollider>()->size = {2, 2, 0.2f};
    // Starts 0.9 in front of the box's near face and flies straight at it, which keeps the real
    // targets out of this shot.
    Arrow02Script* arrow = g.FireFrom({0, 1.5f, 2}, {0, 0, 6});
    ASSERT_TRUE(g.WaitFiredRest());
    EXPECT_EQ(arrow->colorText, "Bianco");
    EXPECT_EQ(arrow->points, 0);
    EXPECT_FALSE(g.gm->isHitTarget);
    // Points need a named target as the parent, but the marker's height goes by the ring name
    // alone, so a miss can still place it on the yellow ring.
    EXPECT_EQ(MarkerY(), 134.5f) << "the marker follows the object's ring name";
}

TEST_F(Archery, AShotClockThatRanOutRunsAgainForTheNextShot) {
    ASSERT_TRUE(g.ReachScoredShot());
    // Leaves the clock a few frames of time, so it runs out before any arrow is shot.
    g.timer->timeToStart = 0.05f;
    ASSERT_TRUE(RunUntil([&] { return g.timer->isGameOver; }, 1));
    // Time goes on after the clock has run out; were it counted below zero, the bonus would become
    // negative.
    RunSeconds(0.3);
    g.FireAtGround();
    ASSERT_TRUE(g.WaitFiredRest());
    RunSummary();
    EXPECT_EQ(g.gm->totalPoints, 0) << "no extra points, and none taken away";
    ASSERT_TRUE(g.NextShot());
    RunSeconds(1);
    EXPECT_FALSE(g.timer->isGameOver);
    // The clock restarts from its full time, so after one second it reads that time less one.
    EXPECT_NEAR(g.timer->timeToStart, g.timer->time - 1, 2 * kFrame);
    g.FireAtGround();
    ASSERT_TRUE(g.WaitFiredRest());
    RunSummary();
    // Both arrows went into the ground and the first earned no bonus, so this total is the second
    // shot's time bonus alone.
    EXPECT_GT(g.gm->totalPoints, 500);
}

TEST_F(Archery, AfterTheThirdScoredShotTheTotalIsStoredAndTheHubLoadsWithNoNextShotButton) {
    ASSERT_TRUE(g.ReachScoredShot());
    // The centres of the three targets, farthest first.
    for (int target : {2, 1}) {
        g.FireAt(target, 1.7f);
        ASSERT_TRUE(g.WaitFiredRest());
        ASSERT_TRUE(g.NextShot());
    }
    // A total is never negative, so -1 stands for "not stored yet" and the wait below ends at the
    // moment of storing.
    ObjectStorageScript::puntiPartitaAttuale = -1;
    g.FireAt(0, 1.7f);
    ASSERT_TRUE(g.WaitFiredRest());
    const double rest = Time::time;
    EXPECT_EQ(g.gm->lives, 0);
    EXPECT_TRUE(g.gm->isGameOver);
    bool buttonShown = false;
    ASSERT_TRUE(RunUntil([&] {
        // Collected on every check of the wait, so a button that appeared only briefly would still
        // be noticed.
        buttonShown |= g.Active(g.cm->btnProssimoTiro->gameObject());
        return ObjectStorageScript::puntiPartitaAttuale >= 0;
    }, 10));
    // Summary step 3 comes 4 + 1.2 s after the rest; the total is stored 2 s later.
    EXPECT_NEAR(Time::time - rest, 4 + 1.2 + 2, 2 * kFrame);
    EXPECT_FALSE(buttonShown) << "the last shot has no next shot";
    EXPECT_TRUE(g.Active(g.cm->pnlProssimoTiro));
    const int total = g.gm->totalPoints;
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, total);
    // The three centres make 37000, and the total must lie above that because each shot also
    // earned time.
    EXPECT_GT(total, 15000 + 12000 + 10000) << "the three centres and their time bonuses";
    EXPECT_EQ(Text("Canvas/pnlProssimoTiro/txtTotalPoints"), giostra::FormatNumber(total));
    const double stored = Time::time;
    ASSERT_TRUE(RunUntil(HubLoaded, 2));
    // The hub follows half a second after the total is stored, so the total is already there when
    // the hub opens.
    EXPECT_NEAR(Time::time - stored, 0.5, 2 * kFrame);
}

TEST_F(Archery, PlaysOfRandomDragsAndWindsAlwaysReachTheHubWithTheirTotal) {
    // Any drag (too weak ones too) and any wind, up to one against the targets stronger than a
    // weak draw: every shot comes to rest and every play ends.
    for (uint32_t seed : {7u, 8u, 9u}) {
        // Fixed seeds make a failing play repeatable, and the messages name the seed that failed.
        Random::InitState(seed);
        g.Load();
        g.scene->FindObjectOfType<Wind02Script>()->windValue = Random::Range(-20.0f, 20.0f);
        ASSERT_TRUE(g.StartTrial()) << seed;
        // A play needs four arrows, the trial and three scored ones. A draw that is too weak costs
        // an attempt but no life, so the count of attempts keeps a run of weak drags from looping
        // on.
        for (int attempt = 0; attempt < 16 && g.gm->lives > 0; ++attempt) {
            // The range reaches past a full draw to the left and a little to the right, which is
            // no draw at all; vertically it goes from slightly downward to beyond full elevation.
            const std::string drag = std::to_string(Random::Range(-400.0f, 30.0f)) + " " +
                                     std::to_string(Random::Range(-50.0f, 400.0f));
            GameObject* before = g.player->LastArrow();
            ASSERT_EQ(AutomationDriver::Execute("shoot02 " + drag), "ok");
            // The same last arrow as before means that none was created, so there is no rest to
            // wait for and no next shot to open.
            if (g.player->LastArrow() == before) continue;  // too weak: nothing flew, aim again
            ASSERT_TRUE(g.WaitRest(20)) << "seed " << seed << " drag " << drag;
            // After the last life there is no next-shot button, so it is pressed only while lives
            // remain.
            if (g.gm->lives > 0) { ASSERT_TRUE(g.NextShot()) << "seed " << seed; }
        }
        EXPECT_EQ(g.gm->lives, 0) << "seed " << seed;
        ObjectStorageScript::puntiPartitaAttuale = -1;
        ASSERT_TRUE(RunUntil([] { return ObjectStorageScript::puntiPartitaAttuale >= 0; }, 15)) << seed;
        EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, g.gm->totalPoints);
        EXPECT_GE(g.gm->totalPoints, 0);
        // HighestTotal bounds any play at the current percentage, so points counted twice could
        // push the total over it.
        EXPECT_LE(g.gm->totalPoints, archery::HighestTotal(ObjectStorageScript::percentPoints));
        ASSERT_TRUE(RunUntil(HubLoaded, 2)) << seed;
    }
}

TEST_F(Archery, TheBillboardShowsTheSponsorImagesOrTheNeutralLogo) {
    const SpriteRef neutral = g.scene->FindObjectOfType<ImgAdvertising02Script>(true)->logoNull;
    ASSERT_TRUE(neutral);
    auto sprite = [&](const char* name) {
        return g.scene->FindPath(std::string("droneControllerBig02Root/droneControllerBig02/hingeJointCartellone/") + name)
            ->GetComponent<SpriteRenderer>()
            ->sprite;
    };
    // With no sponsor images stored, both boards fall back to the same neutral logo.
    EXPECT_EQ(sprite("imgAdvertising"), neutral);
    EXPECT_EQ(sprite("imgAdvertising02"), neutral);
    // Any image with pixels stands for a sponsor's (the store holds bundle images).
    ObjectStorageScript::logo = framekit::ResourceSprite("Sprites/Games/G02/Drone");
    ObjectStorageScript::advetising01 = framekit::ResourceSprite("Sprites/Games/G02/Bersaglio");
    // The images are stored first and the scene loaded again, so that the new scene starts with
    // them in place.
    g.Load();
    EXPECT_EQ(sprite("imgAdvertising"), ObjectStorageScript::logo);
    EXPECT_EQ(sprite("imgAdvertising02"), ObjectStorageScript::advetising01);
}

TEST_F(Archery, TheFlipBookRunsOnceThroughItsPicturesAndHides) {
    // Three named pictures replace the scene's own, so that the order can be read back from their
    // names.
    g.cm->imgsLancioDiProva = {NamedSprite("a"), NamedSprite("b"), NamedSprite("c")};
    g.cm->isAnimating = true;
    std::vector<std::string> shown;
    RunUntil([&] {
        // The same picture stays up for several frames, so a name is kept only when it changes.
        if (g.cm->imgLancioDiProva->sprite && (shown.empty() || shown.back() != g.cm->imgLancioDiProva->sprite->name))
            shown.push_back(g.cm->imgLancioDiProva->sprite->name);
        return !g.cm->isAnimating;
    }, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
    // Three pictures take 0.3 s in all. Time is compared from zero, as nothing has run since the
    // scene was loaded.
    EXPECT_NEAR(Time::time, 0.3 + 2 * kFrame, 3 * kFrame);
    EXPECT_FALSE(g.cm->isAnimating);
    // The index is back at 0 once the run is over, and the picture's object is hidden.
    EXPECT_EQ(g.cm->currentFrame, 0);
    EXPECT_FALSE(g.cm->imgLancioDiProva->gameObject()->activeSelf());
}

}  // namespace
