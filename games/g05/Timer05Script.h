#pragma once
// The can knockdown's clock: the template's 60-second timer, never held at the start, ten extra
// points per second left (never below 0). Running out only leaves no extra points: the throws
// decide the end of the play.
#include "gameframe/TimerXXScript.h"
#include "games/g05/CanvasManager05Script.h"
#include "games/g05/Frame05.h"

class GameManager05Script;

class Timer05Script : public TimerXXScript<Frame05> {
public:
    GameManager05Script*& gameManager05 = gameManagerXX;
    CanvasManager05Script*& canvasManager05 = canvasManagerXX;
    /// Seconds played so far (`time` − the time left).
    float playTime = 0;

protected:
    void OnTimeChanged() override { playTime = time - timeToStart; }
};
