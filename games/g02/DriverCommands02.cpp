/*
 * Plays a drag on the archery range for automation. Both commands share one routine, which checks
 * the numbers and the scene before it touches the input, then injects touches and runs the frames
 * between them itself. A command therefore returns only when its gesture has been played.
 */
#include "games/g02/DriverCommands02.h"

#include <cstdlib>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/g02/PlayerController02Script.h"

namespace {
constexpr int kFinger = 0;
/// Where the finger lands: the middle of the range, clear of the display's buttons.
const Vector2 kStart{760, 900};
constexpr int kMoveFrames = 15;
constexpr int kHoldFrames = 5;

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // Text after the number, as in "12px", is refused because parsing stops before the terminator;
    // empty text needs its own test, since there parsing stops on the terminator.
    return !text.empty() && *end == '\0';
}

std::string Aim(const std::string& first, const std::vector<std::string>& a, bool release) {
    float dx = 0, dy = 0;
    if (!ParseFloat(first, dx) || !ParseFloat(a[0], dy))
        return std::string("error: usage: ") + (release ? "shoot02" : "aim02") + " DX DY";
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene || !scene->FindObjectOfType<PlayerController02Script>())
        return "error: no archer in the scene";
    const Vector2 delta(dx, dy);
    Input::InjectTouch(kFinger, TouchPhase::Began, kStart);
    HeadlessLoop::RunFrames(1);
    for (int i = 1; i <= kMoveFrames; ++i) {
        // Each point is measured from the start, not from the last point, so the final step lands
        // exactly on the full delta: DX -300 moves 20 pixels a frame.
        Input::InjectTouch(kFinger, TouchPhase::Moved, kStart + delta * (float(i) / kMoveFrames));
        HeadlessLoop::RunFrames(1);
    }
    HeadlessLoop::RunFrames(kHoldFrames);
    // Without the release the finger is still down when the command returns.
    if (release) {
        Input::InjectTouch(kFinger, TouchPhase::Ended, kStart + delta);
        HeadlessLoop::RunFrames(1);
    }
    return "ok";
}
}  // namespace

void RegisterGame02DriverCommands() {
    AutomationDriver::RegisterCommand({"shoot02", "shoot02 DX DY", 1, [](const std::string& first, const std::vector<std::string>& a) {
                                           return Aim(first, a, true);
                                       }});
    AutomationDriver::RegisterCommand({"aim02", "aim02 DX DY", 1, [](const std::string& first, const std::vector<std::string>& a) {
                                           return Aim(first, a, false);
                                       }});
}
