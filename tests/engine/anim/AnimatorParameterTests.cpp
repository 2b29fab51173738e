/*
 * Checks how parameters set on an Animator steer its state changes, and that wrong names or types
 * warn and change nothing. PressController supplies the state machine for all tests but the one
 * without a controller; its poses, x = 0 and x = 1, show which state wrote last. A test sets
 * parameters, runs frames, and then reads back the state name, the pose and the parameters. The
 * frame counts rest on Pressed lasting 0.1 s, which is six frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {
// Idle (x = 0) --"Press" trigger--> Pressed (x = 1, 0.1 s) --exit time 1--> Idle.
// A bool "Held" also leads from Idle to Pressed; "Count" and "Level" are there to be read back.
std::shared_ptr<AnimatorController> PressController() {
    auto c = std::make_shared<AnimatorController>();
    // Count 3 and Level 0.5 are the defaults; the deactivation test expects Count to return to 3.
    c->AddTrigger("Press").AddBool("Held").AddInt("Count", 3).AddFloat("Level", 0.5f);
    c->AddState("Idle", HoldX("Idle", 0), true);
    c->AddState("Pressed", HoldX("Pressed", 1, 0.1f));
    // Two separate transitions lead to Pressed, so either the trigger or the bool is enough.
    c->AddTransition("Idle", "Pressed").OnTrigger("Press");
    c->AddTransition("Idle", "Pressed").If("Held");
    // Exit time is measured in clip lengths: 1 means after the full 0.1 s, with no parameter
    // involved.
    c->AddTransition("Pressed", "Idle").ExitTime(1);
    return c;
}
}  // namespace

TEST(AnimatorParameters, TriggerIsConsumedByTheTransitionThatUsesItOnce) {
    Rig rig = MakeRig(PressController());
    rig.animator->SetTrigger("Press");
    EXPECT_TRUE(rig.animator->IsTriggerSet("Press"));
    RunFrames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Pressed");
    EXPECT_FLOAT_EQ(rig.x(), 1) << "the new state's pose is written in the frame of the switch";
    EXPECT_FALSE(rig.animator->IsTriggerSet("Press")) << "taking the transition consumes the trigger";

    // Six frames play the clip, and the seventh leaves room for the exit.
    RunFrames(7);  // 0.1 s of Pressed and its exit
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    RunFrames(30);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "a consumed trigger does not fire again";
    EXPECT_FLOAT_EQ(rig.x(), 0);
}

TEST(AnimatorParameters, UnconsumedTriggerWaitsAndResetTriggerCancelsIt) {
    Rig rig = MakeRig(PressController());
    rig.animator->SetTrigger("Press");
    RunFrames(1);
    ASSERT_EQ(rig.animator->currentStateName(), "Pressed");
    // Pressed has no trigger transition: the trigger stays set until Idle can use it.
    rig.animator->SetTrigger("Press");
    // Three of Pressed's six frames: the state is still playing and has no use for the trigger.
    RunFrames(3);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Press"));
    // Seven frames in all end the first Pressed. The name read next is Pressed again because Idle
    // took the waiting trigger at once, not because the state never ended.
    RunFrames(4);  // back to Idle, which takes the pending trigger at its first check
    EXPECT_EQ(rig.animator->currentStateName(), "Pressed");
    EXPECT_FALSE(rig.animator->IsTriggerSet("Press"));

    RunFrames(8);
    ASSERT_EQ(rig.animator->currentStateName(), "Idle");
    rig.animator->SetTrigger("Press");
    // Set and reset with no frame in between, so no transition check ever sees the trigger.
    rig.animator->ResetTrigger("Press");
    RunFrames(2);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "a reset trigger is gone";
}

TEST(AnimatorParameters, UnknownOrMistypedNamesWarnOnceAndChangeNothing) {
    Rig rig = MakeRig(PressController());
    for (int i = 0; i < 3; ++i) rig.animator->SetBool("BtnOpen", true);
    EXPECT_EQ(WarningsContaining("\"BtnOpen\""), 1) << "one warning per unknown name, not per call";
    EXPECT_NE(WarningsContaining("Animator on \"Obj\""), 0) << "the warning names the object";
    // Reading an unknown bool gives false, and the earlier SetBool calls have not created the
    // parameter.
    EXPECT_FALSE(rig.animator->GetBool("BtnOpen"));
    EXPECT_FALSE(rig.animator->HasParameter("BtnOpen"));

    // A parameter used with another type's setter is left alone, with a warning.
    rig.animator->SetFloat("Count", 9.5f);
    // Press is a trigger and Held a bool, and each is written here with the other's setter. They
    // are the two ways out of Idle, so staying in Idle below confirms that neither was set.
    rig.animator->SetBool("Press", true);
    rig.animator->SetTrigger("Held");
    EXPECT_EQ(rig.animator->GetInteger("Count"), 3);
    EXPECT_FALSE(rig.animator->IsTriggerSet("Press"));
    EXPECT_FALSE(rig.animator->GetBool("Held"));
    EXPECT_EQ(WarningsContaining("no float parameter named \"Count\""), 1);
    EXPECT_EQ(WarningsContaining("no bool parameter named \"Press\""), 1);
    RunFrames(3);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");

    // Known names of the right type read back.
    rig.animator->SetInteger("Count", -2);
    rig.animator->SetFloat("Level", 2.25f);
    EXPECT_EQ(rig.animator->GetInteger("Count"), -2);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Level"), 2.25f);
}

TEST(AnimatorParameters, AnAnimatorWithoutControllerOnlyWarns) {
    // Without a controller the calls are still allowed: each leaves a warning and the state name
    // stays empty.
    Rig rig = MakeRig(nullptr);
    rig.animator->SetTrigger("Anim");
    rig.animator->Play("Idle");
    RunFrames(2);
    EXPECT_EQ(rig.animator->currentStateName(), "");
    EXPECT_EQ(WarningsContaining("\"Anim\""), 1);
    EXPECT_EQ(WarningsContaining("no state named \"Idle\""), 1);
}

TEST(AnimatorParameters, DeactivationResetsStateAndParametersUnlessKeepStateIsSet) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keepStateOnDisable" : "default");
        Rig rig = MakeRig(PressController());
        rig.animator->keepStateOnDisable = keep;
        // 8 differs from the default 3, so the check below can tell a kept value from a reset one.
        rig.animator->SetInteger("Count", 8);
        rig.animator->SetBool("Held", true);
        RunFrames(2);
        ASSERT_EQ(rig.animator->currentStateName(), "Pressed");

        // No frame runs between hiding, showing and the checks, so the reset, including the entry
        // pose, has to happen within SetActive itself.
        rig.object->SetActive(false);
        rig.object->SetActive(true);
        if (keep) {
            EXPECT_EQ(rig.animator->currentStateName(), "Pressed");
            EXPECT_EQ(rig.animator->GetInteger("Count"), 8);
            EXPECT_TRUE(rig.animator->GetBool("Held"));
        } else {
            EXPECT_EQ(rig.animator->currentStateName(), "Idle");
            EXPECT_FLOAT_EQ(rig.animator->currentNormalizedTime(), 0);
            EXPECT_EQ(rig.animator->GetInteger("Count"), 3);
            EXPECT_FALSE(rig.animator->GetBool("Held"));
            EXPECT_FLOAT_EQ(rig.x(), 0) << "the entry pose is written when the object is shown again";
        }
    }
}

TEST(AnimatorParameters, ValuesSetWhileInactiveTakeEffectWhenShown) {
    // The hub sets a button's parameters and then shows the panel holding it.
    Rig rig = MakeRig(PressController());
    rig.object->SetActive(false);
    // Set after hiding on purpose: hiding resets the parameters, so a value set before it would be
    // lost, while showing the object must keep this one.
    rig.animator->SetBool("Held", true);
    RunFrames(3);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "an inactive animator does not play";
    rig.object->SetActive(true);
    RunFrames(2);  // Start, then the first step
    EXPECT_EQ(rig.animator->currentStateName(), "Pressed");
}
