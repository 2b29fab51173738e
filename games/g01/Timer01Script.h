#pragma once
// The lane runner's clock: the template's, not held at the start, with 100 extra points per
// second left. Running out only stops it at 00:00.00: the run's distance ends the play.
#include "gameframe/TimerXXScript.h"
#include "games/g01/CanvasManager01Script.h"
#include "games/g01/GameManager01Script.h"

class Timer01Script : public TimerXXScript<Frame01> {
public:
    /// Seconds played so far (time − time left).
    float playTime = 0;
    GameManager01Script*& gameManager01 = gameManagerXX;
    CanvasManager01Script*& canvasManager01 = canvasManagerXX;

protected:
    void OnTimeChanged() override { playTime = time - timeToStart; }
};
