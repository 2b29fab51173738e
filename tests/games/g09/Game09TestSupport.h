#pragma once
// The ring scene on the headless clock, and what a bot needs to play it the way a player does:
// taps on a half of the screen through the automation driver, steered by where the ring and the
// target are.
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "games/g09/DriverCommands09.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/GetPointBall09Script.h"
#include "games/g09/PnlPunteggioFinale09Script.h"
#include "games/g09/Scene09.h"
#include "games/g09/Timer09Script.h"
#include "games/g09/Torus09Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game09Play {
    Scene* scene = nullptr;
    GameManager09Script* gm = nullptr;
    Timer09Script* timer = nullptr;
    Torus09Script* ring = nullptr;
    Rigidbody* rb = nullptr;
    GameObject* target = nullptr;

    void Load() {
        RegisterGame09DriverCommands();
        Attach(LoadGame(kGame09SceneName, [](Scene& s) { BuildGame09Scene(s); }));
    }
    /// Finds the play's components in a ring scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager09Script>(true);
        timer = scene->FindObjectOfType<Timer09Script>(true);
        ring = scene->FindObjectOfType<Torus09Script>(true);
        rb = ring ? ring->rb : nullptr;
        auto* ball = scene->FindObjectOfType<GetPointBall09Script>(true);
        target = ball ? ball->gameObject() : nullptr;
    }
    /// Waits for state play (7 s after the scene starts).
    bool ReachPlay() {
        return RunUntil([&] { return gm->state == GameState::play; }, 10);
    }
    /// The text an object at `path` shows.
    static std::string TextOf(const std::string& path) { return AutomationDriver::Execute("text " + path); }

    /// One step of the bot: while the ring is below the target, a tap on the side that pushes it
    /// toward the target (a left tap pushes it left); once it is level or above, it lets it fall.
    /// Answers the driver's reply, or "wait" when it did not tap.
    std::string Steer() {
        const Vector3 at = rb->position();
        const Vector3 goal = target->transform().position();
        if (at.y > goal.y - 0.05f || rb->velocity().y > 1.5f) return "wait";
        return AutomationDriver::Execute(at.x > goal.x ? "tap09 left" : "tap09 right");
    }
    /// Plays by Steer until `passes` passes are counted (or `limit` seconds of play have gone);
    /// between passes the ring is let fall back below the target.
    bool PlayPasses(int passes, double limit = 120) {
        double elapsed = 0;
        while (gm->counterBasket < passes && elapsed < limit) {
            const int before = gm->counterBasket;
            if (Steer() == "wait") RunFrames(6);
            else RunFrames(10);
            elapsed += 12 * kFrame;
            if (gm->counterBasket > before) {
                // Out of the target before the next try.
                RunUntil([&] { return rb->position().y < target->transform().position().y - 0.8f; }, 5);
            }
        }
        return gm->counterBasket >= passes;
    }
};
