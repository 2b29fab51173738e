#pragma once
// The bubble game's scene on the headless clock, and a bot that taps bubbles through the
// automation driver the way a player would.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/DriverCommands07.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/PnlPunteggioFinale07Script.h"
#include "games/g07/Scene07.h"
#include "games/g07/SpawnerBubbles07Script.h"
#include "games/g07/Timer07Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game07Play {
    Scene* scene = nullptr;
    GameManager07Script* gm = nullptr;
    Timer07Script* timer = nullptr;
    SpawnerBubbles07Script* spawner = nullptr;
    PnlPunteggioFinale07Script* panel = nullptr;

    void Load() {
        RegisterGame07DriverCommands();
        Attach(LoadGame(kGame07SceneName, BuildGame07Scene));
    }
    /// Finds the play's components in a bubble game scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager07Script>(true);
        timer = scene->FindObjectOfType<Timer07Script>(true);
        spawner = scene->FindObjectOfType<SpawnerBubbles07Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale07Script>(true);
    }
    std::string Text(const std::string& path) const { return AutomationDriver::Execute("text " + path); }
    bool PanelShown() const { return panel->pnlPunteggioFinale->activeSelf(); }

    /// Taps a bubble of `kind` as soon as one is in view; the bubble's points, or nullopt.
    std::optional<int> Tap(const std::string& kind, double limit = 10) {
        for (double t = 0; t < limit; t += kFrame) {
            const std::string answer = AutomationDriver::Execute("tap07 " + kind);
            if (answer.rfind("ok ", 0) == 0) return std::stoi(answer.substr(3));
            RunFrames(1);
        }
        return std::nullopt;
    }
    /// The live bubbles of a pool.
    static std::vector<BubblePop07Script*> Live(const std::vector<GameObject*>& pool) {
        std::vector<BubblePop07Script*> live;
        for (GameObject* o : pool)
            if (o->activeInHierarchy()) live.push_back(o->GetComponent<BubblePop07Script>());
        return live;
    }
    /// Taps positive bubbles as they come until the play ends; the sum of the points tapped.
    int TapToTheEnd(int maxTaps = 60) {
        int tapped = 0;
        for (int taps = 0; !gm->IsGameOverStarted() && taps < maxTaps; ++taps) {
            const std::optional<int> points = Tap("positive", 15);
            if (!points) break;
            tapped += *points;
            RunFrames(6);
        }
        return tapped;
    }
    /// Only the 50-point class from now on (the valuable classes' caps are used up).
    void OnlyLargeWastes() const {
        spawner->counterPos1 = BubbleTables07::kMaxPos1;
        spawner->counterPos0 = BubbleTables07::kMaxPos0;
    }
};
