#pragma once
// The match-three scene on the headless clock, and a bot that plays it through the automation
// driver the way a player would: it swipes one of the moves the board lists.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "games/g10/DriverCommands10.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/HUD10Script.h"
#include "games/g10/Level10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "games/g10/Scene10.h"
#include "games/g10/Timer10Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game10Play {
    Scene* scene = nullptr;
    GameManager10Script* gm = nullptr;
    Grid10Script* grid = nullptr;
    Timer10Script* timer = nullptr;
    HUD10Script* hud = nullptr;

    void Load(LevelType level) {
        RegisterGame10DriverCommands();
        Attach(LoadGame(kGame10SceneName, [level](Scene& s) { BuildGame10Scene(s, level); }));
    }
    /// Finds the play's components in a match-three scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager10Script>(true);
        grid = scene->FindObjectOfType<Grid10Script>(true);
        timer = scene->FindObjectOfType<Timer10Script>(true);
        hud = scene->FindObjectOfType<HUD10Script>(true);
    }
    /// Closes the tutorial and waits until the board has settled and listed its moves.
    bool StartPlay() {
        if (AutomationDriver::Execute("tap Canvas/pnlTutorial10/BtnAvanti_ChiudiPnlTutorial") != "ok")
            return false;
        return RunUntil([&] { return gm->state == GameState::play; }, 5) && Settle();
    }
    /// Waits for the board to stop refilling and for its next move search.
    bool Settle() {
        if (!RunUntil([&] { return !grid->IsFilling(); }, 30)) return false;
        RunSeconds(grid->timeDelayCheckPossibleMoves + 0.1);
        return !grid->IsFilling();
    }
    /// The swipe that makes a listed move: the piece's cell and the direction toward its target.
    static std::string SwipeFor(const std::string& entry) {
        int x1, y1, x2, y2;
        if (std::sscanf(entry.c_str(), "Piece at (%d,%d) can move to (%d,%d)", &x1, &y1, &x2, &y2) != 4)
            return {};
        // Column 0 is on the right and row 0 on top: a lower column is to the right on screen.
        const char* direction = x2 < x1 ? "right" : x2 > x1 ? "left" : y2 < y1 ? "up" : "down";
        return "swipe10 " + std::to_string(x1) + " " + std::to_string(y1) + " " + direction;
    }
};
