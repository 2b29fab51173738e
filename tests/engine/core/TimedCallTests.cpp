/*
 * Checks callbacks scheduled by name on a component: single, repeating, cancelled and owned.
 * Delays count scaled time and go on while the object is inactive, but end when it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace {
struct Caller : Component {};

Caller* MakeCaller() {
    Caller* c = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) { c = scene.CreateObject("c")->AddComponent<Caller>(); });
    return c;
}
}  // namespace

TEST(TimedCall, OnceRepeatingAndCancelByName) {
    Caller* c = MakeCaller();
    int once = 0, repeating = 0, cancelled = 0;
    c->CallLater("Once", 0.5f, [&] { ++once; });
    c->CallRepeating("MoneteAnim", 1.0f, 5.0f, [&] { ++repeating; });
    c->CallLater("Cancelled", 0.2f, [&] { ++cancelled; });
    EXPECT_TRUE(c->IsCallPending("Cancelled"));
    c->CancelCall("Cancelled");
    EXPECT_FALSE(c->IsCallPending("Cancelled"));

    // RunSeconds rounds to whole frames: 0.49 s is 29 frames, and the 0.02 s after it is one more,
    // which reaches 0.5 s exactly.
    RunSeconds(0.49);
    EXPECT_EQ(once, 0);
    RunSeconds(0.02);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c->IsCallPending("Once"));
    RunSeconds(1.0);  // t = 1.51
    EXPECT_EQ(repeating, 1);
    RunSeconds(10.0);  // t = 11.51: fired at 6 and 11
    EXPECT_EQ(repeating, 3);
    EXPECT_TRUE(c->IsCallPending("MoneteAnim"));
    c->CancelCall("MoneteAnim");
    RunSeconds(6.0);
    EXPECT_EQ(repeating, 3);
    EXPECT_EQ(cancelled, 0);
}

TEST(TimedCall, FrozenByTimeScaleZeroKeepsRunningWhileInactiveEndsWithOwner) {
    Caller* c = MakeCaller();
    int fired = 0;
    c->CallLater("A", 0.1f, [&] { ++fired; });
    Time::timeScale = 0;
    RunSeconds(1.0);
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1;
    c->gameObject()->SetActive(false);
    RunSeconds(0.2);
    EXPECT_EQ(fired, 1) << "timed calls run while the object is inactive";

    c->gameObject()->SetActive(true);
    c->CallLater("B", 0.1f, [&] { ++fired; });
    // Destroyed before 0.1 s has passed, so "B" never fires and the count stays at 1.
    GameObject::Destroy(c->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(fired, 1);
}

TEST(TimedCall, NamesAreKeptPerComponent) {
    Caller* a = MakeCaller();
    // Added to the current scene, because a second MakeCaller would load a new one and end the
    // first caller.
    Caller* b = SceneManager::GetActiveScene()->CreateObject("b")->AddComponent<Caller>();
    int fromA = 0, fromB = 0;
    a->CallLater("Same", 0.1f, [&] { ++fromA; });
    b->CallLater("Same", 0.1f, [&] { ++fromB; });
    a->CancelCall("Same");
    RunSeconds(0.2);
    EXPECT_EQ(fromA, 0);
    EXPECT_EQ(fromB, 1);
}
