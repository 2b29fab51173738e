#pragma once
// The can knockdown's final score panel: the template's sequence, its total with no cap (and, as
// every frame's, never below 0: the backend refuses a negative result), 1.2 s after the extra
// points start; then, when the ×5 can has fallen, the ×5 stage multiplies the total and ends the
// play.
#include "engine/ui/Image.h"
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/Timer05Script.h"

class PnlPunteggioFinale05Script : public PnlPunteggioFinaleXXScript<Frame05> {
public:
    /// The final total's multiplier once the ×5 can has fallen.
    int valueMultiplier = knockdown05::kValueMultiplier;
    /// The ×5 stage's background, shown in place of the time stage.
    GameObject* backgroundBonusX5 = nullptr;
    /// The time stage's label and clock image, hidden by the ×5 stage.
    GameObject* lblPuntiExtra = nullptr;
    GameObject* imgTimer = nullptr;
    GameManager05Script*& gameManager05 = gameManagerXX;
    Timer05Script*& timer05 = timerXX;

    /// Seconds from the ×5 stage showing to its count.
    static constexpr float kMultiplierWait = 0.5f;

protected:
    FrameTask FinalScoreSequence() override;
    FrameTask EndOfPlay() override;

private:
    FrameTask MultiplierStage();
};
