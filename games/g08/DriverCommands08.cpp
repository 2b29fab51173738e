/*
 * Registers a driver command that plays a whole drag by injecting touches and running frames
 * between them. It finds the tile by name, works out start and end points on the screen, then
 * sends the touch down, the moves and the release. Tile, slot and scene are checked before the
 * first touch, so a command that ends in an error injects nothing.
 */
#include "games/g08/DriverCommands08.h"

#include "games/g08/Game08.h"

#include <cstdlib>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g08/Base08Script.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Letter08Script.h"
#include "games/g08/Target08Script.h"

namespace {
constexpr int kFinger = 0;
constexpr int kMoves = 8;

Letter08Script* FindTile(const HorizontalLayout08Script& layout, const std::string& name) {
    // Ids run from 0 without gaps, so the first null marks the end. A bare letter such as "O"
    // finds its master, while a copy needs its full name, such as "Letter O 0".
    for (int id = 0;; ++id) {
        const Tile08* tile = layout.Board().Tile(id);
        if (!tile) return nullptr;
        if (!tile->alive || tile->isHidden) continue;
        if ((tile->isMaster && tile->letter == name) || tile->name == name) return layout.LetterOf(id);
    }
}
}  // namespace

void RegisterGame08DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"drag08", "drag08 TILE SLOT|off", 1,
         [](const std::string& first, const std::vector<std::string>& a) {
             Scene* scene = SceneManager::GetActiveScene();
             auto* layout = scene ? scene->FindObjectOfType<HorizontalLayout08Script>() : nullptr;
             auto* target = scene ? scene->FindObjectOfType<Target08Script>() : nullptr;
             const Camera* camera = scene ? Camera::main() : nullptr;
             if (!layout || !target || !camera) return std::string("error: no word board in the scene");
             Letter08Script* tile = FindTile(*layout, first);
             if (!tile) return std::string("error: no tile " + first);
             Vector3 to(0, -4, 0);
             if (a[0] != "off") {
                 char* end = nullptr;
                 const long slot = std::strtol(a[0].c_str(), &end, 10);
                 // Slots are numbered from 1 in the command: "3" becomes index 2. Text after the
                 // number, as in "3x", leaves `end` short of the terminator and is refused.
                 Base08Script* base = *end == '\0' ? layout->SlotOf(static_cast<int>(slot) - 1) : nullptr;
                 if (!base) return std::string("error: no slot " + a[0]);
                 to = base->transform().position();
             }
             // The finger lands on the tile as the camera shows it, then moves the drag target
             // (which maps the screen onto the board's plane) to the slot and rests there a few
             // frames, so that the slot's trigger feels the tile before the finger lifts.
             const Vector2 start(camera->WorldToScreenPoint(tile->transform().position()));
             const Vector2 end = target->ScreenPointFor(to);
             Input::InjectTouch(kFinger, TouchPhase::Began, start);
             // A frame runs after each injected phase so that the scene handles it before the next
             // one arrives.
             HeadlessLoop::RunFrames(1);
             for (int i = 1; i <= kMoves; ++i) {
                 // Each step covers an eighth of the way, and the last, i = 8, lands exactly on
                 // `end`.
                 Input::InjectTouch(kFinger, TouchPhase::Moved, start + (end - start) * (i / float(kMoves)));
                 HeadlessLoop::RunFrames(1);
             }
             // One pixel aside from the last step, so this event still carries a change of
             // position.
             Input::InjectTouch(kFinger, TouchPhase::Moved, end + Vector2(1, 0));
             HeadlessLoop::RunFrames(3);
             Input::InjectTouch(kFinger, TouchPhase::Ended, end + Vector2(1, 0));
             HeadlessLoop::RunFrames(1);
             return std::string("ok");
         }});
}

void Game08::RegisterDriverCommands() {
    RegisterGame08DriverCommands();
}
