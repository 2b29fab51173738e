/*
 * Adds one polling command to the automation driver. It runs the headless loop a frame at a time,
 * lets the notice presser act on the current home, and ends as soon as AtIdleHome holds or the
 * unscaled time limit is used up. The list of notices already pressed is local to one call, so a
 * later call starts with a fresh list.
 */
#include "hub/HubDriverCommands.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/StartUpNoticePresser.h"

namespace {

bool AtIdleHome(const CanvasManagerHomeScript* nav) {
    return nav && nav->butterflyAnimHome->activeSelf() && !nav->pnlDisableBtnsHome->activeSelf();
}

std::string IdleHome(const std::string& arg, const std::vector<std::string>&) {
    char* end = nullptr;
    const double limit = std::strtod(arg.c_str(), &end);
    // The whole argument must be a number, so "5s" is refused, and !(limit > 0) also turns away
    // NaN, which a test for limit <= 0 would let through.
    if (arg.empty() || *end != '\0' || !(limit > 0)) return "error: idlehome needs a number of seconds";
    std::vector<WeakRef<GameObject>> pressed;
    const double start = Time::unscaledTime;
    while (Time::unscaledTime - start < limit) {
        // Fetched again on each pass, because the frames run below may start or end the home
        // scene.
        CanvasManagerHomeScript* nav = CanvasManagerHomeScript::instance;
        if (nav) {
            hubnotices::PressTopNoticeOnce(nav, pressed, /*waitUntilOpen=*/true);
            if (AtIdleHome(nav)) return "ok";
        }
        HeadlessLoop::RunFrames(1);
    }
    CanvasManagerHomeScript* nav = CanvasManagerHomeScript::instance;
    if (!nav) return "error: the home scene is not running";
    GameObject* top = nav->pnlsHome->GetChild(static_cast<int>(nav->pnlsHome->childCount()) - 1);
    return "error: no idle home after " + arg + " s; on top: " + (top ? top->name : std::string("nothing"));
}

}  // namespace

void RegisterHubDriverCommands() {
    AutomationDriver::RegisterCommand({"idlehome", "idlehome SECONDS", 0, IdleHome});
}
