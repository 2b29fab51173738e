// The exit panel over a running play: it freezes the play only once its buttons are usable,
// "yes" returns to the hub leaving the session store alone, "no" lets the play go on.
#include <gtest/gtest.h>

#include "gameframe/PnlExitGameScript.h"
#include "tests/gameframe/FrameTestSupport.h"

namespace {

// Every test here begins with the play already running: SetUp loads a frame scene, adds the exit
// panel under its canvas and runs frames until the game manager reports play. The tests then press
// buttons by object path through the automation driver and wait for the two answer buttons to
// become interactable. Results are read from the time scale, the level timer, the active scene and
// ObjectStorageScript. Opening times are measured with unscaledTime, because the panel stops the
// scaled clock.
class ExitPanelTest : public testing::Test {
protected:
    FrameScene f;
    PnlExitGameScript* exit = nullptr;
    void SetUp() override {
        LoadGame("frame", [this](Scene& s) {
            BuildFrameScene(s, f, [this](Scene& scene, GameObject* canvas) {
                exit = framekit::BuildExitPanel(scene, canvas);
            });
        });
        ASSERT_TRUE(RunUntil([&] { return f.gm->state == GameState::play; }, 1));
    }
    std::string Tap(const std::string& path) { return AutomationDriver::Execute("tap " + path); }
    bool ButtonsUsable() const {
        return exit->btnEsci->IsInteractable() && exit->btnNonEsci->IsInteractable();
    }
};

TEST_F(ExitPanelTest, ButtonsAreUnusableFor2point05sWhileThePlayRunsThenThePlayFreezes) {
    EXPECT_FALSE(exit->btnNonEsci->IsInteractable());
    const double openedAt = Time::unscaledTime;
    Tap("Canvas/ExitGame/BtnExitGame");
    EXPECT_TRUE(exit->pnlAnimation->activeInHierarchy());
    const float left = f.timer->timeToStart;
    double usableAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ButtonsUsable()) {
                usableAt = Time::unscaledTime;
                return true;
            }
            // Runs on each frame before the buttons are usable; the frame that makes them usable
            // returns earlier, since the scale is 0 by then.
            EXPECT_EQ(Time::timeScale, 1.0f);
            return false;
        },
        3));
    EXPECT_NEAR(usableAt - openedAt, PnlExitGameScript::kOpenSeconds, 3 * kFrame);
    EXPECT_LT(f.timer->timeToStart, left - 1.9f);  // the play kept running meanwhile
    EXPECT_TRUE(exit->btnEsci->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    const float frozen = f.timer->timeToStart;
    RunSeconds(1);
    EXPECT_EQ(f.timer->timeToStart, frozen);
}

TEST_F(ExitPanelTest, TheExitButtonDoesNothingWhileThePanelIsOpen) {
    const double openedAt = Time::unscaledTime;
    Tap("Canvas/ExitGame/BtnExitGame");
    RunSeconds(1);
    Tap("Canvas/ExitGame/BtnExitGame");  // lands on the open panel's dimmer, or is ignored
    exit->BtnExitGame();                 // and the handler itself refuses
    ASSERT_TRUE(RunUntil([&] { return ButtonsUsable(); }, 3));
    // Measured from the first tap: a press at 1 s that restarted the opening would add about a
    // second, far beyond the three frames allowed.
    EXPECT_NEAR(Time::unscaledTime - openedAt, PnlExitGameScript::kOpenSeconds, 3 * kFrame);
}

TEST_F(ExitPanelTest, YesReturnsToTheHubWithoutTouchingTheSessionStore) {
    // Distinct nonzero values, so that any write shows; the 2500 points of this play differ from
    // the stored 4321 for the same reason.
    ObjectStorageScript::puntiPartitaAttuale = 4321;
    ObjectStorageScript::idGiocata = 99;
    ObjectStorageScript::percentPoints = 50;
    f.gm->SetPoints(2500);
    Tap("Canvas/ExitGame/BtnExitGame");
    ASSERT_TRUE(RunUntil([&] { return ButtonsUsable(); }, 3));
    const double pressedAt = Time::unscaledTime;
    // A failed command's reply begins with "error"; rfind at position 0 matches only there, so
    // npos means the tap was accepted.
    EXPECT_EQ(Tap("Canvas/ExitGame/pnlExitGame/pnlAnimation/imgPannelloEsci/btnEsci").rfind("error", 0),
              std::string::npos);
    ASSERT_TRUE(RunUntil(HubLoaded, 4));
    EXPECT_NEAR(Time::unscaledTime - pressedAt, 2.0, 4 * kFrame);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 4321);
    EXPECT_EQ(ObjectStorageScript::idGiocata, 99);
    EXPECT_EQ(ObjectStorageScript::percentPoints, 50);
}

TEST_F(ExitPanelTest, NoClosesThePanelAndThePlayResumes) {
    Tap("Canvas/ExitGame/BtnExitGame");
    ASSERT_TRUE(RunUntil([&] { return ButtonsUsable(); }, 3));
    Tap("Canvas/ExitGame/pnlExitGame/pnlAnimation/imgPannelloEsci/btnNonEsci");
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The buttons lock at once, while the panel object stays active until its closing ends, more
    // than 1 s later.
    EXPECT_FALSE(ButtonsUsable());
    const float left = f.timer->timeToStart;
    ASSERT_TRUE(RunUntil([&] { return !exit->pnlAnimation->activeSelf(); }, 2.5));
    EXPECT_LT(f.timer->timeToStart, left - 1.0f);
    // Closing took over 1 s, so one more second passes the 2 s after which "yes" would have loaded
    // the hub.
    RunSeconds(1);
    EXPECT_FALSE(HubLoaded());
    // The exit button works again afterwards.
    Tap("Canvas/ExitGame/BtnExitGame");
    EXPECT_TRUE(exit->pnlAnimation->activeSelf());
}

}  // namespace
