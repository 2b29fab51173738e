#pragma once
// The can knockdown scene on the headless clock, and the flick a bot uses through the automation
// driver, as a player's finger would.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/DriverCommands05.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/PnlPunteggioFinale05Script.h"
#include "games/g05/Scene05.h"
#include "games/g05/Timer05Script.h"
#include "games/g05/TouchPlayerController05Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game05Play {
    Scene* scene = nullptr;
    GameManager05Script* gm = nullptr;
    CheckChildMovement05Script* watcher = nullptr;
    Timer05Script* timer = nullptr;
    PnlPunteggioFinale05Script* panel = nullptr;
    TouchPlayerController05Script* flick = nullptr;

    void Load() {
        Game05::RegisterDriverCommands();
        scene = &LoadGame(scene05::kSceneName, Game05::BuildScene);
        gm = scene->FindObjectOfType<GameManager05Script>(true);
        watcher = scene->FindObjectOfType<CheckChildMovement05Script>(true);
        timer = scene->FindObjectOfType<Timer05Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale05Script>(true);
        flick = scene->FindObjectOfType<TouchPlayerController05Script>(true);
    }
    /// The scene is still the running one (the hub has not been loaded).
    bool Running() const { return SceneManager::GetActiveScene() == scene; }
    /// Runs until the current ball may be thrown; false if none comes (the play has ended).
    bool WaitForBall(double limit = 20) {
        auto over = [&] { return !Running() || gm->IsGameOverStarted(); };
        return RunUntil([&] { return over() || (gm->isStopRotate && gm->CurrentBall()); }, limit) && !over();
    }
    /// The driver's flick of `seconds`, the finger ending at (x, y) of the screen.
    std::string Flick(double seconds, double x, double y) {
        return AutomationDriver::Execute("flick05 " + std::to_string(seconds) + " " + std::to_string(x) +
                                         " " + std::to_string(y));
    }
    /// The can `index` (0 … 9, bottom row first) teleported to `at`, at rest.
    void MoveCan(int index, Vector3 at) {
        GameObject* can = scene->FindPath("cylindersActive/Barattolo" + std::to_string(index));
        ASSERT_NE(can, nullptr) << "can " << index << " is not on the counter";
        auto* body = can->GetComponent<Rigidbody>();
        body->SetPosition(at);
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    /// The can `index` dropped into the catch zone, each at a place of its own on the floor.
    void DropCan(int index) { MoveCan(index, {-6.0f + 1.3f * index, -2.2f, 4}); }
    int CansStanding() const { return static_cast<int>(watcher->cylindersActive->childCount()); }
    int CansFallen() const { return static_cast<int>(watcher->cylindersDeactive->childCount()); }
    /// The sprite the throw indicator `index` shows.
    std::string Indicator(int index) const {
        return AutomationDriver::Execute("image Canvas/backgroundHeader/pnlTiri/imgLives" +
                                         std::to_string(index));
    }
    std::string Text(const std::string& path) const { return AutomationDriver::Execute("text " + path); }
};
