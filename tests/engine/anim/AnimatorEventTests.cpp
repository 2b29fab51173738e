/*
 * Drives an Animator with 1/60 s frames and with large single steps, and checks which clip-event
 * and state-end handlers it calls, how often and in what order. EventController supplies a
 * one-state controller, MakeRig puts it in a scene, and the handlers count or record their calls.
 * Where the event at time 0 matters, MakeRig is told not to run its first frame, because handlers
 * have to be registered before the animator starts. Frame counts sit close to the expected times,
 * so a change to kFrame or to a clip's length moves the expected results.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {
struct EventLog {
    std::vector<std::string> names;
    std::vector<double> times;  // clip-independent: the animator's normalised time when it fired
};

// A once-clip of 1 s with events at 0, 0.25, 0.5 and 1.
std::shared_ptr<AnimatorController> EventController(bool loop) {
    auto clip = MoveX("Clip", 1);
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.25f, "Quarter");
    clip->AddEvent(0.5f, "Half");
    // AddEvent returns the new event, so its parameter can be set in place;
    // HandlersGetParametersAndStopWithTheirOwner expects this 7.
    clip->AddEvent(1, "End").intParameter = 7;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Play", clip, loop);
    return c;
}

// Registers one handler for each of the clip's four events. The handlers hold a reference to the
// log, so the log has to live for as long as frames are run.
void Listen(Animator* animator, EventLog& log) {
    for (const char* name : {"Start", "Quarter", "Half", "End"})
        animator->OnEvent(name, [&log, animator](const AnimationEvent& e) {
            log.names.push_back(e.name);
            log.times.push_back(animator->currentNormalizedTime());
        });
}

using Names = std::vector<std::string>;
}  // namespace

TEST(AnimatorEvents, FireOncePerCrossingAtTheirFrames) {
    // With false no frame has run yet. Otherwise "Start" would fire before Listen() has registered
    // its handler.
    Rig rig = MakeRig(EventController(false), false);
    EventLog log;
    Listen(rig.animator, log);
    RunFrames(1);
    EXPECT_EQ(log.names, Names{"Start"}) << "an event at time 0 fires when the state begins";
    // The first frame already counted 1/60 s, so 14 more make 15 frames, exactly 0.25 s.
    RunFrames(14);  // 0.25 s
    EXPECT_EQ(log.names, (Names{"Start", "Quarter"}));
    // Goes on to 115 frames, about 1.9 s: well past the end, where a repeated event would show up
    // in the log.
    RunFrames(100);
    EXPECT_EQ(log.names, (Names{"Start", "Quarter", "Half", "End"})) << "a once-clip's events fire once";
}

TEST(AnimatorEvents, AFrameThatSkipsOverEventsFiresEachInOrder) {
    Rig rig = MakeRig(EventController(false), false);
    EventLog log;
    Listen(rig.animator, log);
    RunFrames(1, 0.1f);
    RunFrames(1, 2.0f);  // from 0.1 s straight past 0.25, 0.5 and the end
    EXPECT_EQ(log.names, (Names{"Start", "Quarter", "Half", "End"}));
}

TEST(AnimatorEvents, LoopsFireEveryCrossingAlsoWhenAFrameSpansLoops) {
    Rig rig = MakeRig(EventController(true), false);
    int quarters = 0, ends = 0, starts = 0;
    rig.animator->OnEvent("Quarter", [&] { ++quarters; });
    rig.animator->OnEvent("End", [&] { ++ends; });
    rig.animator->OnEvent("Start", [&] { ++starts; });
    // An empty handler, so that "Half" does not count as an event without one.
    rig.animator->OnEvent("Half", [] {});
    RunFrames(110);  // 1.83 s at 1/60 s
    // In 1.83 s a quarter is crossed at 0.25 and 1.25 s, the end at 1 s, and a start at 0 and 1 s.
    EXPECT_EQ(quarters, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 2) << "the first loop's start and the second's (at the same time as the first end)";
    rig.animator->Advance(3.0f);  // to 4.83 s in one step: three more loops
    // The single step from 1.83 to 4.83 s adds quarters at 2.25, 3.25 and 4.25 s, and ends and
    // starts at 2, 3 and 4 s.
    EXPECT_EQ(quarters, 5);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(starts, 5);
}

TEST(AnimatorEvents, HandlersGetParametersAndStopWithTheirOwner) {
    Rig rig = MakeRig(EventController(false), false);
    struct Owner : Component {};
    auto* owner = rig.object->AddComponent<Owner>();
    // seen starts at -1, so a handler that never ran can be told from one that received 0.
    int seen = -1, ownedCalls = 0;
    rig.animator->OnEvent("End", [&](const AnimationEvent& e) { seen = e.intParameter; });
    rig.animator->OnEvent(
        "Half", [&] { ++ownedCalls; }, owner);
    const int removed = rig.animator->OnEvent("Quarter", [&] { ADD_FAILURE() << "removed handler called"; });
    // OnEvent returns an id, and RemoveEventHandler takes that id to drop this one handler.
    rig.animator->RemoveEventHandler(removed);
    rig.animator->OnEvent("Start", [] {});
    GameObject::Destroy(owner);
    RunFrames(1);  // the owner is gone at the end of this frame
    // Makes 71 frames in all, about 1.18 s. The owner is gone long before "Half" at 0.5 s, and
    // "End" at 1 s is still reached.
    RunFrames(70);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ownedCalls, 0) << "a handler whose owner was destroyed is not called";
    // A handler that was removed or lost its owner leaves its event without one, so each of the
    // two crossings is reported once.
    EXPECT_EQ(WarningsContaining("no handler for the animation event \"Half\""), 1);
    EXPECT_EQ(WarningsContaining("no handler for the animation event \"Quarter\""), 1);
}

TEST(AnimatorEvents, AHandlerThatJumpsOrHidesEndsTheStep) {
    // A handler jumping elsewhere: the rest of that step's events belong to the old play and are dropped.
    auto c = EventController(false);
    auto other = std::make_shared<AnimatorController>(*c);
    // Play moves x between 0 and 1, so an x of 3 can come from Rest alone.
    other->AddState("Rest", HoldX("Rest", 3), true);
    Rig rig = MakeRig(other, false);
    Names fired;
    rig.animator->OnEvent("Start", [&] { fired.push_back("Start"); });
    rig.animator->OnEvent("Quarter", [&] {
        fired.push_back("Quarter");
        rig.animator->Play("Rest");
    });
    rig.animator->OnEvent("Half", [&] { fired.push_back("Half"); });
    RunFrames(1);
    // The step ends at about 0.62 s. "Half" was crossed too, yet it must not fire, since the
    // "Quarter" handler has already left the state.
    RunFrames(1, 0.6f);  // crosses 0.25 and 0.5 in one step
    EXPECT_EQ(fired, (Names{"Start", "Quarter"}));
    EXPECT_EQ(rig.animator->currentStateName(), "Rest");
    EXPECT_FLOAT_EQ(rig.x(), 3) << "the state the handler chose is written at once";

    // A handler hiding the object: the animator resets and writes nothing more.
    Rig rig2 = MakeRig(EventController(false), false);
    // "Start" fires at the beginning of the 0.3 s step and hides the object, so "Quarter", which
    // lies later in that same step, must not follow.
    rig2.animator->OnEvent("Start", [&] { rig2.object->SetActive(false); });
    rig2.animator->OnEvent("Quarter", [] { ADD_FAILURE() << "fired after the object was hidden"; });
    RunFrames(1, 0.3f);
    EXPECT_FALSE(rig2.object->activeSelf());
    // Hiding resets the animator, so its time is back at 0 and not at 0.3.
    EXPECT_FLOAT_EQ(rig2.animator->currentNormalizedTime(), 0);
}

TEST(AnimatorEvents, EventsOfBothStatesFireDuringACrossFade) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go");
    auto a = HoldX("A", 0);
    a->AddEvent(0.5f, "AHalf");
    auto b = HoldX("B", 1);
    b->AddEvent(0, "BStart");
    b->AddEvent(0.1f, "BSoon");
    c->AddState("A", a);
    c->AddState("B", b);
    c->AddTransition("A", "B").OnTrigger("go").Duration(0.5f);
    // The first frame may run before the handlers are added here: it lasts 0 s, and B's event at
    // time 0 cannot fire before the trigger is set.
    Rig rig = MakeRig(c);
    Names fired;
    for (const char* n : {"AHalf", "BStart", "BSoon"})
        rig.animator->OnEvent(n, [&fired, n] { fired.push_back(n); });
    rig.animator->SetTrigger("go");
    RunFrames(1);   // A at 1/60 s, the fade begins
    // A reaches 0.5 s on the 29th of these frames, just before the 0.5 s fade is over. B passes
    // 0.1 s on about the sixth, which is why "AHalf" comes last.
    RunFrames(30);  // A passes 0.5 while fading out; B starts and passes 0.1
    EXPECT_EQ(fired, (Names{"BStart", "BSoon", "AHalf"}));
}

TEST(AnimatorStateEnds, FireAtTheFrameThatReachesTheEndOfTheClip) {
    // A 0.5 s clip at 1/60 s frames reaches its end on the 30th frame.
    struct Case {
        const char* name;
        bool loop;
        int frames;
        int ends;
    };
    const Case cases[] = {
        {"once, a frame short", false, 29, 0},
        {"once, at the end", false, 30, 1},
        {"once, long after", false, 200, 1},
        {"looping, three loops", true, 90, 3},
        {"looping, just short of the fourth", true, 119, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Play", MoveX("Play", 0.5f), c.loop);
        // MakeRig's own frame lasts 0 s, so c.frames alone decides the time played.
        Rig rig = MakeRig(controller);
        int ends = 0;
        rig.animator->OnStateEnd("Play", [&] { ++ends; });
        RunFrames(c.frames);
        // A loop ends every 30 frames: 90 frames give three ends, and 119 are one short of the
        // fourth.
        EXPECT_EQ(ends, c.ends);
    }
    // One frame spanning several loops calls the handler once per loop ended.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Play", MoveX("Play", 0.5f), true);
    Rig rig = MakeRig(controller);
    int ends = 0;
    rig.animator->OnStateEnd("Play", [&] { ++ends; });
    rig.animator->Advance(1.6f);
    // 1.6 s over a 0.5 s clip is 3.2 loops, so three ends are due from one Advance().
    EXPECT_EQ(ends, 3);
}

TEST(AnimatorStateEnds, OnlyTheNamedStatePlayedToItsEndWhileTheOwnerLives) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("go");
    c->AddState("Idle", nullptr);
    c->AddState("Open", MoveX("Open", 0.3f));
    c->AddState("Other", HoldX("Other", 2));
    // The bool alone steers this controller: true leads to Open and false to Other, from whichever
    // state is playing.
    c->AddAnyStateTransition("Open").If("go");
    c->AddAnyStateTransition("Other").IfNot("go");
    Rig rig = MakeRig(c);
    struct Owner : Component {};
    auto* owner = rig.object->AddComponent<Owner>();
    Names ended;
    rig.animator->OnStateEnd("Open", [&] { ended.push_back("Open"); });
    rig.animator->OnStateEnd("Open", [&] { ended.push_back("owned"); }, owner);
    // Same name as the state, but registered for clip events. It shows that the two kinds of
    // handler are kept apart.
    rig.animator->OnEvent("Open", [] { ADD_FAILURE() << "a clip event handler is not a state end"; });
    rig.animator->SetBool("go", true);
    RunFrames(1);
    RunFrames(10);  // Open plays for 1/6 s, then the animator leaves it
    rig.animator->SetBool("go", false);
    // Half a second is more than was left of the 0.3 s Open clip, so an end still counted after
    // leaving the state would appear here.
    RunFrames(30);
    EXPECT_TRUE(ended.empty()) << "a state left before its end does not count";
    rig.animator->SetBool("go", true);
    // 30 frames cover the 18 that Open needs. Both handlers run, in the order they were
    // registered.
    RunFrames(30);
    EXPECT_EQ(ended, (Names{"Open", "owned"}));
    GameObject::Destroy(owner);
    rig.animator->SetBool("go", false);
    // Gives the owner time to be destroyed at the end of a frame and the animator time to leave
    // Open, so that Open can be played afresh.
    RunFrames(2);
    rig.animator->SetBool("go", true);
    RunFrames(30);
    EXPECT_EQ(ended, (Names{"Open", "owned", "Open"})) << "the owner's handler ended with its owner";
    EXPECT_EQ(WarningsContaining("no handler"), 0) << "states without end handlers are not warned about";
}
