#pragma once
// The coin drop clock: the template's, running from the first frame (the manager never holds it
// at the start). The per-ball panel holds it and the next-ball button releases it; it stops for
// good when the last ball is spent. Running out of time only stops it.
#include "gameframe/TimerXXScript.h"
#include "games/g06/CanvasManager06Script.h"
#include "games/g06/GameManager06Script.h"

class Timer06Script : public TimerXXScript<Frame06> {
public:
    GameManager06Script*& gameManager06 = gameManagerXX;
    CanvasManager06Script*& canvasManager06 = canvasManagerXX;
    /// Seconds the clock has run in this play (time − time left).
    float playTime = 0;

protected:
    void OnTimeChanged() override { playTime = time - timeToStart; }
};
