#pragma once
// The snake game's final score panel: the template's sequence with the points cap of the play
// manager, 1.2 s after the extra points and, once the gift box was eaten, a last stage that
// multiplies the total (×5, capped) and ends the play.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/Timer11Script.h"

class PnlPunteggioFinale11Script : public PnlPunteggioFinaleXXScript<Frame11> {
public:
    /// What the total is multiplied by after the gift box.
    int valueMultiplier = kGiftBoxMultiplier11;
    /// The multiplier stage's background, and the extra-points label and clock it hides.
    GameObject* backgroundBonusX5 = nullptr;
    GameObject* lblPuntiExtra = nullptr;
    GameObject* imgTimer = nullptr;
    GameManager11Script*& gameManager11 = gameManagerXX;
    Timer11Script*& timer11 = timerXX;

protected:
    FrameTask FinalScoreSequence() override;
    FrameTask EndOfPlay() override;

private:
    FrameTask StoreAndLeave();
};
