/*
 * Adds a driver command that plays one drop through the same touch input a player uses. It checks
 * that the board is ready, then presses on the handle, drags it and lets go, running frames
 * between the touches so that the game's scripts react to each one. Failed checks come back as an
 * error text before a touch is injected.
 */
#include "games/g06/DriverCommands06.h"

#include "games/g06/Game06.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/TouchScreen06Script.h"

namespace {
constexpr int kFinger = 0;
constexpr double kFrame = 1.0 / 60.0;

// Accepts the text only if strtof consumes it to the end: "1.2" passes, "1.2x" does not. Empty
// text needs its own test because there the end pointer also stands on the terminator. "nan",
// "inf" and overflowing values such as "1e99" fail the finite test, and `out` is left as it was.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

/// Runs frames until `done` holds, at most `seconds` of them.
template <class F>
bool RunUntil(F done, double seconds) {
    // Time is counted in frames of 1/60 s, not by the wall clock, so 1.0 s is about 60 frames. The
    // condition is tested before each frame and once more after the last.
    for (double t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        HeadlessLoop::RunFrames(1);
    }
    return done();
}
}  // namespace

void RegisterGame06DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"drop06", "drop06 X", 0, [](const std::string& first, const std::vector<std::string>&) {
             float x = 0;
             if (!ParseFloat(first, x)) return std::string("error: usage: drop06 X");
             Scene* scene = SceneManager::GetActiveScene();
             GameManager06Script* manager = scene ? scene->FindObjectOfType<GameManager06Script>(true) : nullptr;
             TouchScreen06Script* handle = manager ? manager->touchScreen06Script : nullptr;
             const Camera* camera = scene ? Camera::main() : nullptr;
             if (!handle || !camera) return std::string("error: no coin drop board in the scene");
             if (manager->isPnlActive || !handle->gameObject()->activeInHierarchy() || !handle->ball06Script)
                 return std::string("error: the handle is not open");
             // Wait for the handle to finish opening, as a player waits to see it.
             RunUntil([&] { return handle->transform().localScale.x >= handle->MaxScalePnl().x; }, 1.0);
             Ball06Script* ball = handle->ball06Script;
             // The target keeps the handle's own y and z, so the drag changes only world x.
             const Vector3 from = handle->transform().position();
             const Vector2 start(camera->WorldToScreenPoint(from));
             const Vector2 end(camera->WorldToScreenPoint(Vector3(x, from.y, from.z)));
             Input::InjectTouch(kFinger, TouchPhase::Began, start);
             HeadlessLoop::RunFrames(1);
             for (int i = 1; i <= 10; ++i) {
                 // Ten equal steps from start to end: i = 3 puts the finger at 30% of the way, i =
                 // 10 exactly on the end. The float divisor matters, as i / 10 in integers would
                 // be 0 until the last step.
                 Input::InjectTouch(kFinger, TouchPhase::Moved, start + (end - start) * (i / 10.0f));
                 HeadlessLoop::RunFrames(1);
             }
             // The ball eases toward the handle: hold until it has caught up (or stopped at the edge).
             const float place = std::clamp(handle->transform().position().x, -Ball06Script::kPlaceLimit,
                                            Ball06Script::kPlaceLimit);
             // The result is not tested: after 4 s the finger lifts wherever the ball is, and the
             // command still answers "ok".
             RunUntil([&] { return std::abs(ball->transform().position().x - place) < 0.005f; }, 4.0);
             Input::InjectTouch(kFinger, TouchPhase::Ended, end);
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}

void Game06::RegisterDriverCommands() {
    RegisterGame06DriverCommands();
}
