// The hub panels' animations on the headless clock: when each step starts and ends, and where it
// leaves the panel.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "hub/AnimationPnlHomeScript.h"
#include "tests/hub/HubTestScene.h"

using hubtest::kFrame;
using hubtest::RunUntil;

namespace {
// Plain pointers to objects that belong to the scene. They stay null until the scene builder has
// run, so a test may use them only after CanvasScene returns.
struct PanelFixture {
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    AnimationPnlHomeScript* anim = nullptr;
};

// Builds a full-screen panel with its fade group and animation. The configure callback runs once
// the component exists but before the first frame, because the first-frame set-up reads flags such
// as isAlpha1 and isHorizontalMovement.
PanelFixture MakePanel(Scene& s, GameObject* parent, const std::string& name, Vector2 anchored = Vector2(0),
                       std::function<void(AnimationPnlHomeScript&)> configure = {}) {
    PanelFixture f;
    f.panel = hubtest::Rect(s, name, parent, {1080, 1920}, anchored).gameObject();
    f.group = f.panel->AddComponent<CanvasGroup>();
    f.anim = f.panel->AddComponent<AnimationPnlHomeScript>();
    if (configure) configure(*f.anim);
    return f;
}

float ScaleY(const PanelFixture& f) {
    return f.panel->transform().localScale.y;
}
}  // namespace

// The set-up has to save the panel's place before it moves a horizontal panel off-screen;
// otherwise the slide would return to the waiting position.
TEST(AnimationPnlHome, FirstFrameSetUpReadsThePlaceAndHidesAllButFullOpacityPanels) {
    PanelFixture plain, opaque, horizontal;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        plain = MakePanel(s, canvas, "pnlA", {0, 100});
        opaque = MakePanel(s, canvas, "pnlB", {}, [](AnimationPnlHomeScript& a) { a.isAlpha1 = true; });
        horizontal = MakePanel(s, canvas, "pnlC", {30, 40},
                               [](AnimationPnlHomeScript& a) { a.isHorizontalMovement = true; });
    });
    HeadlessLoop::RunFrames(1);
    EXPECT_EQ(plain.group->alpha, 0);
    EXPECT_EQ(opaque.group->alpha, 1);
    // The centre of the 1080 by 1920 canvas is (540, 960), and the anchored offset (0, 100) brings
    // it to (540, 1060).
    EXPECT_EQ(plain.anim->posInitialPnl, Vector2(540, 1060))
        << "the world position of the panel (screen pixels)";
    EXPECT_EQ(plain.anim->posFinalPnl, plain.anim->posInitialPnl);
    // Only x is replaced by 1200; the y offset of 40 is kept. The saved place is the centre plus
    // (30, 40), that is (570, 1000).
    EXPECT_EQ(horizontal.panel->transform().localPosition, Vector3(1200, 40, 0))
        << "waits off-screen at the right";
    EXPECT_EQ(horizontal.anim->posInitialPnl, Vector2(570, 1000)) << "the place it slides back to";
}

// The opening waits 0.2 seconds, unfolds in height past full size to 1.05 by about 0.5, then
// settles back to 1 in another 0.225, ending near 0.725.
TEST(AnimationPnlHome, ZoomOpeningUnfoldsAfterTheDelayOvershootsAndSettles) {
    PanelFixture f;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) { f = MakePanel(s, canvas, "pnlGiochi"); });
    HeadlessLoop::RunFrames(1);
    // Puts the panel in its closed state by hand, inactive and folded, so that the opening has to
    // undo both.
    f.panel->SetActive(false);
    f.panel->transform().localScale = Vector3(1, 0, 0);
    const double start = Time::time;
    f.anim->BtnPnlOpenZoomOut();
    EXPECT_TRUE(f.panel->activeSelf());

    const double unfolding = RunUntil([&] { return ScaleY(f) > 0; });
    const double overshoot = RunUntil([&] { return ScaleY(f) >= 1.05f; });
    EXPECT_NEAR(f.group->alpha, 1, 1e-6) << "the fade ends with the first scale step";
    // An exact comparison works because the last step lands on the target value itself.
    const double settled = RunUntil([&] { return ScaleY(f) == 1.0f; });
    EXPECT_NEAR(unfolding - start, 0.2 + kFrame, kFrame + 1e-6);
    EXPECT_NEAR(overshoot - start, 0.5, 2 * kFrame);
    EXPECT_NEAR(settled - overshoot, 0.225, 2 * kFrame);
    EXPECT_EQ(f.panel->transform().localScale, Vector3(1, 1, 0));
    EXPECT_EQ(f.panel->transform().position(), Vector3(540, 960, 0));
    HeadlessLoop::RunFor(1);
    EXPECT_EQ(f.panel->transform().localScale, Vector3(1, 1, 0)) << "nothing moves after it settled";
}

// The fade starts at 0.5 + 0.225 = 0.725 seconds and takes 0.3 more, so the panel is switched off
// at about 1.025. An opening does not cancel a closing that is already running.
TEST(AnimationPnlHome, ClosingHoldsThenFadesAndHidesThePanelEvenIfReopenedMeanwhile) {
    PanelFixture f;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) { f = MakePanel(s, canvas, "pnlAssistenza"); });
    HeadlessLoop::RunFrames(1);
    f.group->alpha = 1;
    const double start = Time::time;
    f.anim->BtnPnlCloseZoomOut();
    const double fading = RunUntil([&] { return f.group->alpha < 1; });
    const double gone = RunUntil([&] { return !f.panel->activeSelf(); });
    EXPECT_NEAR(fading - start, 0.5 + 0.225, 2 * kFrame) << "a 0.5 s wait, then a 0.225 s hold";
    EXPECT_NEAR(gone - start, 1.025, 3 * kFrame);
    EXPECT_EQ(f.group->alpha, 0);

    // Reopened while the closing runs: the late closing step still hides it.
    f.anim->BtnPnlOpenZoomOut();
    HeadlessLoop::RunFor(0.1);
    f.anim->BtnPnlCloseZoomOut();
    HeadlessLoop::RunFor(0.3);
    f.anim->BtnPnlOpenZoomOut();
    // The closing began 0.3 seconds before this last opening, so its end at about 1.025 falls some
    // 0.725 seconds from here, within the 1.5 allowed.
    EXPECT_GT(RunUntil([&] { return !f.panel->activeSelf(); }, 1.5), 0);
}

// A nominal time of 1 takes 0.25 seconds. The panel to scale is an argument, so the component of
// one panel can animate another.
TEST(AnimationPnlHome, SpecialScaleLastsAQuarterOfItsNominalTime) {
    PanelFixture owner, popup;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        owner = MakePanel(s, canvas, "pnlErrorAPI");
        popup = MakePanel(s, canvas, "pnlHomePopup");
    });
    HeadlessLoop::RunFrames(1);
    const double start = Time::time;
    owner.anim->ScalePnlSpecial(popup.panel, {0, 0}, {1, 1}, 1);
    const double done = RunUntil([&] { return popup.panel->transform().localScale == Vector3(1, 1, 0); });
    EXPECT_NEAR(done - start, 0.25, 2 * kFrame);
    // Folds the owner itself, in height only. The 0.3-second wait is just over the quarter second
    // this takes.
    owner.anim->ScalePnlSpecial(owner.panel, {1, 1}, {1, 0}, 1);
    HeadlessLoop::RunFor(0.3);
    EXPECT_EQ(owner.panel->transform().localScale, Vector3(1, 0, 0));
}

// The slide waits 0.2 seconds and moves for 0.15 while the previous panel shrinks. The button
// rises next, over 0.225 seconds, and only then is the previous panel switched off and its scale
// restored for its next opening.
TEST(AnimationPnlHome, HorizontalOpeningSlidesInRaisesItsButtonAndPutsThePreviousPanelAway) {
    PanelFixture home, slide, previousHorizontal;
    GameObject* button = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        home = MakePanel(s, canvas, "pnlHome", {}, [](AnimationPnlHomeScript& a) { a.isAlpha1 = true; });
        previousHorizontal = MakePanel(s, canvas, "pnlCouponIntro", {},
                                       [](AnimationPnlHomeScript& a) { a.isHorizontalMovement = true; });
        slide = MakePanel(s, canvas, "pnlVideoIntroduttivo");
        button = hubtest::Rect(s, "btnProsegui", slide.panel, {400, 120}, {0, -700}).gameObject();
        // Set outside the configure callback because the button needs the panel as its parent.
        // This is still inside the scene builder, so the first-frame set-up sees the values.
        slide.anim->isHorizontalMovement = true;
        slide.anim->isVerticalBtnMovement = true;
        slide.anim->btnPnl = button;
        slide.anim->pnlPrevious = home.panel;
        slide.anim->alphaPnlPrevious = home.group;
    });
    HeadlessLoop::RunFrames(1);
    // The button's own place, -700, is saved as the final position before it is lowered to -1000.
    EXPECT_EQ(button->transform().localPosition, Vector3(0, -1000, 0)) << "the button waits 300 below";
    EXPECT_EQ(slide.anim->btnFinalPos, Vector2(0, -700));

    const double start = Time::time;
    slide.anim->BtnOpenPnlHorizontalType00();
    EXPECT_EQ(slide.group->alpha, 1);
    const double arrived =
        RunUntil([&] { return slide.panel->transform().position() == Vector3(540, 960, 0); });
    EXPECT_NEAR(arrived - start, 0.2 + 0.15, 2 * kFrame);
    EXPECT_NEAR(home.panel->transform().localScale.y, 0.7f, 1e-6) << "pushed back to the middle scale";
    const double raised = RunUntil([&] { return button->transform().localPosition.y == -700; });
    EXPECT_NEAR(raised - arrived, 0.225, 2 * kFrame);
    // Putting the previous panel away follows the button's arrival, so it gets two frames to
    // happen.
    HeadlessLoop::RunFrames(2);
    EXPECT_FALSE(home.panel->activeSelf());
    EXPECT_EQ(home.panel->transform().localScale, Vector3(1));
    EXPECT_EQ(home.panel->transform().localPosition, Vector3(0))
        << "a previous panel without the flag stays put";

    // With a horizontal previous panel, that panel is put back at the right for its next slide.
    slide.panel->SetActive(true);
    // A y other than 0 shows that only x is rewritten when the panel returns to its waiting place.
    previousHorizontal.panel->transform().localPosition = Vector3(0, 25, 0);
    // This variant takes the previous panel as an argument, so the home set in pnlPrevious is not
    // the one put away.
    slide.anim->BtnOpenPnlHorizontalType00Home(previousHorizontal.panel);
    HeadlessLoop::RunFor(1.0);
    EXPECT_FALSE(previousHorizontal.panel->activeSelf());
    EXPECT_EQ(previousHorizontal.panel->transform().localPosition, Vector3(1200, 25, 0));
}

// Growth takes 0.225 seconds and the shrinking 0.3, about 0.525 in all. The peak is tested with at
// least, and the end with exactly 0.
TEST(AnimationPnlHome, FlowerCloseGrowsSlightlyThenShrinksToNothing) {
    PanelFixture flower;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        flower =
            MakePanel(s, canvas, "flowerAnimHome", {}, [](AnimationPnlHomeScript& a) { a.isAlpha1 = true; });
    });
    HeadlessLoop::RunFrames(1);
    const double start = Time::time;
    flower.anim->BtnFlowerAnimHome();
    const double peak = RunUntil([&] { return flower.panel->transform().localScale.x >= 1.233941f; });
    const double gone = RunUntil([&] { return flower.panel->transform().localScale.x == 0; });
    EXPECT_NEAR(peak - start, 0.225, 2 * kFrame);
    EXPECT_NEAR(gone - peak, 0.3, 2 * kFrame);
}

// No frame is run before the opening, unlike in the other tests, so the place must be read in time
// for it. The expected y is 960 + 200 = 1160, and the set-up's hiding must not leave the opened
// panel transparent.
TEST(AnimationPnlHome, AnOpeningAskedForBeforeTheFirstFrameStillReturnsToThePanelsPlace) {
    PanelFixture f;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        f = MakePanel(s, canvas, "pnlTutorial", {0, 200});
    });
    // Opened in the frame it was built: its first frame has not run yet.
    f.anim->BtnPnlOpenZoomOut();
    HeadlessLoop::RunFor(1);
    EXPECT_EQ(f.panel->transform().position(), Vector3(540, 1160, 0));
    EXPECT_EQ(f.group->alpha, 1);
}
