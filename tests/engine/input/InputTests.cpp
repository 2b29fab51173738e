/*
 * Drives Input through engine frames and checks what a reader sees in each one. Injected events
 * take effect only when Engine::Tick runs the next frame, so a test injects, ticks, then reads.
 * Touches, mouse buttons and keys share one life cycle: a frame for the press, held frames, then a
 * frame for the release. The state is static, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public testing::Test {
protected:
    // Install puts the frame hook on the engine. Engine::Reset drops that hook, so installing
    // before each test keeps one test's engine reset from affecting the next.
    void SetUp() override {
        Input::Reset();
        Input::Install();
        Screen::Reset();
    }
    static void Frame() { Engine::Tick(kFrame); }
};

TEST_F(InputTest, TouchPhasesAdvanceOncePerFrame) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "injected input waits for the next frame";
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    Frame();
    // No event arrived for this frame, so the held finger leaves Began by itself.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouch(3, TouchPhase::Moved, {130, 260});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position of the frame before: 130 - 100 and 260 - 200.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 60));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A delta left over from the last move would make a reader that sums deltas drift.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::InjectTouch(3, TouchPhase::Ended, {130, 260});
    Frame();
    // A lifted finger stays listed for one frame so that readers can see Ended.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsSpreadOverTwoFrames) {
    // Both events wait for the same tick. Applied together, they would begin and end the touch
    // before a reader could see it, so the end is held back one frame.
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseActsAsFirstTouch) {
    Input::InjectMousePosition({50, 60});
    Input::InjectMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseTouchId);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // With the button held, a pointer move counts as a move of the touch.
    Input::InjectMousePosition({80, 60});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), Vector2(80, 60));

    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(80, 60)) << "the pointer stays where it was lifted";

    // A real touch drives button 0 too.
    Input::InjectTouch(7, TouchPhase::Began, {300, 400});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 400));
}

// Button 0 follows the fingers as a group: it goes down with the first, and lifting one of two
// does not release it.
TEST_F(InputTest, SecondFingerDoesNotRepressButtonZero) {
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    Frame();
    Input::InjectTouch(2, TouchPhase::Began, {500, 500});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10)) << "the first finger is the pointer";
    Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "another finger is still down";
    // Finger 1 was still listed as Ended in the last frame. Once it is gone, finger 2 becomes the
    // pointer.
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(500, 500));
}

TEST_F(InputTest, KeysDownHeldUp) {
    // Key names match whatever their case: "Space" is injected, while "space" and "SPACE" are
    // read.
    Input::InjectKey("Space", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("SPACE"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::anyKey());
    Input::InjectKey("space", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("space"));

    // Press and release between two frames: down in one frame, up in the next.
    Input::InjectKey("left", true);
    Input::InjectKey("left", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("left"));
    EXPECT_FALSE(Input::GetKeyUp("left"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("left"));
    EXPECT_FALSE(Input::GetKeyDown("left"));
}

TEST_F(InputTest, FramesNobodyReadStillSettle) {
    Input::InjectKey("a", true);
    Input::InjectTouch(4, TouchPhase::Began, {1, 1});
    // The down state must expire by frames and not by reads, or the first reader after five frames
    // would still see a fresh press.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, WorksWithoutTheHookAndAfterAnEngineReset) {
    Engine::Reset();  // drops the hook: reads still advance by the frame counter
    Input::InjectMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Button 1 is still held here and nobody resets Input itself, so it has to drop its held state
    // because the engine restarted.
    Engine::Reset();
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(1)) << "a fresh run starts with nothing held";
}

TEST_F(InputTest, AccelerationAndOddEvents) {
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
    // Unlike the injected events, this value can be read at once, and a new frame does not clear
    // it.
    Input::SetAcceleration({0.2f, -0.5f, -0.8f});
    EXPECT_EQ(Input::acceleration(), Vector3(0.2f, -0.5f, -0.8f));
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.2f, -0.5f, -0.8f));

    // The lift must leave no touch behind, so after the tick only finger 8 is listed.
    Input::InjectTouch(9, TouchPhase::Ended, {0, 0});  // lifting a finger that is not down
    Input::InjectTouch(8, TouchPhase::Moved, {5, 5});  // a move of an unknown finger starts it
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives an empty touch";
}
}  // namespace
