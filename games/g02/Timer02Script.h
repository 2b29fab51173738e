#pragma once
// The archery shot clock: the frame's timer, held from the start, restarted for every shot.
// A clock that ran out on one shot runs again for the next (RestartShotTime), so that a slow
// shot does not cost the later ones their time bonus.
#include "gameframe/TimerXXScript.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/Frame02.h"
#include "games/g02/GameManager02Script.h"

class Timer02Script : public TimerXXScript<Frame02> {
public:
    /// timeToStart × 100 (kept for the display's designers; nothing reads it).
    float playTime = 0;
    GameManager02Script*& gameManager02 = gameManagerXX;
    CanvasManager02Script*& canvasManager02 = canvasManagerXX;

    void Start() override {
        TimerXXScript::Start();
        isPause = true;
    }
    /// RestartTime for the next shot: the full time, no extra points, and a clock that ran out
    /// on the last shot runs again.
    void RestartShotTime() {
        RestartTime();
        isGameOver = false;
    }

protected:
    void OnTimeChanged() override { playTime = timeToStart * 100; }
};
