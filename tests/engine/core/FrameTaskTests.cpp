/*
 * Checks when coroutine tasks run, wait and end. Each test builds a scene with one component,
 * starts a task on it and ticks frames by hand, then compares the steps the task has recorded.
 * Starting a task runs it at once up to its first wait, and later steps happen inside ticks. A
 * task's life is tied to its owner: stopping it, deactivating or destroying the object, or leaving
 * the scene ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace {
class Runner : public Component {
public:
    std::vector<std::string> steps;
    int frameOfStep = -1;

    FrameTask Sequence() {
        steps.push_back("begin");
        co_await WaitSeconds(1.0f);
        steps.push_back("after 1s");
        // Kept so that the test can check the exact frame of the resumption, not just that it
        // came.
        frameOfStep = static_cast<int>(Time::frameCount);
        co_await NextFrame();
        steps.push_back("next frame");
    }
    // The label is taken by value, so the coroutine holds its own copy. A reference to the
    // caller's temporary would dangle after the wait.
    FrameTask Child(std::string label) {
        steps.push_back(label + " begin");
        co_await WaitSeconds(0.5f);
        steps.push_back(label + " end");
    }
    // Never waits, yet co_return makes it a coroutine, so a parent can await a task that ends at
    // once.
    FrameTask Instant() {
        steps.push_back("instant");
        co_return;
    }
    FrameTask Parent() {
        steps.push_back("parent begin");
        co_await Child("child");
        steps.push_back("parent after child");
        co_await Instant();
        steps.push_back("parent after instant");
    }
    FrameTask Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    FrameTask DeactivateSelf() {
        steps.push_back("before");
        gameObject()->SetActive(false);
        steps.push_back("same step goes on");
        co_await NextFrame();
        steps.push_back("never");
    }
    bool flag = false;
    FrameTask WaitForFlag() {
        // The condition reads the member through this, so a later change to flag is seen.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag seen");
    }
};

// Has nothing but IsDone(), which is enough for a task to await it directly.
struct Pollable {
    bool done = false;
    bool IsDone() const { return done; }
};

Runner* MakeRunner() {
    Runner* r = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) { r = scene.CreateObject("runner")->AddComponent<Runner>(); });
    // Gets Start out of the way, so that frames counted by a test begin after it.
    Engine::Tick(kFrame);  // Start
    return r;
}
}  // namespace

TEST(FrameTask, RunsAtOnceToFirstWaitThenResumesAfterScaledSeconds) {
    Runner* r = MakeRunner();
    const long long startFrame = Time::frameCount;
    r->StartTask(r->Sequence());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    RunFrames(59);
    EXPECT_EQ(r->steps.size(), 1u) << "59 frames of 1/60 s are not a second";
    RunFrames(1);
    ASSERT_EQ(r->steps.size(), 2u);
    EXPECT_EQ(r->frameOfStep, startFrame + 60);
    RunFrames(1);
    EXPECT_EQ(r->steps.back(), "next frame");
}

TEST(FrameTask, TimeScaleZeroFreezesWaitsAndRealtimeWaitsIgnoreIt) {
    Runner* r = MakeRunner();
    r->StartTask(r->Sequence());
    bool realtimeDone = false;
    struct Rt : Component {};
    // The captures live in this lambda object, not in the coroutine, so it must stay alive until
    // the task has ended.
    auto realtime = [&]() -> FrameTask {
        co_await WaitSecondsRealtime(0.5f);
        realtimeDone = true;
    };
    r->StartTask(realtime());
    Time::timeScale = 0;
    // 120 frames are 2 s of unscaled time, enough for the 0.5 s realtime wait, while scaled time
    // stands still.
    RunFrames(120);
    EXPECT_EQ(r->steps.size(), 1u);
    EXPECT_TRUE(realtimeDone);
    Time::timeScale = 1;
    RunFrames(60);
    EXPECT_EQ(r->steps.size(), 2u);
}

TEST(FrameTask, AwaitingAnotherTaskRunsItAtOnceAndResumesWhenItEnds) {
    Runner* r = MakeRunner();
    r->StartTask(r->Parent());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    // 30 frames make the child's 0.5 s. Its end, the parent's next step and the whole instant task
    // then follow in the same frame.
    RunFrames(30);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child",
                                                  "instant", "parent after instant"}));
}

TEST(FrameTask, StoppedTasksAndTasksOfDestroyedOrDeactivatedOwnersEnd) {
    Runner* r = MakeRunner();
    TaskHandle h = r->StartTask(r->Forever());
    RunFrames(2);
    // One tick at the start and one in each of the two frames.
    EXPECT_EQ(r->steps.size(), 3u);
    r->StopTask(h);
    EXPECT_FALSE(r->IsTaskRunning(h));
    RunFrames(3);
    EXPECT_EQ(r->steps.size(), 3u);

    r->steps.clear();
    r->StartTask(r->Forever());
    r->gameObject()->SetActive(false);
    RunFrames(3);
    EXPECT_EQ(r->steps.size(), 1u) << "deactivating the owner's object ends its tasks";
    r->gameObject()->SetActive(true);

    r->steps.clear();
    r->StartTask(r->Parent());  // owner destroyed while the child task waits
    GameObject::Destroy(r->gameObject());
    RunFrames(40);
    // The parent was waiting on its child when the owner went, so a count of 0 shows that neither
    // is left.
    EXPECT_EQ(SceneManager::GetActiveScene()->RunningTaskCount(), 0u);
}

TEST(FrameTask, ATaskThatDeactivatesItsOwnObjectFinishesItsStepAndEnds) {
    Runner* r = MakeRunner();
    r->StartTask(r->DeactivateSelf());
    RunFrames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"before", "same step goes on"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->RunningTaskCount(), 0u);
}

TEST(FrameTask, WaitsOnConditionsAndPollableRequests) {
    Runner* r = MakeRunner();
    r->StartTask(r->WaitForFlag());
    RunFrames(5);
    EXPECT_TRUE(r->steps.empty());
    r->flag = true;
    RunFrames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"flag seen"}));

    Pollable request;
    bool resumed = false;
    auto waitRequest = [&]() -> FrameTask {
        co_await request;
        resumed = true;
    };
    r->StartTask(waitRequest());
    RunFrames(3);
    EXPECT_FALSE(resumed);
    request.done = true;
    RunFrames(1);
    EXPECT_TRUE(resumed);
}

TEST(FrameTask, CannotStartOnAnInactiveObject) {
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    // The refused task's body never begins, so even the first tick is not recorded.
    EXPECT_FALSE(r->StartTask(r->Forever()));
    EXPECT_TRUE(r->steps.empty());
}

TEST(FrameTask, SceneLoadEndsEveryTaskOfTheOldScene) {
    SceneManager::SetBuildList({{"a", [](Scene& s) { s.CreateObject("runner")->AddComponent<Runner>(); }},
                                {"b", [](Scene& s) { s.CreateObject("other"); }}});
    SceneManager::LoadSceneNow(0);
    Engine::Tick(kFrame);
    // The builder in the build list passes no pointer out, so the runner is looked up. It must not
    // be used after the tick that loads scene "b".
    Runner* r = SceneManager::GetActiveScene()->FindObjectOfType<Runner>();
    r->StartTask(r->Forever());
    SceneManager::LoadScene("b");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "a") << "the load waits for the end of the frame";
    Engine::Tick(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "b");
    EXPECT_EQ(SceneManager::GetActiveScene()->RunningTaskCount(), 0u);
    RunFrames(2);  // nothing of the old scene runs (ASan would catch a resumed dead task)
}
