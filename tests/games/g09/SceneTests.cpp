// The ring scene's own behaviours on the headless clock: the taps and their pushes, the box, the
// passes and the end of the play, the sponsor bubbles and the pufferfish, the tuna school's push,
// the countdown and the clock, the shell and the pearl, the sponsor images.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g09/BirdMovement09Script.h"
#include "games/g09/CameraController09Script.h"
#include "games/g09/Conchiglia09Script.h"
#include "games/g09/FishMovement09Script.h"
#include "games/g09/ImgAdvertising09Script.h"
#include "games/g09/PS_Effect09Script.h"
#include "games/g09/PescePalla09Script.h"
#include "games/g09/Sponsor09Script.h"
#include "games/g09/TxtPunteggio09Script.h"
#include "tests/games/g09/Game09TestSupport.h"

namespace {

// One and a half frames. A condition polled once a frame can be seen up to a frame late, and the
// extra half leaves room for rounding in the summed clock.
constexpr double kTolerance = 1.5 * kFrame;

// Counts the sources whose game object is active, which is how these tests tell a sounding source
// from an idle one.
int Playing(const std::vector<AudioSource*>& sources) {
    int n = 0;
    for (AudioSource* s : sources) n += s->gameObject()->activeSelf();
    return n;
}

// The popups showing `label` right now.
int PopupsShowing(Scene& scene, const std::string& label, Color colour) {
    // Each comparison adds 0 or 1, so a popup counts only when both its text and its colour match
    // exactly.
    int n = 0;
    for (auto* popup : scene.FindObjectsOfType<TxtPunteggio09Script>())
        n += popup->txtPunteggio->text() == label && popup->txtPunteggio->color == colour;
    return n;
}

// The tolerance applies to each axis on its own, not to the distance between the points, so a
// failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Holds the ring still where a test wants it, free of gravity.
void HoldRing(Game09Play& g, Vector3 at) {
    // Gravity is switched off and not switched back on here, so a test that calls this once plays
    // on without it. The body still answers to collisions and forces, which is why the tests hold
    // the ring again before each new contact.
    g.rb->useGravity = false;
    g.rb->SetPosition(at);
    g.rb->SetVelocity(Vector3(0));
    g.rb->SetAngularVelocity(Vector3(0));
}

// The ring enters the target and leaves it again, as a pass.
void Pass(Game09Play& g) {
    // The three frames on each side give the physics time to notice first the entry and then the
    // exit. The ring is left 1.5 below the target, clear of it, so the next call makes a fresh
    // entry.
    HoldRing(g, g.target->transform().position());
    RunFrames(3);
    HoldRing(g, g.target->transform().position() - Vector3(0, 1.5f, 0));
    RunFrames(3);
}

// Gives each test its own freshly loaded scene. The random state is seeded before Load, so
// whatever the scene draws while loading is the same on every run.
class Game09SceneTest : public testing::Test {
protected:
    Game09Play g;
    void SetUp() override {
        Random::InitState(9);
        g.Load();
    }
};

TEST_F(Game09SceneTest, ATapResetsTheVelocityAndPushesTheRingToItsSideWithAJumpSound) {
    ASSERT_TRUE(g.ReachPlay());
    // One tap and the push it must give. The sideways impulse changes sign with the side (-1.763
    // for x 270, 1.763 for x 810) while the lift and depth parts stay the same; the angular parts
    // are not mirror images, so they are listed in full.
    struct Case {
        float x;
        Vector3 impulse, angular;
    } const cases[] = {
        {270, {-1.763f, 4.172f, 3.781f}, {-0.0634f, 0, 0.1359f}},
        {810, {1.763f, 4.172f, 3.781f}, {-0.1057f, 0, -0.2266f}},
    };
    auto& jumps = g.gm->audioManager09->audioG1_01Jump;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        RunSeconds(0.5);  // the last jump sound is over
        ASSERT_EQ(Playing(jumps), 0);
        // A velocity unlike either push, so a tap that added to it instead of replacing it would
        // show: the first case would end at x 2 - 1.763 = 0.237 instead of -1.763.
        g.rb->SetVelocity(Vector3(2, -3, 1));
        Input::InjectTouch(0, TouchPhase::Began, {c.x, 900});
        RunFrames(1);
        // The push came in this frame's update, after its physics steps: the velocity is the
        // impulse alone (the ring weighs 1 kg).
        ExpectNear(g.rb->velocity(), c.impulse, 2e-3f);
        // The angular impulse is compared as recorded by the ring, because the spin it produces
        // also depends on the body's inertia.
        ExpectNear(g.ring->LastPush().angularImpulse, c.angular, 1e-4f);
        EXPECT_EQ(Playing(jumps), 1);
        // The touch is lifted and given a frame of its own, so the next case begins as a new tap
        // and not as the same finger moving across.
        Input::InjectTouch(0, TouchPhase::Ended, {c.x, 900});
        RunFrames(1);
    }
    EXPECT_EQ(AutomationDriver::Execute("tap09 middle"), "error: usage: tap09 left|right");
}

TEST_F(Game09SceneTest, UntilThePlayStartsTapsDoNothingAndTheRingFallsInsideItsBox) {
    const Vector3 start = g.rb->position();
    // Built from the ring's own limits, in the order min x, max x, min y, max y, so the test
    // follows the scene if the limits change.
    const ring09::Box box{g.ring->minXPosition, g.ring->maxXPosition, g.ring->minYPosition, g.ring->maxYPosition};
    int frames = 0;
    float lowest = start.y;
    // The cap of 480 frames lies a second beyond the expected start, so a play that never starts
    // fails the timing check below instead of looping forever.
    while (g.gm->state != GameState::play && frames < 8 * 60) {
        // Every 30th frame a tap command stands in for the plain frame, and the count then grows
        // by 2 because the command itself runs two frames. Sides alternate: frame 0 taps right, 30
        // left, 60 right.
        if (frames % 30 == 0) ASSERT_EQ(AutomationDriver::Execute(frames % 60 ? "tap09 left" : "tap09 right"), "ok");
        else RunFrames(1);
        frames += frames % 30 == 0 ? 2 : 1;
        const Vector3 p = g.rb->position();
        // Clamping leaves a point inside the box unchanged, so equality with its own clamp means
        // the ring is inside.
        ASSERT_EQ(ring09::ClampToBox(p, box), p) << "at frame " << frames;
        lowest = std::min(lowest, p.y);
    }
    // The slack is three frames, wider than elsewhere, because a pass of the loop that taps moves
    // the clock by two frames at once.
    EXPECT_NEAR(frames * kFrame, 7.0, 3 * kFrame) << "the play starts 7 s after the scene";
    EXPECT_EQ(Playing(g.gm->audioManager09->audioG1_01Jump), 0);
    EXPECT_EQ(g.ring->LastPush().impulse, Vector3(0)) << "no tap pushed the ring";
    EXPECT_LT(lowest, start.y - 0.2f) << "gravity pulls the ring down before the play";
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);

    // In play the same tap pushes.
    ASSERT_EQ(AutomationDriver::Execute("tap09 right"), "ok");
    // The same command now gives the upward part of a normal push, about 4.17, which shows that
    // the earlier silence came from the state of the play and not from the command.
    EXPECT_GT(g.ring->LastPush().impulse.y, 4.0f);
}

TEST_F(Game09SceneTest, TheRingIsHeldInsideItsBoxWhateverPushesIt) {
    const ring09::Box box{g.ring->minXPosition, g.ring->maxXPosition, g.ring->minYPosition, g.ring->maxYPosition};
    // Starts far to the right, far to the left and high up, and far above the middle with a small
    // offset in depth.
    for (Vector3 out : {Vector3(9, 0, 0), Vector3(-9, 12, 0), Vector3(0, 30, 0.1f)}) {
        g.rb->SetPosition(out);
        // The velocity points outward as well, for example (9, 8, 0) from the right, so the ring
        // has to be stopped and not merely put back once.
        g.rb->SetVelocity(Vector3(out.x, 8, 0));
        RunFrames(2);  // its first physics step
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames(1);
            // Past the first step it stays in (gravity may take it a hair down a side in one step).
            const Vector3 p = g.rb->position();
            // The distance between a point and its clamp is how far it sticks out of the box, and
            // is 0 inside.
            EXPECT_LT(glm::length(ring09::ClampToBox(p, box) - p), 0.01f)
                << "from " << out.x << ", " << out.y << " at frame " << frame;
        }
    }
}

TEST_F(Game09SceneTest, TheTenthPassAddsItsPointsAndEndsThePlayALaterOneNothingAnd15sLeftGive6000) {
    ASSERT_TRUE(g.ReachPlay());
    g.gm->pescePalla->SetActive(false);  // nothing else scores in this play
    // A caught bubble is worth 500, which would spoil the count of 100 points a pass, so the timer
    // that makes bubbles is cancelled too.
    g.gm->CancelCall("InstantiateSponsorCoroutine");
    auto& chimes = g.gm->audioManager09->audioG1_02Perla;
    for (int pass = 1; pass <= 9; ++pass) {
        Pass(g);
        EXPECT_EQ(Game09Play::TextOf("Canvas/pnlCounterBascket/txtCounterBascket"), std::to_string(pass) + " / 10");
    }
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "900");
    EXPECT_GE(Playing(chimes), 1);
    EXPECT_FALSE(g.gm->IsGameOverStarted());

    // 15 s left on the clock when the play ends.
    g.timer->timeToStart = 15;
    g.timer->UpdateLevelTimer();
    g.timer->isPause = true;
    Pass(g);
    // The points text groups thousands with a dot, so 1000 reads 1.000.
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "1.000");
    EXPECT_EQ(Game09Play::TextOf("Canvas/pnlCounterBascket/txtCounterBascket"), "10 / 10");
    EXPECT_TRUE(g.gm->IsGameOverStarted());
    // At least one and not exactly one, since popups of earlier passes may still be showing.
    EXPECT_GE(PopupsShowing(*g.scene, "+100", Color::White()), 1);
    // An eleventh pass while the end of the play is already under way; both the points and the
    // counter must stay where the tenth left them.
    Pass(g);
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "1.000") << "a pass after the tenth scores nothing";
    EXPECT_EQ(g.gm->counterBasket, 10);

    AudioSource* victory = g.gm->audioManager09->audioG1_05Vittoria;
    EXPECT_EQ(victory->gameObject()->name, "audioG1_05Vittoria");
    // The three waits follow the order of the ending: the victory sound, then the score panel,
    // then the hub. Each one starts from where the last stopped.
    ASSERT_TRUE(RunUntil([&] { return victory->gameObject()->activeSelf(); }, 1)) << "the victory sound";
    auto* panel = g.gm->pnlPunteggioFinale09;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 5));
    EXPECT_EQ(panel->txtTimerCountDown->text(), "00:15.00");
    // A marker no play could end on here, so the check after the hub loads can only pass if the
    // ending itself stored the total.
    ObjectStorageScript::puntiPartitaAttuale = -1;
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 1000 + 6000);
}

TEST_F(Game09SceneTest, TwoSponsorBubblesWithinASecondScoreOnceAndTheCaughtProductFliesOut) {
    ASSERT_TRUE(g.ReachPlay());
    const Vector3 at(0, 1.5f, 0);
    // A bubble thrown at the ring from its right.
    auto throwBubble = [&] {
        // The count before and after shows that one call makes one bubble, and the last in the
        // list is then taken as the new one. The ring is held again on each throw because an
        // earlier bubble may have knocked it away.
        const size_t before = g.scene->FindObjectsOfType<Sponsor09Script>().size();
        g.gm->InstantiateSponsor();
        auto all = g.scene->FindObjectsOfType<Sponsor09Script>();
        EXPECT_EQ(all.size(), before + 1);
        Sponsor09Script* bubble = all.back();
        HoldRing(g, at);
        bubble->rb->SetPosition(at + Vector3(0.9f, 0, 0));
        bubble->rb->SetVelocity(Vector3(-4, 0, 0));
        return bubble;
    };
    auto touched = [&](Sponsor09Script* bubble) {
        return RunUntil([&] { return glm::length(bubble->rb->position() - g.rb->position()) < 0.9f; }, 1);
    };

    Sponsor09Script* first = throwBubble();
    // The first points mark the moment of the catch, and every later time in this test is measured
    // from it.
    ASSERT_TRUE(RunUntil([&] { return g.gm->totalPoints > 0; }, 1));
    const double caughtAt = Time::time;
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "500");
    EXPECT_TRUE(first->IsCaught());
    EXPECT_FALSE(first->imgBubble->gameObject()->activeSelf());
    // With its collider off, the caught bubble cannot touch the ring again while its product is
    // still flying.
    EXPECT_FALSE(first->sphereCollider->IsEnabled());
    EXPECT_EQ(PopupsShowing(*g.scene, "+500", Color::White()), 1);
    EXPECT_TRUE(g.gm->audioManager09->audioG1_04ProdottoBonus->gameObject()->activeSelf());
    GameObject* product = first->imgSponsor->gameObject();
    // The tokens are taken while both objects live. Once the objects are destroyed the plain
    // pointers must not be used, but a token can still be asked whether it has expired.
    const auto productAlive = product->AliveToken();
    const auto bubbleAlive = first->gameObject()->AliveToken();

    // Waiting 0.45 s leaves enough of the second for the new bubble to reach the ring; the check
    // on the elapsed time below confirms that it did.
    RunSeconds(0.45);
    Sponsor09Script* second = throwBubble();
    ASSERT_TRUE(touched(second));
    RunFrames(3);
    EXPECT_LT(Time::time - caughtAt, 1.0);
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "500") << "a second bubble within the second scores nothing";
    EXPECT_FALSE(second->IsCaught());
    second->rb->SetPosition(Vector3(2, 3, 0));  // out of the way

    // The product of the first: at the player 0.5 s after the catch, grown, then gone by 1.6 s,
    // destroyed with its bubble 0.2 s later (each tween ends a frame after its last step).
    ASSERT_TRUE(RunUntil([&] { return Time::time - caughtAt >= 0.5 + 2 * kFrame; }, 1));
    ExpectNear(product->transform().position(), Vector3(0, 0, -1), 1e-4f);
    // The product can still be read here, because it shrinks to nothing 0.2 s before it is
    // destroyed.
    ASSERT_TRUE(RunUntil([&] { return product->transform().localScale.x <= 0; }, 2));
    EXPECT_NEAR(Time::time - caughtAt, 1.6, 4 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return productAlive.expired() && bubbleAlive.expired(); }, 1));
    // One frame more slack than for the shrinking, since the destruction waits on that step and
    // inherits its lateness.
    EXPECT_NEAR(Time::time - caughtAt, 1.8, 5 * kFrame);

    // About 1.8 s have passed since the first catch, so this one counts: 500 + 500 shows as 1.000.
    Sponsor09Script* third = throwBubble();
    ASSERT_TRUE(RunUntil([&] { return third->IsCaught(); }, 1));
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "1.000") << "more than a second later a bubble scores again";
}

TEST_F(Game09SceneTest, TwoPufferfishTouchesWithinASecondCostOnceAndAgainAfterASecondApart) {
    ASSERT_TRUE(g.ReachPlay());
    // Starting points to lose from, so that each cost of 50 can be read off: 500, then 450, then
    // 400.
    g.gm->AddToTotalPoints(500);
    g.gm->PescePalla();
    GameObject* fish = g.gm->pescePalla;
    auto* puffer = fish->GetComponent<PescePalla09Script>();
    const Vector3 at(-1.2f, 1.8f, 0);
    // Puts the fish 0.3 to the left of the held ring for four frames, then takes it far away for
    // two. Without that parting the next call would continue the same contact instead of beginning
    // a new one.
    auto touch = [&] {
        HoldRing(g, at);
        fish->transform().SetPosition(at + Vector3(-0.3f, 0, 0));
        RunFrames(4);
        fish->transform().SetPosition(Vector3(1.5f, -1.5f, 0));
        RunFrames(2);
    };
    touch();
    const double first = Time::time;
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "450");
    EXPECT_TRUE(puffer->isDamage);
    EXPECT_EQ(PopupsShowing(*g.scene, "-50", Color{1, 0, 0, 1}), 1);
    // Counts only effects that are marked as the enemy's, coloured red and active, all at once, so
    // other effects in the scene do not disturb the number.
    int redEffects = 0;
    for (auto* effect : g.scene->FindObjectsOfType<PS_Effect09Script>())
        redEffects += effect->isEnemy && effect->ps->settings().startColor == giostra::render::Color(1, 0, 0, 1) &&
                      effect->ps_EffectPrefab->activeSelf();
    EXPECT_EQ(redEffects, 1) << "the effect at the fish is red";
    EXPECT_TRUE(g.gm->audioManager09->audioG1_03PescePalla->gameObject()->activeSelf());
    RunSeconds(0.4);
    touch();
    // Confirms the premise of the next check: 0.4 s of waiting and the frames of the touch itself
    // still fall inside the second.
    EXPECT_LT(Time::time - first, 1.0);
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "450") << "a touch within the second costs nothing";
    RunSeconds(1.2);
    touch();
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "400") << "a touch over a second apart costs again";

    // Points never go below 0 through the pufferfish.
    g.gm->AddToTotalPoints(-400);
    RunSeconds(1.1);
    touch();
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "0");
}

TEST_F(Game09SceneTest, SponsorBubblesCome3And7And11sIntoThePlayRiseFreeOfGravityAndTheFourthCallCancels) {
    ASSERT_TRUE(g.ReachPlay());
    g.ring->gameObject()->SetActive(false);  // no catch in this play
    const double start = Time::time;
    std::vector<double> made;
    std::set<const void*> seen;
    Sponsor09Script* firstBubble = nullptr;
    float firstY = 0;
    // The calls come every 4 s, at 3, 7, 11 and 15 s, so 16 s is long enough to include the fourth
    // one, which makes no bubble.
    while (Time::time - start < 16) {
        RunFrames(1);
        for (auto* bubble : g.scene->FindObjectsOfType<Sponsor09Script>()) {
            // The insertion reports false for a bubble already seen, so each is timed only in the
            // frame where it first appears.
            if (!seen.insert(bubble).second) continue;
            made.push_back(Time::time - start);
            if (!firstBubble) firstBubble = bubble, firstY = bubble->rb->position().y;
        }
    }
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0], 3.0, kTolerance);
    EXPECT_NEAR(made[1], 7.0, kTolerance);
    EXPECT_NEAR(made[2], 11.0, kTolerance);
    EXPECT_EQ(g.gm->NumberOfTimesGenerated(), 3);
    EXPECT_FALSE(g.gm->IsCallPending("InstantiateSponsorCoroutine")) << "the fourth call cancels the timer";
    ASSERT_NE(firstBubble, nullptr);
    EXPECT_GT(firstBubble->rb->position().y, firstY + 1.0f) << "a bubble rises on its float force";
}

TEST_F(Game09SceneTest, TheTunaSchoolPushesTheRingOncePerStepHarderTheLongerAndStopsWhenItLeaves) {
    ASSERT_TRUE(g.ReachPlay());
    const Vector3 at(-1.2f, 1.8f, 0);
    HoldRing(g, at);
    // With rotation frozen and gravity off, the sideways speed is left to the school's push and
    // the drag, which is what the formula below models.
    g.rb->constraints = kFreezeRotation;
    GameObject* school = g.gm->pesciTonno;
    // The school is placed before it is activated, so it appears already around the ring and the
    // push starts from a known moment.
    school->transform().SetPosition(at);
    school->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return g.ring->Tuna().Inside(); }, 1));
    // The number of the current physics step. The quotient is rounded, since a floating-point
    // result such as 99.9999 would lose a step if it were cut off.
    const long long stepsAtEntry = static_cast<long long>(std::llround(Time::fixedTime / Time::fixedDeltaTime));
    RunSeconds(1.0);
    const long long steps = std::llround(Time::fixedTime / Time::fixedDeltaTime) - stepsAtEntry;
    // If each overlapping collider pushed on its own, the count would come out at about twice the
    // steps. The slack of 1 covers the step in which the contact begins.
    EXPECT_NEAR(g.ring->Tuna().Steps(), steps, 1) << "one push a physics step, though both colliders overlap";
    // The velocity of one growing push a step, slowed by the water's drag.
    float expected = 0;
    // Push number k adds 0.003 * k * step to the speed, and the drag then divides it by 1 + step *
    // drag. Without drag, three steps would add up to 0.003 * (1 + 2 + 3) = 0.018 times the step.
    for (int k = 1; k <= g.ring->Tuna().Steps(); ++k)
        expected = (expected + 0.003f * k * Time::fixedDeltaTime) / (1 + Time::fixedDeltaTime * g.rb->drag);
    EXPECT_GT(g.rb->velocity().x, 0);
    EXPECT_NEAR(g.rb->velocity().x, expected, 0.15f * expected);

    school->transform().SetPosition(Vector3(6, 1, 0));  // it swims off
    ASSERT_TRUE(RunUntil([&] { return !g.ring->Tuna().Inside(); }, 1));
    // Read once the school is known to be gone. From here only drag acts sideways, so the speed
    // has to fall; a push that lingered would keep it growing.
    const float leaving = g.rb->velocity().x;
    RunSeconds(0.5);
    // The step count goes back to 0 on leaving, so the growth of the push does not carry over.
    EXPECT_EQ(g.ring->Tuna().Steps(), 0);
    EXPECT_LT(g.rb->velocity().x, leaving) << "outside the school the push has stopped";
}

TEST_F(Game09SceneTest, TheCountdownRunsAtOnceAndThePlayWithItsClockStartsSevenSecondsIn) {
    const double start = Time::time;
    auto* display = g.gm->canvasManager09->txtTimeToStartDisplay;
    GameObject* startImage = g.gm->canvasManager09->imgStartGame;
    EXPECT_TRUE(g.gm->canvasManager09->imgLives.empty());
    EXPECT_EQ(g.scene->FindPath("Canvas/imgLives0"), nullptr) << "no lives";
    // The labels follow each other 1.2 s apart from 2.0 s on, and the play begins 1.4 s after the
    // last. The waits run one after another, so a label out of order fails.
    for (auto [text, when] : {std::pair{"3", 2.0}, {"2", 3.2}, {"1", 4.4}, {"Vai !", 5.6}}) {
        ASSERT_TRUE(RunUntil([&] { return display->text() == text; }, 3)) << text;
        EXPECT_NEAR(Time::time - start, when, kTolerance) << text;
        // Throughout the countdown the play stays paused and the clock keeps its full 60 s.
        EXPECT_EQ(g.gm->state, GameState::pause);
        EXPECT_FLOAT_EQ(g.timer->timeToStart, 60);
    }
    EXPECT_TRUE(startImage->activeSelf());
    ASSERT_TRUE(g.ReachPlay());
    EXPECT_NEAR(Time::time - start, 7.0, kTolerance);
    EXPECT_FALSE(startImage->activeSelf());
    RunSeconds(1.0);
    // One second into the play the clock has lost one second, which shows it started with the play
    // and not with the scene.
    EXPECT_NEAR(g.timer->timeToStart, 59.0, kTolerance);
    // The extra points are 400 for each second left, with the fraction dropped; 59 s would give
    // 23600.
    EXPECT_FLOAT_EQ(g.timer->TimeToAddExtraPoints(), std::trunc(g.timer->timeToStart * 400));
}

TEST_F(Game09SceneTest, TheClockRunningOutStopsOnlyTheClockAndThePlayGoesOn) {
    ASSERT_TRUE(g.ReachPlay());
    // The log is emptied first, so the message found below must come from this run of the clock.
    LogSink::Clear();
    // Almost nothing is left, so the 0.2 s that follow carry the clock well past zero, where it
    // must show 00:00.00 and no negative time.
    g.timer->timeToStart = 0.05f;
    RunSeconds(0.2);
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_TRUE(LogSink::Contains("ExtraPoints-Time: 0"));
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/timer09/txtTimer"), "00:00.00");
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    Pass(g);
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), "100") << "passes still score";
}

TEST_F(Game09SceneTest, TheShellOpensThePearlRisesAndThenHoversFreeOfGravity) {
    const double start = Time::time;
    auto* shell = g.scene->FindObjectOfType<Conchiglia09Script>(true);
    ASSERT_NE(shell, nullptr);
    GameObject* upper = shell->conchigliaSuperiore;
    // The angle still missing to the open pose, 85 degrees about x, so it shrinks to 0 as the
    // shell opens.
    auto openAngle = [&] { return math::Angle(upper->transform().localRotation, math::Euler(85, 0, 0)); };
    // Looks 0.2 s before the expected moment and again a frame after it, which pins the end of the
    // opening from both sides.
    RunSeconds(4.5 - 0.2);
    EXPECT_GT(openAngle(), 0.2f) << "still opening";
    RunSeconds(0.2 + kFrame);
    EXPECT_LT(openAngle(), 0.05f) << "open 4.5 s after the scene starts";
    // A temporary pearl makes the climb and is hidden on reaching the end point, where the lasting
    // pearl takes over.
    ASSERT_TRUE(RunUntil([&] { return !shell->imgPerlaTemp->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - start, 6.5, 3 * kFrame);
    ExpectNear(shell->imgPerlaTemp->transform().position(), shell->endPoint, 1e-5f);
    EXPECT_TRUE(shell->imgPerla->activeSelf());
    // The starting extremes are swapped on purpose, so the first height read replaces both.
    float lowest = 10, highest = -10;
    // Watches for 300 frames, 5 s. Falling freely, the pearl would drop about 0.5 * 9.81 * 25 =
    // 123 units in that time, far outside the band of 0.3.
    for (int i = 0; i < 5 * 60; ++i) {
        RunFrames(1);
        const float y = shell->imgPerla->transform().position().y;
        lowest = std::min(lowest, y), highest = std::max(highest, y);
    }
    EXPECT_GT(lowest, shell->endPoint.y - 0.3f) << "the pearl does not sink";
    EXPECT_LT(highest, shell->endPoint.y + 0.3f);
}

TEST_F(Game09SceneTest, ThePufferfishLeavingAtTwoAndAHalfComesBackFiveSecondsLaterAtANewHeight) {
    ASSERT_TRUE(g.ReachPlay());
    g.gm->PescePalla();
    GameObject* fish = g.gm->pescePalla;
    // Taken before the fish swims off, since its return must start from the same x and change only
    // the height.
    const float startX = fish->transform().position().x;
    auto* puffer = fish->GetComponent<PescePalla09Script>();
    ASSERT_TRUE(puffer->material);
    // It glows from one colour to the other while it swims.
    RunSeconds(0.5);
    const Color glowing = puffer->material->emissionColor;
    // Differing from both end colours means the glow is caught on its way between them.
    EXPECT_NE(glowing, puffer->color1);
    EXPECT_NE(glowing, puffer->color2);
    // Just short of 2.5 on x, so the fish crosses the limit by its own swimming within the second
    // allowed.
    fish->transform().SetPosition(Vector3(2.45f, 2.5f, 0));
    ASSERT_TRUE(RunUntil([&] { return !fish->activeSelf(); }, 1));
    EXPECT_EQ(puffer->material->emissionColor, puffer->color2) << "gone, it keeps the second colour";
    const double gone = Time::time;
    ASSERT_TRUE(RunUntil([&] { return fish->activeSelf(); }, 6));
    EXPECT_NEAR(Time::time - gone, 5.0, kTolerance);
    const Vector3 back = fish->transform().position();
    EXPECT_FLOAT_EQ(back.x, startX);
    // The new height must lie in one of two bands, -0.75 to 0.35 or 1.3 to 2.0. A height in the
    // gap between them, such as 0.8, fails.
    EXPECT_TRUE((back.y >= -0.75f && back.y <= 0.35f) || (back.y >= 1.3f && back.y <= 2.0f)) << back.y;
}

TEST_F(Game09SceneTest, AmbientMoversAndTheCameraKeepToTheirBoxesAndTheDevelopmentKeysOnlyShowPopups) {
    ASSERT_TRUE(g.ReachPlay());
    auto fish = g.scene->FindObjectsOfType<FishMovement09Script>();
    auto* bird = g.scene->FindObjectOfType<BirdMovement09Script>();
    auto* camera = g.scene->FindObjectOfType<CameraController09Script>();
    ASSERT_EQ(fish.size(), 2u);
    ASSERT_NE(bird, nullptr);
    ASSERT_NE(camera, nullptr);
    std::vector<Vector3> fishStart;
    for (auto* f : fish) fishStart.push_back(f->transform().position());
    for (int frame = 0; frame < 10 * 60; ++frame) {
        // On every 20th round a tap command replaces the plain frame, right at 0, left at 20,
        // right at 40, so the boxes are checked while the ring is being played.
        if (frame % 20 == 0) AutomationDriver::Execute(frame % 40 ? "tap09 left" : "tap09 right");
        else RunFrames(1);
        for (auto* f : fish) {
            const Vector3 p = f->transform().position();
            ASSERT_TRUE(p.x >= f->minX - 1e-3f && p.x <= f->maxX + 1e-3f && p.y >= f->minY - 1e-3f &&
                        p.y <= f->maxY + 1e-3f)
                << "a fish left its box at frame " << frame;
        }
        const Vector3 b = bird->transform().position();
        // Each axis is held to its own limits and without slack, unlike the fish and the camera,
        // which are allowed a small rounding margin.
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_TRUE(b[axis] >= bird->minLimits[axis] && b[axis] <= bird->maxLimits[axis]) << frame;
        const Vector3 c = camera->transform().position();
        ASSERT_TRUE(c.x >= camera->horizontalLimits.x - 1e-4f && c.x <= camera->horizontalLimits.y + 1e-4f &&
                    c.y >= camera->verticalLimits.x - 1e-4f && c.y <= camera->verticalLimits.y + 1e-4f)
            << "the camera left its limits at frame " << frame;
    }
    // Without this, fish that never moved would pass the box checks above.
    for (size_t i = 0; i < fish.size(); ++i)
        EXPECT_GT(glm::length(fish[i]->transform().position() - fishStart[i]), 0.5f) << "the fish swim";

    // Read only now because the taps of the loop may have scored; the keys must leave whatever
    // stands here unchanged.
    const std::string points = Game09Play::TextOf("Canvas/txtPoints");
    // Each key is held for one frame, so each press is seen once and gives a single popup.
    Input::InjectKey("a", true);
    RunFrames(1);
    Input::InjectKey("a", false);
    Input::InjectKey("s", true);
    RunFrames(1);
    Input::InjectKey("s", false);
    RunFrames(1);
    EXPECT_EQ(PopupsShowing(*g.scene, "-10", Color{1, 0, 0, 1}), 1);
    EXPECT_EQ(PopupsShowing(*g.scene, "+50", Color::White()), 1);
    EXPECT_EQ(Game09Play::TextOf("Canvas/txtPoints"), points) << "no points change";
}

// Makes a tiny opaque white sprite of 2 x 2 pixels at four bytes each, 16 bytes of 255. The name
// is what the tests compare, and the owning reference keeps the texture alive after the local
// pointer is gone.
SpriteRef SpriteWithPixels(std::string name) {
    auto texture = std::make_shared<const giostra::Texture>(2, 2, std::vector<uint8_t>(16, 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = giostra::TextureRef::Owning(texture);
    return sprite;
}

// A plain test without the fixture, because the sponsor images have to be in place before the
// scene loads. The neutral round comes first, before this test sets the static fields.
TEST(Game09Images, WithoutASponsorTheNeutralImagesShowAndWithOneTheSponsors) {
    for (bool sponsored : {false, true}) {
        SCOPED_TRACE(sponsored);
        if (sponsored) {
            ObjectStorageScript::logo = SpriteWithPixels("logo");
            ObjectStorageScript::advetising01 = SpriteWithPixels("prodotto");
            ObjectStorageScript::advetising02 = SpriteWithPixels("texture");
        }
        Game09Play g;
        g.Load();
        auto* images = g.gm->imgAdvertising09;
        EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgAdvertising"),
                  sponsored ? "logo" : "Sprites/Games/Frame/LogoNeutro");
        const Material& ring = *g.ring->GetComponentInChildren<MeshRenderer>()->sharedMaterial;
        EXPECT_TRUE(ring.mainTexture == (sponsored ? ObjectStorageScript::advetising02->texture : images->textureTorus));
        // Two missing textures would also compare equal, so the texture must exist as well as
        // match.
        EXPECT_TRUE(ring.mainTexture);
        g.gm->InstantiateSponsor();
        auto* bubble = g.scene->FindObjectOfType<Sponsor09Script>();
        ASSERT_NE(bubble, nullptr);
        // A bubble carries the first product image and the ring the second, so the three images
        // use different names or textures to reveal a mix-up.
        EXPECT_EQ(bubble->imgSponsor->sprite->name, sponsored ? "prodotto" : "Sprites/Games/Frame/ImmagineNeutra");
    }
}

}  // namespace
