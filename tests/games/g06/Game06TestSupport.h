#pragma once
// The coin drop scene on the headless clock, and the bot's moves: drop a ball at an x through
// the automation driver, wait for its slot, press the next-ball button.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "games/g06/TxtPunteggioOttenuto06Script.h"

#include "engine/core/Log.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/Bonus06Script.h"
#include "games/g06/CoinsAndDiamonds06Script.h"
#include "games/g06/DriverCommands06.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/PnlPunteggioIndividuale06Script.h"
#include "games/g06/Game06.h"
#include "games/g06/Scene06.h"
#include "games/g06/Timer06Script.h"
#include "games/g06/TouchScreen06Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game06Play {
    Scene* scene = nullptr;
    GameManager06Script* gm = nullptr;
    Timer06Script* timer = nullptr;
    TouchScreen06Script* handle = nullptr;
    PnlPunteggioIndividuale06Script* ballPanel = nullptr;
    PnlPunteggioFinale06Script* finalPanel = nullptr;

    /// Loads the scene and, unless told not to, runs its first frame (the first ball is made).
    void Load(bool firstFrame = true) {
        Game06::RegisterDriverCommands();
        Attach(LoadGame(FindGame(Game06::id)->sceneName, [](Scene& s) { Game06::BuildScene(s); }));
        if (firstFrame) RunFrames(1);
    }
    /// Finds the scene's components (a scene the hub loaded, or one of the test's).
    void Attach(Scene& loaded) {
        scene = &loaded;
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
    /// Drops the waiting ball at x and waits for its per-ball panel to finish counting (the
    /// next-ball button, or the final panel after the third ball).
    bool DropAndCount(float x, double limit = 30) {
        if (AutomationDriver::Execute("drop06 " + std::to_string(x)) != "ok") return false;
        return RunUntil([&] { return BallPanelShown(); }, limit) &&
               RunUntil([&] { return NextBallButtonShown() || FinalPanelShown(); }, 6);
    }
    /// Every slot multiplies by `multiplier`.
    void SetEverySlot(int multiplier) {
        for (Bonus06Script* slot : gm->slots) slot->valueBonus = multiplier;
    }
    Bonus06Script* NearestSlot(float x) const {
        Bonus06Script* best = nullptr;
        for (Bonus06Script* slot : gm->slots)
            if (!best || std::abs(slot->transform().position().x - x) < std::abs(best->transform().position().x - x))
                best = slot;
        return best;
    }
    /// Takes every coin off the board but one of each name given, and stands those in a column
    /// under the waiting ball, where it meets them first as it falls. Returns them in that order.
    std::vector<GameObject*> OnlyTheseCoinsUnderTheBall(const std::vector<const char*>& names) {
        GameObject* spots = scene->FindPath("Board/Monete");
        std::vector<GameObject*> chosen;
        const Vector3 ball = WaitingBall()->transform().position();
        for (const char* name : names) {
            for (const auto& coin : spots->children()) {
                if (coin->name != name) continue;
                if (std::find(chosen.begin(), chosen.end(), coin.get()) != chosen.end()) continue;
                coin->transform().SetPosition(ball - Vector3(0, 0.25f + 0.1f * chosen.size(), 0));
                coin->SetActive(true);
                chosen.push_back(coin.get());
                break;
            }
        }
        for (const auto& coin : spots->children())
            if (std::find(chosen.begin(), chosen.end(), coin.get()) == chosen.end()) coin->SetActive(false);
        return chosen;
    }
    /// A point text on show with this text and colour.
    bool PointTextShown(const std::string& text, Color colour) const {
        for (TxtPunteggioOttenuto06Script* shown : scene->FindObjectsOfType<TxtPunteggioOttenuto06Script>()) {
            const Text& t = *shown->txtPunteggioOttenuto;
            if (t.text() == text && t.color.r == colour.r && t.color.g == colour.g && t.color.b == colour.b) return true;
        }
        return false;
    }
    /// A finger on the handle drags it to world x and holds there (at most a second and a half,
    /// while the ball catches up).
    void DragHandleTo(float x) {
        const Camera* camera = Camera::main();
        const Vector3 from = handle->transform().position();
        const Vector2 start(camera->WorldToScreenPoint(from));
        finger_ = Vector2(camera->WorldToScreenPoint(Vector3(x, from.y, from.z)));
        Input::InjectTouch(0, TouchPhase::Began, start);
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            Input::InjectTouch(0, TouchPhase::Moved, start + (finger_ - start) * (i / 10.0f));
            RunFrames(1);
        }
        Ball06Script* ball = WaitingBall();
        const float place = std::clamp(x, -1.5f, 1.5f);
        RunUntil([&] { return std::abs(ball->transform().position().x - place) < 0.005f; }, 1.5);
    }
    void LiftFinger() {
        Input::InjectTouch(0, TouchPhase::Ended, finger_);
        RunFrames(1);
    }
    Vector2 finger_{0};
    /// Presses the next-ball button and waits for the handle to accept touches again.
    bool NextBall() {
        // The button grows in over 0.25 s before a finger can find it.
        RunSeconds(0.3);
        if (AutomationDriver::Execute("tap Canvas/pnlPunteggioIndividuale06/pnlPunteggioIndivuiduale/btnPunteggioIndividuale") != "ok")
            return false;
        return RunUntil([&] { return !BallPanelShown(); }, 2);
    }
};
