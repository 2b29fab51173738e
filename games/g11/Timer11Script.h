#pragma once
// The snake game's play timer: the template's, with 300 extra points per second left, capped at
// the points cap. Running out only stops it: the last fruit ends the play.
#include "gameframe/TimerXXScript.h"
#include "games/g11/CanvasManager11Script.h"
#include "games/g11/GameManager11Script.h"

class Timer11Script : public TimerXXScript<Frame11> {
public:
    GameManager11Script*& gameManager11 = gameManagerXX;
    CanvasManager11Script*& canvasManager11 = canvasManagerXX;
};
