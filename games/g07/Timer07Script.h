#pragma once
// The bubble game's play timer: the template's, with 400 extra points per second left, the help
// given once when 40 seconds are left, and a log line with the extra points when it stops.
#include "gameframe/TimerXXScript.h"
#include "games/g07/CanvasManager07Script.h"
#include "games/g07/Frame07.h"

class Timer07Script : public TimerXXScript<Frame07> {
public:
    /// The help at 40 seconds left has been given.
    bool isOnlyOne = false;
    GameManager07Script*& gameManager07 = gameManagerXX;
    CanvasManager07Script*& canvasManager07 = canvasManagerXX;

    /// Writes "ExtraPoints-Time: " with the extra points, when the clock stops for good (at the
    /// time-out and in the game-over sequence, after the frame's GameOver).
    void LogExtraPoints() const;

protected:
    void OnTimeChanged() override;
    void OnTimeOut() override;
};
