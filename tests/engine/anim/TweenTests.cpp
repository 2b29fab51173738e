/*
 * Runs value tweens as frame tasks and counts their writes frame by frame. A rate is the share of
 * the way covered per second, so a tween takes 1 / rate seconds whatever its end values are. Its
 * first step runs inside StartTask with the current frame's delta, the step that reaches the end
 * writes the end value, and one more step without a write completes the task. Most frame numbers
 * below follow from these three facts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Tween.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {
// Runs tweens and records what they wrote and in which frame they ended.
class TweenHost : public Component {
public:
    std::vector<float> writes;
    // Parallel to writes: entry i is the frame in which writes[i] was made.
    std::vector<long long> writeFrames;
    // Stays -1 until the tween has completed, so the tests can tell "not yet" from a real frame
    // number.
    long long doneFrame = -1;

    void Record(float v) {
        writes.push_back(v);
        writeFrames.push_back(Time::frameCount);
    }
    FrameTask Run(FrameTask tween) {
        // Execution continues here in the frame in which the tween reports completion, which makes
        // doneFrame the closing frame and not the frame of the last write.
        co_await tween;
        doneFrame = Time::frameCount;
    }
    TaskHandle Start(float from, float to, float rate, TweenClock clock = TweenClock::Scaled) {
        return StartTask(Run(Tween(
            from, to, rate, [this](float v) { Record(v); }, clock)));
    }
};

TweenHost* MakeHost() {
    TweenHost* host = nullptr;
    // The callback has run by the time the call returns, so host is set. The scene owns the
    // component and callers only borrow the pointer.
    SceneManager::LoadSceneNow("tween",
                               [&](Scene& s) { host = s.CreateObject("host")->AddComponent<TweenHost>(); });
    Engine::Tick(kFrame);  // Start; Time::deltaTime is one frame from here on
    return host;
}
}  // namespace

TEST(Tween, RateOneAtSixtyFramesWritesSixtyTimesThenEndsOnTheNextStep) {
    TweenHost* host = MakeHost();
    const long long startFrame = Time::frameCount;
    host->Start(0, 1, 1);
    ASSERT_EQ(host->writes.size(), 1u) << "the first step runs at once, in the starting frame";
    EXPECT_FLOAT_EQ(host->writes[0], 1.0f / 60);
    // One write at the start plus 58 frames makes 59, at a value of about 59/60.
    RunFrames(58);
    EXPECT_EQ(host->writes.size(), 59u);
    EXPECT_LT(host->writes.back(), 1.f);
    RunFrames(1);
    ASSERT_EQ(host->writes.size(), 60u);
    EXPECT_EQ(host->writes.back(), 1.f) << "the 60th step writes the end value";
    EXPECT_EQ(host->writeFrames.back(), startFrame + 59);
    EXPECT_EQ(host->doneFrame, -1) << "done only on the step after the end value";
    RunFrames(1);
    EXPECT_EQ(host->writes.size(), 60u) << "the closing step writes nothing";
    EXPECT_EQ(host->doneFrame, startFrame + 60);
}

TEST(Tween, WriteCountFollowsTheRateAndTheLastWriteIsExactlyTheEnd) {
    struct Case {
        float rate;
        float frame;
        size_t writes;
    };
    const Case cases[] = {
        // speed 4 over nominal 1.2 s (0.3 s), 0.9 s (0.225 s: 13.5 frames), 0.6 s, 1 s; and rate 2.
        {4 / 1.2f, kFrame, 18},
        {4 / 0.9f, kFrame, 14},
        {4 / 0.6f, kFrame, 9},
        {4 / 1.f, kFrame, 15},
        {2, kFrame, 30},
        {100, kFrame, 1},
        // 50 frames of 0.02f sum to just under 1: still 50 writes, not 51.
        {1, 0.02f, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", frame " << c.frame);
        TweenHost* host = MakeHost();
        // Without this frame the first step would use the 1/60 s delta left by MakeHost, and the
        // case with 0.02 s frames would count wrongly.
        RunFrames(1, c.frame);  // the starting frame's delta is the first step's
        // 0.3 + (0.1 − 0.3) × 1 is not 0.1 in float: the end must be written as itself.
        host->Start(0.3f, 0.1f, c.rate);
        // 200 frames are well beyond the longest case, so a surplus write would have shown up.
        RunFrames(200, c.frame);
        ASSERT_EQ(host->writes.size(), c.writes);
        EXPECT_EQ(host->writes.back(), 0.1f) << "no rounding and no overshoot past the end";
        // The tween runs downwards from 0.3, so an overshoot would show as a value below 0.1.
        for (float w : host->writes) EXPECT_GE(w, 0.1f);
        EXPECT_EQ(host->doneFrame, host->writeFrames.back() + 1);
    }
}

TEST(Tween, NonPositiveRatesJumpToTheEndWithAWarning) {
    // NaN compares false with everything, so a plain test for rate <= 0 would let it through.
    const float rates[] = {0, -2, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float rate : rates) {
        SCOPED_TRACE(testing::Message() << "rate " << rate);
        // The warning count is per rate, so lines from the previous round must go first.
        LogSink::Clear();
        TweenHost* host = MakeHost();
        const long long startFrame = Time::frameCount;
        host->Start(3, 5, rate);
        RunFrames(3);
        ASSERT_EQ(host->writes, std::vector<float>{5}) << "the end value on the first step";
        EXPECT_EQ(host->doneFrame, startFrame + 1) << "and done on the next, never hanging its caller";
        EXPECT_EQ(WarningsContaining("not positive"), std::isinf(rate) ? 0 : 1)
            << "infinite is a nominal time of 0";
    }
}

TEST(Tween, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesDoNot) {
    TweenHost* host = MakeHost();
    auto* realtime = host->gameObject()->AddComponent<TweenHost>();
    // Gives the component just added a frame of its own before tweens are started on it.
    RunFrames(1);
    // Both tweens take their first step while time still runs, so each has a first write of about
    // 1/30 before the freeze.
    host->Start(0, 1, 2);
    realtime->Start(0, 1, 2, TweenClock::Unscaled);
    Time::timeScale = 0;
    RunFrames(60);
    EXPECT_EQ(host->doneFrame, -1);
    // Comparing the last value with the first allows a frozen tween to go on writing, as long as
    // the value does not move.
    EXPECT_FLOAT_EQ(host->writes.back(), host->writes.front()) << "no progress while frozen";
    EXPECT_NE(realtime->doneFrame, -1);
    EXPECT_EQ(realtime->writes.back(), 1.f);
    Time::timeScale = 1;
    RunFrames(40);
    EXPECT_NE(host->doneFrame, -1);
}

TEST(Tween, TransformTweensWriteTheirObjectAndStopWhenItIsDestroyed) {
    TweenHost* host = MakeHost();
    GameObject* panel = host->scene()->CreateObject("panel");
    GameObject* gone = host->scene()->CreateObject("gone");
    // A popup-style scale from (0, 0, 0) to (1, 1, 0) over 0.25 s.
    host->StartTask(TweenLocalScale(panel, Vector3(0), Vector3(1, 1, 0), 4));
    host->StartTask(TweenLocalPosition(panel, Vector3(0), Vector3(10, 20, 0), 4));
    // At rate 1 this one needs 60 steps, so it is sure to be still running when its object is
    // destroyed.
    const TaskHandle doomed = host->StartTask(TweenPosition(gone, Vector3(0), Vector3(100, 0, 0), 1));
    RunFrames(6);  // 7 steps of 1/60 × 4
    EXPECT_NEAR(panel->transform().localScale.x, 7 * 4 / 60.f, 1e-5);
    EXPECT_FLOAT_EQ(panel->transform().localScale.z, 0);
    ASSERT_TRUE(host->IsTaskRunning(doomed));
    GameObject::Destroy(gone);  // at the end of the next frame
    // The object goes at the end of the first of these frames, and the second gives the tween a
    // step in which to find it gone.
    RunFrames(2);
    EXPECT_FALSE(host->IsTaskRunning(doomed)) << "a tween of a destroyed object ends";
    // The other two tweens need 15 steps at rate 4 and are past that by now, so losing one object
    // did not disturb its neighbours.
    RunFrames(20);
    EXPECT_EQ(panel->transform().localScale, Vector3(1, 1, 0));
    EXPECT_EQ(panel->transform().localPosition, Vector3(10, 20, 0));
}

TEST(Tween, AwaitedTweensRunBackToBackOneFrameApart) {
    // An opening sequence: fold to overshoot at rate 4/1.2, then settle at rate 4/0.9.
    class Sequence : public Component {
    public:
        std::vector<std::pair<long long, float>> writes;
        FrameTask Open() {
            co_await Tween(0.f, 1.05f, 4 / 1.2f,
                           [this](float v) { writes.emplace_back(Time::frameCount, v); });
            co_await Tween(1.05f, 1.f, 4 / 0.9f,
                           [this](float v) { writes.emplace_back(Time::frameCount, v); });
        }
    };
    TweenHost* host = MakeHost();
    auto* seq = host->gameObject()->AddComponent<Sequence>();
    const long long start = Time::frameCount;
    const TaskHandle h = seq->StartTask(seq->Open());
    RunFrames(60);
    // 0.3 s is 18 frames, and 0.225 s is 13.5 frames, rounded up to 14.
    ASSERT_EQ(seq->writes.size(), 18u + 14u);
    EXPECT_EQ(seq->writes[17], std::make_pair(start + 17, 1.05f)) << "overshoot reached 0.3 s in";
    EXPECT_EQ(seq->writes[18].first, start + 18)
        << "the second tween steps in the frame the first reports done";
    // The second tween writes in frames start + 18 to start + 31, so the handover costs no idle
    // frame.
    EXPECT_EQ(seq->writes.back(), std::make_pair(start + 31, 1.f));
    EXPECT_FALSE(seq->IsTaskRunning(h));
}

TEST(Tween, RunnerHostsTweensAndStopsThemWithItsObject) {
    TweenHost* host = MakeHost();
    GameObject* icon = host->scene()->CreateObject("icon");
    TweenRunner* runner = TweenRunner::On(icon);
    EXPECT_EQ(TweenRunner::On(icon), runner) << "one runner per object";
    float alpha = 0;
    // The lambda writes to a local by reference, so alpha has to outlive the running task.
    const TaskHandle h = runner->Run(Tween(0.f, 1.f, 1, [&](float v) { alpha = v; }));
    RunFrames(29);
    EXPECT_NEAR(alpha, 0.5f, 1e-5);
    icon->SetActive(false);
    // Deactivating the object ends the task at once, without waiting for a frame.
    EXPECT_FALSE(runner->IsTaskRunning(h));
    RunFrames(10);
    EXPECT_NEAR(alpha, 0.5f, 1e-5);
}

TEST(Tween, ProgressCanBeSteppedByHand) {
    // A count-up that writes several things per step steps the rule itself.
    TweenProgress p(4.f / 2);  // nominal 2 s at speed 4: 0.5 s
    int steps = 0;
    while (p.Step(0.1f)) ++steps;
    // Each step adds 0.1 × 2 = 0.2. Step returns true for the call that reaches the end and false
    // from the next one on, so the loop body runs 5 times.
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(p.IsComplete());
    EXPECT_EQ(p.t(), 1.f);
    EXPECT_FALSE(p.Step(0.1f));
}
