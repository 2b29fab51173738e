#pragma once
// The fruit-picking play timer: the template's, with 600 extra points per second left (capped
// at 50000), also keeping the time left × 100 as `playTime`. Running out only stops the clock.
#include "gameframe/TimerXXScript.h"
#include "games/g12/CanvasManager12Script.h"
#include "games/g12/GameManager12Script.h"

class Timer12Script : public TimerXXScript<Frame12> {
public:
    GameManager12Script*& gameManager12 = gameManagerXX;
    CanvasManager12Script*& canvasManager12 = canvasManagerXX;
    /// The time left × 100.
    float playTime = 0;

protected:
    void OnTimeChanged() override {
        playTime = timeToStart * 100;
        timeTemp = playTime;
    }

private:
    float timeTemp = 0;
};
