#pragma once
// The can knockdown's final score panel: the template's sequence, its total with no cap, 1.2 s
// after the extra points start; then, when the ×5 can has fallen, the ×5 stage multiplies the
// total and ends the play. The total stored for the hub is never below 0.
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

    /// What the hub gets for a total: never below 0 (the server refuses a negative result).
    static int StoredTotal(int total) { return total > 0 ? total : 0; }

protected:
    FrameTask FinalScoreSequence() override;
    FrameTask EndOfPlay() override;

private:
    FrameTask MultiplierStage();
};
