#pragma once
// The coin drop final panel: the frame's sequence (the play's total, then the extra points for
// the time left), with a total that is neither capped nor floored while it counts: a play whose
// balls took more than they gave counts down below 0 before the extra points. At the end the
// total goes back to the manager's display, and the hub receives it floored at 0.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/Timer06Script.h"

class PnlPunteggioFinale06Script : public PnlPunteggioFinaleXXScript<Frame06> {
public:
    GameManager06Script*& gameManager06 = gameManagerXX;
    Timer06Script*& timer06 = timerXX;

protected:
    FrameTask FinalScoreSequence() override;
    FrameTask EndOfPlay() override;

private:
    /// Writes the counting total as it is and shows it.
    void WriteRunningTotal(int value);
};
