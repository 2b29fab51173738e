#pragma once
// The match-three play timer: the template's, with 100 extra points per second left (capped).
// Running out only stops it: the level decides the end of the play.
#include "gameframe/TimerXXScript.h"
#include "games/g10/CanvasManager10Script.h"
#include "games/g10/GameManager10Script.h"

class Timer10Script : public TimerXXScript<Frame10> {
public:
    GameManager10Script*& gameManager10 = gameManagerXX;
    CanvasManager10Script*& canvasManager10 = canvasManagerXX;
};
