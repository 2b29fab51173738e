#pragma once
// The quiz's play timer: the template timer with 100 extra points per second left, also kept as
// `playTime` (the time left × 100). Running out of time only stops the clock.
#include "engine/core/GameObject.h"
#include "gameframe/TimerXXScript.h"
#include "games/g03/CanvasManager03Script.h"
#include "games/g03/GameManager03Script.h"

class Timer03Script : public TimerXXScript<Frame03> {
public:
    GameManager03Script*& gameManager03 = gameManagerXX;
    CanvasManager03Script*& canvasManager03 = canvasManagerXX;
    /// The time left × 100.
    float playTime = 0;

    /// Holds the clock at the full time, as the quiz's start sequence does before release.
    void HoldAtStart() {
        isPause = true;
        timeToStart = time;
        playTime = time * 100;
        ShowTime(time);
    }

protected:
    void OnTimeChanged() override {
        playTime = timeToStart * 100;
        timeTemp = playTime;
    }

private:
    float timeTemp = 0;
};
