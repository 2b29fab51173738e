#pragma once
// The ring game's play timer: the template's, with 400 extra points per second left. Running out
// only stops the clock: the play goes on until the tenth pass.
#include "gameframe/TimerXXScript.h"
#include "games/g09/CanvasManager09Script.h"
#include "games/g09/GameManager09Script.h"

class Timer09Script : public TimerXXScript<Frame09> {
public:
    GameManager09Script*& gameManager09 = gameManagerXX;
    CanvasManager09Script*& canvasManager09 = canvasManagerXX;

protected:
    /// The clock has stopped: the development log line with the extra points left (none by now).
    void OnTimeOut() override;
};
