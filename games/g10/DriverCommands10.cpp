/*
 * Adds the driver command swipe10 and the hook that gets a play past its tutorial. The command
 * turns a cell and a direction into a touch at the cell's place on the screen, then plays that
 * touch frame by frame through the normal input path, so the pieces' own swipe code decides what
 * happens. Its checks run before the first touch is injected, so a bad argument or a missing board
 * gives an error text and leaves the input alone.
 */
#include "games/g10/DriverCommands10.h"

#include <cstdlib>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g10/Game10.h"
#include "games/g10/Grid10Script.h"

namespace {
constexpr int kFinger = 0;

// Accepts the text only when strtol used all of it: "12" passes, "12x" stops at the x and fails.
// The empty text needs its own test, because there strtol also stops at the terminator.
bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}
}  // namespace

void RegisterGame10DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"swipe10", "swipe10 X Y right|left|up|down", 2,
         [](const std::string& first, const std::vector<std::string>& a) {
             int x = 0, y = 0;
             const std::string& direction = a[1];
             // Stays zero for an unknown direction word, which the usage check below turns into an
             // error.
             Vector2 step(0);
             if (direction == "right")
                 step = {1, 0};
             else if (direction == "left")
                 step = {-1, 0};
             else if (direction == "up")
                 step = {0, 1};
             else if (direction == "down")
                 step = {0, -1};
             if (!ParseInt(first, x) || !ParseInt(a[0], y) || step == Vector2(0))
                 return std::string("error: usage: swipe10 X Y right|left|up|down");
             Scene* scene = SceneManager::GetActiveScene();
             Grid10Script* grid = scene ? scene->FindObjectOfType<Grid10Script>() : nullptr;
             const Camera* camera = scene ? Camera::main() : nullptr;
             if (!grid || !camera || !grid->Board())
                 return std::string("error: no match-three board in the scene");
             // Negative numbers parse well, so it is this test that refuses a cell such as (-1,
             // 0).
             if (!grid->Board()->InBounds(x, y))
                 return std::string("error: no cell (" + first + ", " + a[0] + ")");
             const Vector2 start(camera->WorldToScreenPoint(grid->GetWorldPosition(x, y)));
             // Twice the pieces' swipe threshold, in three moves, as a quick flick of the finger.
             const Vector2 delta = step * 100.0f;
             // Each phase gets a frame of its own, so that the game handles the landing before the
             // first move and the moves one by one.
             Input::InjectTouch(kFinger, TouchPhase::Began, start);
             HeadlessLoop::RunFrames(1);
             for (int i = 1; i <= 3; ++i) {
                 // The finger stands about 33, 67 and 100 pixels from the start, so with the
                 // default threshold of 50 the second move is the first to count as a swipe.
                 Input::InjectTouch(kFinger, TouchPhase::Moved, start + delta * (i / 3.0f));
                 HeadlessLoop::RunFrames(1);
             }
             Input::InjectTouch(kFinger, TouchPhase::Ended, start + delta);
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}

void Game10::RegisterDriverCommands() { RegisterGame10DriverCommands(); }

// True only if the driver answers "ok" to the tap on the tutorial's button.
bool Game10::BeginPlay() {
    return AutomationDriver::Execute("tap Canvas/pnlTutorial10/BtnAvanti_ChiudiPnlTutorial") == "ok";
}
