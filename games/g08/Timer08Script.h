#pragma once
// The word game's play timer: the template's, with 50 extra points per second left and the time
// left in hundredths kept as `playTime`. Running out stops the clock only: the right word ends
// the play.
#include "gameframe/TimerXXScript.h"
#include "games/g08/CanvasManager08Script.h"
#include "games/g08/GameManager08Script.h"

class Timer08Script : public TimerXXScript<Frame08> {
public:
    GameManager08Script*& gameManager08 = gameManagerXX;
    CanvasManager08Script*& canvasManager08 = canvasManagerXX;
    /// The time left × 100 (hundredths of a second).
    float playTime = 0;

protected:
    void OnTimeChanged() override {
        timeTemp = timeToStart;
        playTime = timeTemp * 100;
    }

private:
    float timeTemp = 0;
};
