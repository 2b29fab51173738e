/*
 * Adds a command to the automation driver that plays a tap through the injected touch input and
 * steps the headless loop itself, so the tap is over when the command returns.
 */
#include "games/g09/DriverCommands09.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/g09/Game09.h"

namespace {
constexpr int kFinger = 0;
}  // namespace

void RegisterGame09DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"tap09", "tap09 left|right", 0, [](const std::string& side, const std::vector<std::string>&) {
             if (side != "left" && side != "right") return std::string("error: usage: tap09 left|right");
             const float quarter = static_cast<float>(Screen::width) / 4;
             // The middle of a half lies at one or three quarters of the width: 200 or 600 on a
             // screen 800 wide.
             const Vector2 at(side == "left" ? quarter : 3 * quarter, static_cast<float>(Screen::height) / 2);
             Input::InjectTouch(kFinger, TouchPhase::Began, at);
             // A frame runs between press and release, so the game sees them in separate updates.
             HeadlessLoop::RunFrames(1);
             Input::InjectTouch(kFinger, TouchPhase::Ended, at);
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}

void Game09::RegisterDriverCommands() { RegisterGame09DriverCommands(); }
