/*
 * Registers a driver command that plays a swipe as injected touches, running the headless loop
 * between them. The handler returns only after the whole gesture has been played, with "ok" or a
 * usage error.
 */
#include "games/g01/DriverCommands01.h"

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"

namespace {
constexpr int kFinger = 0;
}  // namespace

void RegisterGame01DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"swipe01", "swipe01 left|right|up", 0, [](const std::string& direction, const std::vector<std::string>&) {
             Vector2 step;
             if (direction == "right")
                 step = {1, 0};
             else if (direction == "left")
                 step = {-1, 0};
             else if (direction == "up")
                 step = {0, 1};
             else
                 return std::string("error: usage: swipe01 left|right|up");
             // A tenth of the screen's width in three moves: ten times the swipe threshold.
             const Vector2 start(Screen::width * 0.5f, Screen::height * 0.4f);
             // Scaled by the width for "up" as well. On a screen 900 wide, a right swipe starts at
             // x 450 and moves through 480 and 510 to 540.
             const Vector2 delta = step * (Screen::width * 0.1f);
             Input::InjectTouch(kFinger, TouchPhase::Began, start);
             // Each phase gets its own frame, so the game sees the touch begin, move and end
             // separately.
             HeadlessLoop::RunFrames(1);
             for (int i = 1; i <= 3; ++i) {
                 Input::InjectTouch(kFinger, TouchPhase::Moved, start + delta * (i / 3.0f));
                 HeadlessLoop::RunFrames(1);
             }
             Input::InjectTouch(kFinger, TouchPhase::Ended, start + delta);
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}
