/*
 * Checks how scenes are replaced and how frame time is divided. A load by index or name is only
 * noted when asked for and carried out at the end of the tick, old scene first. The frame loop
 * calls Update once per frame but runs FixedUpdate as often as scaled time allows.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace {
// A function-local static belongs to the program and not to a scene, so its value outlives the
// load.
int& StaticSurvivor() {
    static int value = 0;
    return value;
}
struct Stepper : Component {
    int fixedSteps = 0;
    int updates = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
};
}  // namespace

TEST(SceneLoad, DeferredToEndOfFrameEndsOldSceneKeepsStatics) {
    HookLog().clear();
    SceneManager::SetBuildList({{"start", [](Scene& s) { AddRecorder(s.CreateObject("old"), "old"); }},
                                {"home", [](Scene& s) { AddRecorder(s.CreateObject("new"), "new"); }}});
    SceneManager::LoadSceneNow(0);
    Engine::Tick(kFrame);
    StaticSurvivor() = 42;
    HookLog().clear();
    SceneManager::LoadScene(1);
    EXPECT_TRUE(HookLog().empty());
    Engine::Tick(kFrame);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnDisable old", "OnDestroy old", "Awake new", "OnEnable new"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(StaticSurvivor(), 42);
}

TEST(SceneLoad, UnknownSceneLogsAndChangesNothing) {
    SceneManager::SetBuildList({{"start", [](Scene& s) { s.CreateObject("x"); }}});
    SceneManager::LoadSceneNow(0);
    // Index 5 is outside the list of one scene; like the unknown name, it is logged and leaves no
    // load pending.
    SceneManager::LoadScene(5);
    SceneManager::LoadScene("nope");
    Engine::Tick(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "start");
    EXPECT_TRUE(LogSink::Contains("LoadScene: no scene at build index 5"));
    EXPECT_TRUE(LogSink::Contains("LoadScene: no scene named \"nope\""));
}

TEST(FrameLoop, FixedStepsFollowScaledTime) {
    Stepper* s = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) { s = scene.CreateObject("s")->AddComponent<Stepper>(); });
    RunSeconds(1.0);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_EQ(s->updates, 60);
    EXPECT_EQ(s->fixedSteps, 50);
    Time::timeScale = 0;
    RunSeconds(1.0);
    EXPECT_EQ(s->fixedSteps, 50);
    Time::timeScale = 0.5f;
    RunSeconds(1.0);
    // Half speed turns one second into 25 steps, added to the earlier 50.
    EXPECT_EQ(s->fixedSteps, 75);
    // Scaled time is 1 + 0 + 0.5 s, and unscaled time counts all three seconds.
    EXPECT_NEAR(Time::time, 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 3.0, 1e-6);
}
