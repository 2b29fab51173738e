#pragma once
// The end of an archery play. The game has no final score panel of its own: each shot's summary
// counts that shot into the total, so this component stands on the shot summary panel, which
// shows the total when the last shot is over, and only ends the play: 2 s after the game over
// it stores the total (never below 0) and 0.5 s later loads the hub.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g02/Frame02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/Timer02Script.h"

class PnlPunteggioFinale02Script : public PnlPunteggioFinaleXXScript<Frame02> {
protected:
    /// No count: the summaries count everything into the play's total.
    FrameTask FinalScoreSequence() override { co_await EndOfPlay(); }
    /// The total as it stands when it is stored: the last summary's time bonus is still counting
    /// up when the play's end starts.
    FrameTask EndOfPlay() override {
        co_await WaitSeconds(Frame02::rules.storeWait);
        SetTotalPoints(gameManagerXX->totalPoints);
        StorePlayPoints(TotalPoints());
        co_await WaitSeconds(Frame02::rules.loadWait);
        LoadHub();
    }
};
