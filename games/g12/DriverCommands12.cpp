/*
 * Lets automation play the fruit-picking scene through touch input instead of calling the game's
 * methods. The tap12 command finds a target, projects its world position through the main camera
 * and injects a press and a release at that screen point, with one frame run after each. BeginPlay
 * uses the driver's own tap command on the tutorial's close button.
 */
#include "games/g12/DriverCommands12.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g12/Game12.h"
#include "games/g12/Obstacle12Script.h"

namespace {
constexpr int kFinger = 0;

// The first fruit (or stone) that is up and takes taps, in the pools' order.
GameObject* FirstStanding(Scene& scene, bool fruit) {
    // A grabbed object stays active while it swells and vanishes, but its collider is already off,
    // so it is passed over.
    for (Obstacle12Script* obstacle : scene.FindObjectsOfType<Obstacle12Script>()) {
        const auto* collider = obstacle->GetComponent<Collider2D>();
        if (obstacle->isTarget == fruit && collider && collider->IsEnabled()) return obstacle->gameObject();
    }
    return nullptr;
}
}  // namespace

void RegisterGame12DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"tap12", "tap12 fruit|stone|PATH", 0, [](const std::string& what, const std::vector<std::string>&) {
             Scene* scene = SceneManager::GetActiveScene();
             // A null scene also gives a null camera, so the check below protects the later use of
             // *scene.
             const Camera* camera = scene ? Camera::main() : nullptr;
             if (!camera) return std::string("error: no camera in the scene");
             GameObject* target = what == "fruit"   ? FirstStanding(*scene, true)
                                  : what == "stone" ? FirstStanding(*scene, false)
                                                    : AutomationDriver::Resolve(what);
             if (!target) return "error: no " + what + " to tap";
             const Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
             const Vector2 point(screen.x, screen.y);
             Input::InjectTouch(kFinger, TouchPhase::Began, point);
             // The press gets a frame of its own before the release is injected.
             HeadlessLoop::RunFrames(1);
             Input::InjectTouch(kFinger, TouchPhase::Ended, point);
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}

void Game12::RegisterDriverCommands() { RegisterGame12DriverCommands(); }

// True when the driver answers exactly "ok"; any other reply counts as a play not begun.
bool Game12::BeginPlay() {
    return AutomationDriver::Execute("tap Canvas/pnlTutorial12/BtnAvanti_ChiudiPnlTutorial") == "ok";
}
