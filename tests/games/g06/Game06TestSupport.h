#pragma once
// The coin drop scene on the headless clock, and the bot's moves: drop a ball at an x through
// the automation driver, wait for its slot, press the next-ball button.
#include <string>

#include "engine/core/Log.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/Bonus06Script.h"
#include "games/g06/CoinsAndDiamonds06Script.h"
#include "games/g06/DriverCommands06.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/PnlPunteggioIndividuale06Script.h"
#include "games/g06/Scene06.h"
#include "games/g06/Timer06Script.h"
#include "games/g06/TouchScreen06Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game06 {
    Scene* scene = nullptr;
    GameManager06Script* gm = nullptr;
    Timer06Script* timer = nullptr;
    TouchScreen06Script* handle = nullptr;
    PnlPunteggioIndividuale06Script* ballPanel = nullptr;
    PnlPunteggioFinale06Script* finalPanel = nullptr;

    void Load() {
        RegisterGame06DriverCommands();
        scene = &LoadGame("Game06CoinDrop", [](Scene& s) { BuildGame06Scene(s); });
        gm = scene->FindObjectOfType<GameManager06Script>(true);
        timer = gm->timer06;
        handle = gm->touchScreen06Script;
        ballPanel = gm->pnlPunteggioIndividuale06;
        finalPanel = gm->pnlPunteggioFinale06;
    }
    /// The ball the handle holds now.
    Ball06Script* WaitingBall() const { return handle->ball06Script; }
    bool BallPanelShown() const { return ballPanel->pnlPunteggioIndivuiduale->activeSelf(); }
    bool NextBallButtonShown() const { return ballPanel->btnPunteggioIndividuale->gameObject()->activeInHierarchy(); }
    bool FinalPanelShown() const { return finalPanel->pnlPunteggioFinale->activeSelf(); }
    /// Drops the waiting ball at x and waits for its per-ball panel to finish counting.
    bool DropAndCount(float x, double limit = 30) {
        if (AutomationDriver::Execute("drop06 " + std::to_string(x)) != "ok") return false;
        return RunUntil([&] { return BallPanelShown(); }, limit) &&
               RunUntil([&] { return NextBallButtonShown() || gm->lives == 0 && ballPanelCounted(); }, 5);
    }
    bool ballPanelCounted() const { return gm->totalPoints == ballPanel->totalPoints && !ballPanelCounting(); }
    bool ballPanelCounting() const { return false; }
    /// Presses the next-ball button and waits for the handle to accept touches again.
    bool NextBall() {
        // The button grows in over 0.25 s before a finger can find it.
        RunSeconds(0.3);
        if (AutomationDriver::Execute("tap Canvas/pnlPunteggioIndividuale06/pnlPunteggioIndivuiduale/btnPunteggioIndividuale") != "ok")
            return false;
        return RunUntil([&] { return !BallPanelShown(); }, 2);
    }
};
