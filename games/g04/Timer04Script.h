#pragma once
// The tilting maze's play timer: the template's (60 s, ten extra points per second left), with
// the time left in hundredths kept as `playTime`. Running out of time stops it at 00:00.00 with no
// extra points; the play goes on until the goal.
#include "gameframe/TimerXXScript.h"
#include "games/g04/CanvasManager04Script.h"
#include "games/g04/Frame04.h"

class Timer04Script : public TimerXXScript<Frame04> {
public:
    /// The time left × 100 (hundredths of a second).
    float playTime = 0;
    /// Not used by the rules.
    float timeTemp = 0;
    GameManager04Script*& gameManager04 = gameManagerXX;
    CanvasManager04Script*& canvasManager04 = canvasManagerXX;

protected:
    void OnTimeChanged() override { playTime = timeToStart * 100.0f; }
};
