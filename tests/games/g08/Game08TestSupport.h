#pragma once
// The word game's scene on the headless clock, and a player that drags tiles through the
// automation driver the way a person would.
#include <string>

#include "engine/core/Log.h"
#include "games/g08/Base08Script.h"
#include "games/g08/CanvasManager08Script.h"
#include "games/g08/CreateBoard08Script.h"
#include "games/g08/DriverCommands08.h"
#include "games/g08/Game08.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Letter08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"
#include "games/g08/Timer08Script.h"
#include "games/g08/TouchPlayerController08Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Word08Scene {
    Scene* scene = nullptr;
    GameManager08Script* gm = nullptr;
    HorizontalLayout08Script* layout = nullptr;
    Timer08Script* timer = nullptr;
    TouchPlayerController08Script* input = nullptr;
    PnlPunteggioFinale08Script* panel = nullptr;

    /// Builds the scene (its objects awake; the first frame not run yet).
    void Load() {
        Game08::RegisterDriverCommands();
        Attach(LoadGame(FindGame(Game08::id)->sceneName, [](Scene& s) { Game08::BuildScene(s); }));
    }
    /// Finds the scene's components (a scene the hub loaded).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager08Script>(true);
        layout = scene->FindObjectOfType<HorizontalLayout08Script>(true);
        timer = scene->FindObjectOfType<Timer08Script>(true);
        input = scene->FindObjectOfType<TouchPlayerController08Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale08Script>(true);
    }
    /// Loads and runs until the play takes drags.
    bool Start() {
        Load();
        return RunUntil([&] { return gm->state == GameState::play; }, 2);
    }
    const Board08& Board() const { return layout->Board(); }
    /// The word's letters, one per slot.
    std::vector<std::string> Word() const { return Board().Word(); }

    /// Drags the master tile of `letter` onto slot `slot` (0-based).
    std::string Drag(const std::string& letter, int slot) {
        return AutomationDriver::Execute("drag08 " + letter + " " + std::to_string(slot + 1));
    }
    /// Fills the row with `letters` (one per slot, left to right) and waits for the verdict.
    bool Attempt(const std::vector<std::string>& letters) {
        for (int i = 0; i < static_cast<int>(letters.size()); ++i)
            if (!Board().SlotAt(i).isBusy && Drag(letters[i], i) != "ok") return false;
        return WaitForVerdict();
    }
    /// A wrong attempt: the word's letters rotated by one place on the slots still free.
    bool WrongAttempt() {
        std::vector<std::string> row = Word();
        std::rotate(row.begin(), row.begin() + 1, row.end());
        if (row == Word()) return false;
        return Attempt(row);
    }
    /// The free slots get their right letters.
    bool RightAttempt() { return Attempt(Word()); }
    /// Waits until the check that the last drop scheduled has given its verdict.
    bool WaitForVerdict() {
        if (!gm->isCheckActive) return false;
        return RunUntil([&] { return !gm->isCheckActive; }, 10);
    }
    std::string Text(const std::string& path) const { return AutomationDriver::Execute("text " + path); }
    bool Active(const std::string& path) const {
        return AutomationDriver::Execute("active " + path) == "true";
    }
};
