/*
 * Builds small controllers in code and plays them on a rig, checking the state name, the
 * normalised time and the values written to the objects. The controller holds the shared
 * declaration of parameters, states and transitions, while the playing position and parameter
 * values belong to the animator, so several rigs can use one controller. Play begins in the first
 * state added. Frames last 1/60 s unless a test gives another length, and the first frame run by
 * MakeRig leaves the clip at time 0, so the frame counts that follow convert directly to seconds.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

TEST(AnimatorStates, AClipMovesItsObjectAndAChildFrameByFrame) {
    auto clip = std::make_shared<AnimationClip>("Open");
    clip->AddTrack<Vector3>("", "Transform.localScale", {{0, Vector3(0)}, {0.5f, Vector3(1)}});
    clip->AddTrack<Vector3>("Child", "Transform.localEulerAngles",
                            {{0, Vector3(0)}, {0.5f, Vector3(0, 0, 90)}});
    // The second key lies exactly where the first 15 frames end, so the check at 0.25 s also shows
    // that a key's own time already gives its new value.
    clip->AddTrack<bool>("Child", "GameObject.active", {{0, false}, {0.25f, true}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", clip);
    Rig rig = MakeRig(c);
    EXPECT_EQ(rig.object->transform().localScale, Vector3(0)) << "entry pose at time 0";
    EXPECT_FALSE(rig.child->activeSelf());

    RunFrames(15);  // 0.25 s
    EXPECT_NEAR(rig.object->transform().localScale.x, 0.5f, 1e-5);
    EXPECT_NEAR(rig.child->transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_TRUE(rig.child->activeSelf());
    // This makes 45 frames, 0.75 s on a clip of 0.5 s: normalised time 1.5, while the pose stays
    // clamped to the last key.
    RunFrames(30);
    EXPECT_EQ(rig.object->transform().localScale, Vector3(1)) << "a once-clip holds its last frame";
    EXPECT_NEAR(rig.child->transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_GT(rig.animator->currentNormalizedTime(), 1.f) << "normalised time keeps counting";
}

TEST(AnimatorStates, LoopingStateWrapsAndStateSpeedScalesPlay) {
    auto c = std::make_shared<AnimatorController>();
    // At speed 2 the clip of 1 s lasts 0.5 s, so 15 frames give 0.25 × 2 = 0.5 of it and x = 10 ×
    // 0.5 = 5.
    c->AddState("Spin", MoveX("Spin", 1, 10), /*loop=*/true, /*speed=*/2);
    Rig rig = MakeRig(c);
    RunFrames(15);  // 0.25 s at speed 2: half the clip
    EXPECT_NEAR(rig.x(), 5, 1e-4);
    RunFrames(30);  // 0.75 s: one and a half loops
    EXPECT_NEAR(rig.x(), 5, 1e-4);
    // x is 5 both before and after these frames, so only the normalised time tells one and a half
    // loops from standing still.
    EXPECT_NEAR(rig.animator->currentNormalizedTime(), 1.5f, 1e-4);
    rig.animator->speed = 0.5f;
    RunFrames(30);  // 0.5 s at 2 × 0.5: half a loop more
    // The animator's speed multiplies the state's own: 0.5 s × 2 × 0.5 adds 0.5 to 1.5. Close to a
    // whole loop x may lie near either end of the clip, so the time is the steadier thing to
    // check.
    EXPECT_NEAR(rig.animator->currentNormalizedTime(), 2.0f, 1e-4);
}

TEST(AnimatorStates, TransitionsFollowTheirConditions) {
    // One transition A -> B per case; the parameter is set to each value and the state checked.
    struct Case {
        const char* label;
        AnimatorParameterType type;
        // A plain function pointer is enough because the table's lambdas capture nothing. Each one
        // adds its condition to the transition that AddTransition has just returned by reference.
        void (*condition)(AnimatorTransition&);
        // One float carries every parameter type: a bool counts as true when it is not 0, and an
        // int is cast back before it is set.
        float value;
        bool expectSwitch;
    };
    using T = AnimatorParameterType;
    // Each comparison is tried on both sides of its limit. Greater and Less are strict, so a value
    // equal to the limit must leave the state at A.
    const Case cases[] = {
        {"bool true, is true", T::Bool, [](AnimatorTransition& t) { t.If("p"); }, 1, true},
        {"bool true, is false", T::Bool, [](AnimatorTransition& t) { t.If("p"); }, 0, false},
        {"bool false, is false", T::Bool, [](AnimatorTransition& t) { t.IfNot("p"); }, 0, true},
        {"bool false, is true", T::Bool, [](AnimatorTransition& t) { t.IfNot("p"); }, 1, false},
        {"float > 0.5, is 0.6", T::Float, [](AnimatorTransition& t) { t.Greater("p", 0.5f); }, 0.6f, true},
        {"float > 0.5, is 0.5", T::Float, [](AnimatorTransition& t) { t.Greater("p", 0.5f); }, 0.5f, false},
        {"float < 0.5, is 0.4", T::Float, [](AnimatorTransition& t) { t.Less("p", 0.5f); }, 0.4f, true},
        {"float < 0.5, is 0.5", T::Float, [](AnimatorTransition& t) { t.Less("p", 0.5f); }, 0.5f, false},
        {"int > 2, is 3", T::Int, [](AnimatorTransition& t) { t.Greater("p", 2); }, 3, true},
        {"int > 2, is 2", T::Int, [](AnimatorTransition& t) { t.Greater("p", 2); }, 2, false},
        {"int < 2, is 1", T::Int, [](AnimatorTransition& t) { t.Less("p", 2); }, 1, true},
        {"int == 4, is 4", T::Int, [](AnimatorTransition& t) { t.Equals("p", 4); }, 4, true},
        {"int == 4, is 5", T::Int, [](AnimatorTransition& t) { t.Equals("p", 4); }, 5, false},
        {"int != 4, is 5", T::Int, [](AnimatorTransition& t) { t.NotEqual("p", 4); }, 5, true},
        {"int != 4, is 4", T::Int, [](AnimatorTransition& t) { t.NotEqual("p", 4); }, 4, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        auto c = std::make_shared<AnimatorController>();
        if (k.type == T::Bool) c->AddBool("p");
        if (k.type == T::Float) c->AddFloat("p");
        if (k.type == T::Int) c->AddInt("p");
        c->AddState("A", HoldX("A", 0), true);
        c->AddState("B", HoldX("B", 1), true);
        k.condition(c->AddTransition("A", "B"));
        // No transition leads back from B, so a check made too early could not be undone: if p
        // were still 0, the case "int != 4, is 4" would already have moved to B before the 4 was
        // set.
        Rig rig = MakeRig(c, /*runFirstFrame=*/false);  // the value is in place before the first check
        if (k.type == T::Bool) rig.animator->SetBool("p", k.value != 0);
        if (k.type == T::Float) rig.animator->SetFloat("p", k.value);
        if (k.type == T::Int) rig.animator->SetInteger("p", static_cast<int>(k.value));
        RunFrames(1);
        EXPECT_EQ(rig.animator->currentStateName(), k.expectSwitch ? "B" : "A");
        // Without a Duration the switch is complete within one step: the name is already B and B's
        // pose has been written in the same frame.
        EXPECT_FLOAT_EQ(rig.x(), k.expectSwitch ? 1 : 0);
    }
}

TEST(AnimatorStates, AllConditionsOfATransitionMustHold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("BtnOpen").AddBool("BtnClose");
    c->AddState("Idle", HoldX("Idle", 0), true);
    c->AddState("Open", HoldX("Open", 1), true);
    // The chained calls add to the same transition, and a later condition does not replace an
    // earlier one.
    c->AddTransition("Idle", "Open").If("BtnOpen").IfNot("BtnClose");
    Rig rig = MakeRig(c);
    rig.animator->SetBool("BtnOpen", true);
    rig.animator->SetBool("BtnClose", true);
    // Both bools are true here, so IfNot blocks the switch. The second frame would reveal one that
    // merely came late.
    RunFrames(2);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    rig.animator->SetBool("BtnClose", false);
    // BtnOpen is still true from before, so clearing BtnClose alone completes the pair and one
    // frame is enough.
    RunFrames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Open");
}

TEST(AnimatorStates, ExitTimeWaitsForTheNormalisedTime) {
    // Once-state of 0.5 s with an exit at 1 and another at 0.5 guarded by a bool.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("early");
    c->AddState("Intro", MoveX("Intro", 0.5f));
    c->AddState("Early", HoldX("Early", 5), true);
    c->AddState("Done", HoldX("Done", 9), true);
    // Exit times are fractions of the state's length, not seconds: 0.5 of a 0.5 s clip is 0.25 s,
    // or 15 frames.
    c->AddTransition("Intro", "Early").If("early").ExitTime(0.5f);
    c->AddTransition("Intro", "Done").ExitTime(1);
    {
        // The parameter "early" is never set on this rig, so passing 0.5 does not leave Intro and
        // the exit at 1 decides. After 29 frames the normalised time is 0.483 / 0.5, about 0.97.
        Rig rig = MakeRig(c);
        RunFrames(29);
        EXPECT_EQ(rig.animator->currentStateName(), "Intro") << "29 frames are less than 0.5 s";
        RunFrames(1);
        EXPECT_EQ(rig.animator->currentStateName(), "Done") << "30 frames of 1/60 s reach normalised time 1";
        EXPECT_FLOAT_EQ(rig.x(), 9);
    }
    {
        // A fresh rig on the same controller starts again at Intro with its own parameter values.
        Rig rig = MakeRig(c);
        rig.animator->SetBool("early", true);
        // 14 frames give 0.233 s, a normalised time of about 0.47, and the 15th reaches 0.5.
        RunFrames(14);
        EXPECT_EQ(rig.animator->currentStateName(), "Intro")
            << "the condition alone does not leave before the exit time";
        RunFrames(1);
        EXPECT_EQ(rig.animator->currentStateName(), "Early");
    }
}

TEST(AnimatorStates, LoopingExitTimeIsOfferedEveryLoopAndNotMissedByALongFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("go");
    c->AddState("Loop", MoveX("Loop", 1), true);
    c->AddState("Out", HoldX("Out", 7), true);
    // In a looping state the exit point repeats at 0.9, 1.9, 2.9 and so on. It is a point to be
    // crossed, not a threshold that stays open once passed.
    c->AddTransition("Loop", "Out").If("go").ExitTime(0.9f);
    Rig rig = MakeRig(c);
    RunFrames(66);  // 1.1 s: past the first exit point with the condition off
    ASSERT_EQ(rig.animator->currentStateName(), "Loop");
    // The time is now 1.1. A check for "at least 0.9" would leave as soon as the bool is set, yet
    // the state has to wait for 1.9.
    rig.animator->SetBool("go", true);
    RunFrames(10);  // normalised 1.27: before the second loop's exit point
    EXPECT_EQ(rig.animator->currentStateName(), "Loop");
    // One long frame from 1.27 to 2.05 jumps over 1.9: the exit still counts.
    rig.animator->Advance(0.78f);
    // After the jump the position within the loop is only about 0.05, so looking at that fraction
    // alone would miss the exit. The whole stretch covered by the step has to be tested.
    EXPECT_EQ(rig.animator->currentStateName(), "Out");
}

TEST(AnimatorStates, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("hit").AddBool("next");
    c->AddState("A", HoldX("A", 0), true);
    c->AddState("B", HoldX("B", 1), true);
    c->AddState("Hit", MoveX("Hit", 1, 10));
    c->AddTransition("A", "B").If("next");
    c->AddAnyStateTransition("Hit").If("hit");
    Rig rig = MakeRig(c);
    // Both transitions out of A are open in the same frame, and A -> B was declared first, so the
    // result depends on the precedence of any-state transitions and not on declaration order.
    rig.animator->SetBool("next", true);
    rig.animator->SetBool("hit", true);
    RunFrames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Hit") << "any-state transitions are checked first";
    // The frame that switches shows Hit at time 0, so it takes these 30 further frames to reach
    // 0.5 of the 1 s clip.
    RunFrames(30);
    EXPECT_EQ(rig.animator->currentStateName(), "Hit");
    EXPECT_NEAR(rig.animator->currentNormalizedTime(), 0.5f, 1e-4) << "the held bool does not restart Hit";

    // With ToSelf the same transition restarts its state on every check while the bool holds.
    auto again = std::make_shared<AnimatorController>();
    again->AddBool("hit");
    again->AddState("Hit", MoveX("Hit", 1, 10));
    // A bool stays set after use, so with ToSelf the transition fires again on each step and the
    // state never gets past time 0.
    again->AddAnyStateTransition("Hit").If("hit").ToSelf();
    Rig rig2 = MakeRig(again);
    rig2.animator->SetBool("hit", true);
    RunFrames(10);
    EXPECT_FLOAT_EQ(rig2.animator->currentNormalizedTime(), 0);
}

TEST(AnimatorStates, CrossFadeBlendsSharedPropertiesOverItsDuration) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go").AddBool("elsewhere");
    auto left = HoldX("Left", 0);
    // Both clips drive this bool, so it takes part in the fade. The scale track below exists only
    // in the right-hand clip and has nothing to blend from.
    left->AddTrack<bool>("Child", "GameObject.active", {{0, false}});
    c->AddState("Left", left, true);
    auto right = HoldX("Right", 10);
    right->AddTrack<Vector3>("Child", "Transform.localScale", {{0, Vector3(2)}});
    right->AddTrack<bool>("Child", "GameObject.active", {{0, true}});
    c->AddState("Right", right, true);
    c->AddState("Elsewhere", HoldX("Elsewhere", -5), true);
    // The fade length is in seconds: 0.5 s is 30 frames.
    c->AddTransition("Left", "Right").OnTrigger("go").Duration(0.5f);
    c->AddTransition("Left", "Elsewhere").If("elsewhere");
    Rig rig = MakeRig(c);
    rig.animator->SetTrigger("go");
    // The frame that consumes the trigger starts the fade at weight 0, which is why x is still 0
    // and the current state is still Left.
    RunFrames(1);
    rig.animator->SetBool("elsewhere",
                          true);  // a running fade is not interrupted by its source's transitions
    EXPECT_TRUE(rig.animator->IsInTransition());
    EXPECT_EQ(rig.animator->currentStateName(), "Left");
    EXPECT_EQ(rig.animator->nextStateName(), "Right");
    EXPECT_FLOAT_EQ(rig.x(), 0);
    EXPECT_EQ(rig.child->transform().localScale, Vector3(2))
        << "a property only the new state has is written at once";
    // 14 frames bring the weight to 0.233 / 0.5, about 0.47, just short of the half where the bool
    // changes. The next frame makes it 0.5 and x = 0 + 10 × 0.5 = 5.
    RunFrames(14);
    EXPECT_FALSE(rig.child->activeSelf()) << "a step value switches half way through";
    RunFrames(1);
    EXPECT_NEAR(rig.x(), 5, 1e-3) << "half way through the fade";
    EXPECT_TRUE(rig.child->activeSelf());
    RunFrames(15);
    EXPECT_FALSE(rig.animator->IsInTransition());
    // The target becomes the current state only when the fade ends; until then it is reported by
    // nextStateName.
    EXPECT_EQ(rig.animator->currentStateName(), "Right");
    EXPECT_FLOAT_EQ(rig.x(), 10);
}

TEST(AnimatorStates, PlayJumpsToAStateAtANormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", HoldX("Idle", 0), true);
    c->AddState("Move", MoveX("Move", 1, 10));
    Rig rig = MakeRig(c);
    rig.animator->Play("Move", 0.25f);
    // Play takes effect at once, before any frame has run.
    EXPECT_EQ(rig.animator->currentStateName(), "Move");
    // The next 15 frames all count: 0.25 + 0.25 = 0.5 of the clip, so x = 5.
    RunFrames(15);
    EXPECT_NEAR(rig.x(), 5, 1e-4);
    rig.animator->Play("Nowhere");
    // An unknown name is reported and leaves the playing state untouched.
    EXPECT_EQ(rig.animator->currentStateName(), "Move");
    EXPECT_EQ(WarningsContaining("no state named \"Nowhere\""), 1);
}

TEST(AnimatorStates, UnscaledModeKeepsPlayingAtTimeScaleZero) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Move", MoveX("Move", 1, 10));
    Rig scaled = MakeRig(c);
    GameObject* other = scaled.scene->CreateObject("Ui");
    auto* ui = other->AddComponent<Animator>();
    ui->updateMode = AnimatorUpdateMode::UnscaledTime;
    ui->SetController(c);
    // A frame of length 0 lets the new animator start without moving the first one, so both stand
    // at time 0 when the freeze begins.
    RunFrames(1, 0);  // Start of the second animator
    Time::timeScale = 0;
    RunFrames(30);
    EXPECT_FLOAT_EQ(scaled.x(), 0) << "a normal animator is frozen at time scale 0";
    EXPECT_NEAR(other->transform().localPosition.x, 5, 1e-4);
    Time::timeScale = 1;
    // The frozen half second is not caught up: 6 frames give 0.1 s and x = 1.
    RunFrames(6);
    EXPECT_NEAR(scaled.x(), 1, 1e-4);
}

TEST(AnimatorStates, ParametersSetInAFrameTaskCountInTheSameFrame) {
    // Animators step in LateUpdate, after the frame's tasks and timed calls.
    struct Pusher : Component {
        Animator* target = nullptr;
        FrameTask PressNextFrame() {
            // The coroutine stops here and resumes while the next frame's tasks run, so the
            // trigger is set inside that frame, ahead of the animator's step.
            co_await NextFrame();
            target->SetTrigger("go");
        }
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go");
    c->AddState("A", HoldX("A", 0), true);
    c->AddState("B", HoldX("B", 1), true);
    c->AddTransition("A", "B").OnTrigger("go");
    Rig rig = MakeRig(c);
    auto* pusher = rig.object->AddComponent<Pusher>();
    pusher->target = rig.animator;
    pusher->StartTask(pusher->PressNextFrame());
    // A single frame is the point of the check: if the animator stepped before the tasks, B would
    // appear one frame later.
    RunFrames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "B");
    EXPECT_FLOAT_EQ(rig.x(), 1);
}

TEST(AnimatorStates, RegisteredPropertiesAndMistakesInTracks) {
    // What the UI module does for its own properties: register a setter by name.
    struct Alpha : Component {
        float alpha = 1;
    };
    // The setter gets the object found by the track's path. An object without the component is
    // passed over silently.
    AnimationProperties::Register<float>("Test.alpha", [](GameObject& o, const float& v) {
        if (auto* a = o.GetComponent<Alpha>()) a->alpha = v;
    });
    auto clip = std::make_shared<AnimationClip>("Fade");
    clip->AddTrack<float>("Child", "Test.alpha", {{0, 1}, {1, 0}});
    clip->AddTrack<float>("Missing", "Test.alpha", {{0, 1}});
    clip->AddTrack<float>("", "No.such", {{0, 1}});
    // The name is registered for float values, so keys of Vector2 cannot be applied to it.
    clip->AddTrack<Vector2>("", "Test.alpha", {{0, Vector2(1)}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fade", clip);
    // The first frame is held back so that the child has its Alpha component before the clip
    // writes to it.
    Rig rig = MakeRig(c, false);
    auto* alpha = rig.child->AddComponent<Alpha>();
    RunFrames(30);
    EXPECT_NEAR(alpha->alpha, 0.5f, 1e-4);
    // The clip has played for 30 frames by now, so a count of 1 means that a bad track does not
    // repeat its warning, and the valid track kept working beside the three bad ones.
    EXPECT_EQ(WarningsContaining("no object at \"Missing\""), 1) << "each mistake is reported once";
    EXPECT_EQ(WarningsContaining("no animated property named \"No.such\""), 1);
    EXPECT_EQ(WarningsContaining("do not fit the property \"Test.alpha\""), 1);
    // The registry is static and would otherwise keep this setter after the test.
    AnimationProperties::Remove("Test.alpha");
}

TEST(AnimatorStates, ControllerReportsDeclarationMistakes) {
    AnimatorController c;
    c.AddBool("open").AddFloat("level").AddTrigger("fire");
    // A state without a clip is legal and must not appear among the problems.
    c.AddState("A", nullptr);
    c.AddState("B", nullptr);
    EXPECT_TRUE(c.Problems().empty());
    // Each kind of condition is used on a parameter of a fitting type, so this is the counterpart
    // to the four faulty transitions below.
    c.AddTransition("A", "B").If("open").Greater("level", 1).OnTrigger("fire").ExitTime(0.5f);
    EXPECT_TRUE(c.Problems().empty()) << "a sound transition";
    c.AddTransition("A", "B");                        // would fire on every step
    c.AddTransition("B", "A").If("missing");          // unknown name
    c.AddTransition("B", "A").OnTrigger("open");      // a bool used as a trigger
    c.AddAnyStateTransition("A").Equals("level", 2);  // a float compared for equality
    const auto problems = c.Problems();
    // The size is asserted first because the lines below index into the list. Four also means that
    // the valid transition still adds nothing.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "A -> B: no condition and no exit time");
    EXPECT_EQ(problems[1], "B -> A: unknown parameter \"missing\"");
    EXPECT_EQ(problems[2], "B -> A: condition does not fit the type of \"open\"");
    EXPECT_EQ(problems[3], "Any State -> A: condition does not fit the type of \"level\"");
}

TEST(AnimatorStates, EmptyStatesCountAsOneSecond) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Wait", nullptr);
    c->AddState("Next", HoldX("Next", 4), true);
    // With an assumed length of 1 s, normalised time equals seconds: 59 frames give 0.98 and the
    // 60th reaches the exit.
    c->AddTransition("Wait", "Next").ExitTime(1);
    Rig rig = MakeRig(c);
    RunFrames(59);
    EXPECT_EQ(rig.animator->currentStateName(), "Wait");
    RunFrames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Next");
}
