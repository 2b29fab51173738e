/*
 * Lets an automation driver throw the ball through injected touches, so that the throw takes the
 * same input path as a finger. The flick05 command parses its numbers and calls FlickBall05, which
 * can wait for a ball, then sends Began, Moved and Ended while it runs the headless loop frame by
 * frame. BeginPlay shares the same wait.
 */
#include "games/g05/DriverCommands05.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g05/Game05.h"
#include "games/g05/GameManager05Script.h"

namespace {
constexpr int kFinger = 0;
/// Longest wait for a ball ready to throw, seconds.
constexpr double kReadyWait = 20;

// The whole text must be one finite number: "1.5x" fails because parsing stops at the x, and "inf"
// fails the last test.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

GameManager05Script* Manager() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<GameManager05Script>() : nullptr;
}

// Runs frames until the current ball may be thrown; false when none comes in time.
bool WaitForBall() {
    // The wait is measured in simulated time, one frameStep per frame run. The manager is looked
    // up again each time, as running a frame may change the scene.
    for (double t = 0; t < kReadyWait; t += HeadlessLoop::frameStep) {
        GameManager05Script* gm = Manager();
        if (!gm) return false;
        if (gm->isStopRotate && gm->CurrentBall()) return true;
        HeadlessLoop::RunFrames(1);
    }
    return false;
}
}  // namespace

std::string FlickBall05(float seconds, float aimX, float aimY, bool waitForBall) {
    if (!Manager()) return "error: no can knockdown in the scene";
    if (waitForBall && !WaitForBall()) return "error: no ball to throw";
    // Fetched after the wait, since the ball may have been made during it.
    GameObject* ball = Manager()->CurrentBall();
    const Camera* camera = Camera::main();
    if (!ball || !camera) return "error: no ball to throw";
    const Vector2 onBall(camera->WorldToScreenPoint(ball->transform().position()));
    const Vector2 aim(aimX * Screen::width, aimY * Screen::height);
    // The lift comes `seconds` after the press, to the frame; the finger reaches the aim on the
    // frame after the press and stays there.
    const long long frames = std::max(1LL, std::llround(seconds / HeadlessLoop::frameStep));
    // With a frameStep of 0.02 s, a flick of 0.2 s is 10 frames: Began, nine times Moved, then
    // Ended. Each touch is injected before the frame that is to see it.
    Input::InjectTouch(kFinger, TouchPhase::Began, onBall);
    HeadlessLoop::RunFrames(1);
    for (long long i = 1; i < frames; ++i) {
        Input::InjectTouch(kFinger, TouchPhase::Moved, aim);
        HeadlessLoop::RunFrames(1);
    }
    // A flick of one frame has sent no Moved, so the finger lifts where it went down.
    Input::InjectTouch(kFinger, TouchPhase::Ended, frames > 1 ? aim : onBall);
    HeadlessLoop::RunFrames(1);
    return "ok";
}

void Game05::RegisterDriverCommands() {
    AutomationDriver::RegisterCommand({"flick05", "flick05 SECONDS X Y", 2,
                                       [](const std::string& first, const std::vector<std::string>& a) {
                                           float seconds = 0, x = 0, y = 0;
                                           if (!ParseFloat(first, seconds) || !ParseFloat(a[0], x) ||
                                               !ParseFloat(a[1], y) || seconds < 0)
                                               return std::string("error: usage: flick05 SECONDS X Y");
                                           return FlickBall05(seconds, x, y, true);
                                       }});
}

// Runs frames itself until the ball is ready, and gives false after kReadyWait or when the scene
// has no manager.
bool Game05::BeginPlay() {
    return WaitForBall();
}
