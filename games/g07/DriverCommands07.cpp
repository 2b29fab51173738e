/*
 * Lets automation tap a bubble the way a finger does. The command looks at every bubble in the
 * scene, keeps the highest one that a finger could reach, and injects a touch at its screen point.
 * It runs the frames for press and release itself, so the touch is over when the answer is
 * returned.
 */
#include "games/g07/DriverCommands07.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/Game07.h"

namespace {
constexpr int kFinger = 0;
/// Pixels kept clear of the screen's edges: a bubble only just showing is not aimed at.
constexpr float kMargin = 60;

// The kinds overlap: a waste bubble worth 50 points is both "positive" and "waste", and a product
// with points is both "positive" and "sponsor". An animal is known only by having neither flag,
// whatever its points.
bool IsKind(const BubblePop07Script& bubble, const std::string& kind) {
    if (kind == "any") return true;
    if (kind == "positive") return bubble.points > 0;
    if (kind == "waste") return bubble.isWaste;
    if (kind == "sponsor") return bubble.isSponsor;
    if (kind == "animal") return !bubble.isWaste && !bubble.isSponsor;
    return false;
}
}  // namespace

void RegisterGame07DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"tap07", "tap07 positive|waste|animal|sponsor|any", 0,
         [](const std::string& kind, const std::vector<std::string>&) {
             if (kind != "positive" && kind != "waste" && kind != "animal" && kind != "sponsor" && kind != "any")
                 return std::string("error: usage: tap07 positive|waste|animal|sponsor|any");
             Scene* scene = SceneManager::GetActiveScene();
             const Camera* camera = scene ? Camera::main() : nullptr;
             if (!camera) return std::string("error: no camera in the scene");
             const BubblePop07Script* target = nullptr;
             Vector2 point;
             // Bubbles are moved through their transforms, so the colliders are brought up to date
             // first; otherwise the rays below could test old positions.
             Physics::SyncTransforms();
             const EventSystem* events = EventSystem::current();
             for (const BubblePop07Script* bubble : scene->FindObjectsOfType<BubblePop07Script>()) {
                 const auto* collider = bubble->GetComponent<SphereCollider>();
                 // A burst product bubble stays active and rises unseen with its collider off, so
                 // it is passed over here.
                 if (!collider || !collider->IsEnabled() || !IsKind(*bubble, kind)) continue;
                 const Vector3 screen = camera->WorldToScreenPoint(bubble->transform().position());
                 // A point with z of 0 or less is not in front of the camera, and its x and y
                 // would mean nothing.
                 if (screen.z <= 0 || screen.x < kMargin || screen.x > Screen::width - kMargin ||
                     screen.y < kMargin || screen.y > Screen::height - kMargin)
                     continue;
                 // The highest first: it is the next to leave the view.
                 if (target && screen.y <= point.y) continue;
                 // A player aims at a bubble that nothing nearer covers, and not under a button.
                 RaycastHit hit;
                 if (!Physics::Raycast(camera->ScreenPointToRay(Vector2(screen)), hit) ||
                     hit.collider->gameObject() != bubble->gameObject())
                     continue;
                 if (events && events->RaycastTop(Vector2(screen))) continue;
                 target = bubble;
                 point = Vector2(screen);
             }
             if (!target) return std::string("none");
             // Read before the frames run: the tap can send the bubble back to its pool, where it
             // may be given other points.
             const int points = target->points;
             Input::InjectTouch(kFinger, TouchPhase::Began, point);
             // Press and release each get a frame of their own, so both are seen, and the finger
             // is up again before the next command.
             HeadlessLoop::RunFrames(1);
             Input::InjectTouch(kFinger, TouchPhase::Ended, point);
             HeadlessLoop::RunFrames(1);
             return "ok " + std::to_string(points);
         }});
}

void Game07::RegisterDriverCommands() { RegisterGame07DriverCommands(); }
