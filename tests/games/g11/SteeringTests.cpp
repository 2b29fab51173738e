// How a player's keys, swipes, buttons and joystick become one direction a frame.
#include <gtest/gtest.h>

#include "games/g11/Steering11.h"

namespace {

using D = PlayerDirection;

// Runs a request through both stages: ResolveInput11 settles which source wins and gives two axes,
// then AxesToDirection reduces them to one direction. The highlight is dropped here, so the table
// test asks ResolveInput11 for it separately.
D Resolve(const InputRequests11& r) {
    const InputAxes11 a = ResolveInput11(r);
    return AxesToDirection(a.horizontal, a.vertical);
}

// Rows leave unnamed request fields at their defaults, so a row shows just the conflict it names.
// The highlight stays -1 while no button is pressed; a button gives its own index, or 4 when no
// side flag comes with it.
TEST(Snake11Steering, ButtonsBeatASwipeAndASwipeBeatsKeys) {
    struct Case {
        const char* what;
        InputRequests11 r;
        D expected;
        int highlight;
    } cases[] = {
        {"nothing", {}, D::None, -1},
        {"left key", {.keyLeft = true}, D::Left, -1},
        {"left key over up key", {.keyLeft = true, .keyUp = true}, D::Left, -1},
        {"down key", {.keyDown = true}, D::Down, -1},
        {"swipe right over up key", {.keyUp = true, .released = true, .swipeFrom = {10, 10}, .swipeTo = {11, 10}},
         D::Right, -1},
        {"swipe up over left key",
         {.keyLeft = true, .released = true, .swipeFrom = {0, 0}, .swipeTo = {1, 30}}, D::Up, -1},
        {"a tap is no swipe", {.keyRight = true, .released = true, .swipeFrom = {5, 5}, .swipeTo = {5, 5}},
         D::Right, -1},
        {"swipe left over down key", {.keyDown = true, .released = true, .swipeFrom = {9, 0}, .swipeTo = {0, 2}}, D::Left, -1},
        {"a long swipe down", {.released = true, .swipeFrom = {0, 500}, .swipeTo = {20, 0}}, D::Down, -1},
        {"button over swipe",
         {.released = true, .swipeFrom = {0, 0}, .swipeTo = {50, 0}, .button = true, .buttonBottom = true}, D::Down,
         2},
        {"first flag wins", {.button = true, .buttonRight = true, .buttonLeft = true}, D::Right, 1},
        {"button over key", {.keyUp = true, .button = true, .buttonLeft = true}, D::Left, 3},
        {"button with no flag hides the highlights", {.keyUp = true, .button = true}, D::Up, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.r), c.expected) << c.what;
        EXPECT_EQ(ResolveInput11(c.r).highlight, c.highlight) << c.what;
    }
}

// One snap object serves the whole sequence and remembers the last sector, so the drags depend on
// their order.
TEST(Snake11Steering, TheJoystickSendsEachSectorOnce) {
    FourWaySnap11 snap;
    const Vector2 centre{100, 100}, radius{50, 50};
    auto drag = [&](Vector2 p) {
        return snap.Drag(JoystickInput(p, centre, radius, 1.0f, AxisOptions::Both, 0));
    };
    // 10 of 50 is 0.2, under a third; the next drag's 18 of 50 is 0.36 and crosses it.
    EXPECT_EQ(drag({110, 100}), D::None) << "a fifth of the radius is within the third";
    EXPECT_EQ(drag({118, 100}), D::Right) << "past a third";
    EXPECT_EQ(drag({140, 110}), D::None) << "still the right sector";
    EXPECT_EQ(drag({300, 120}), D::None) << "beyond the rim, still right";
    // The offsets are 40 across and 39 up, so the horizontal still wins; one unit more in the next
    // drag makes it 41 and the sector changes.
    EXPECT_EQ(drag({140, 139}), D::None) << "just short of the diagonal";
    EXPECT_EQ(drag({140, 141}), D::Up) << "past the diagonal";
    EXPECT_EQ(drag({100, 100}), D::None) << "back to the centre sends nothing";
    EXPECT_EQ(drag({100, 140}), D::Up) << "the centre was remembered, so up is sent again";
    EXPECT_EQ(drag({60, 100}), D::Left);
    EXPECT_EQ(drag({100, 60}), D::Down);
}

// The offset is divided by radius times canvas scale: 25 / (50 × 2) is 0.25, and 200 / 50 is 4,
// cut to the rim at 1.
TEST(Snake11Steering, TheKnobStaysOnTheRimAndOutOfTheDeadZone) {
    const Vector2 c{0, 0}, r{50, 50};
    EXPECT_EQ(JoystickInput({200, 0}, c, r, 1, AxisOptions::Both, 0), Vector2(1, 0));
    EXPECT_EQ(JoystickInput({25, 0}, c, r, 2, AxisOptions::Both, 0), Vector2(0.25f, 0)) << "the canvas scale";
    // 5 / 50 is 0.1, below the dead zone of 0.2, so the result is zero.
    EXPECT_EQ(JoystickInput({5, 0}, c, r, 1, AxisOptions::Both, 0.2f), Vector2(0)) << "dead zone";
    EXPECT_EQ(JoystickInput({25, 25}, c, r, 1, AxisOptions::Horizontal, 0), Vector2(0.5f, 0));
    EXPECT_EQ(JoystickInput({25, 25}, c, r, 1, AxisOptions::Vertical, 0), Vector2(0, 0.5f));
    // Snapped axes: a diagonal counts on both, near the axis only on one.
    EXPECT_EQ(SnapAxis(0.5f, {0.5f, 0.5f}, true, AxisOptions::Both), 1.f);
    EXPECT_EQ(SnapAxis(0.5f, {0.5f, 0.5f}, false, AxisOptions::Both), 1.f);
    EXPECT_EQ(SnapAxis(0.1f, {0.1f, 0.9f}, true, AxisOptions::Both), 0.f);
    EXPECT_EQ(SnapAxis(0.1f, {0.9f, 0.1f}, false, AxisOptions::Both), 0.f);
    // With a single axis enabled the angle no longer matters: the same slant that gave 0 with both
    // axes now gives the full -1.
    EXPECT_EQ(SnapAxis(-0.1f, {-0.1f, 0.9f}, true, AxisOptions::Horizontal), -1.f);
    EXPECT_EQ(SnapAxis(0, {0, 0}, true, AxisOptions::Both), 0.f);
}

}  // namespace
