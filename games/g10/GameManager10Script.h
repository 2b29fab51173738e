#pragma once
// The match-three play manager: the frame's play manager with the differences of Frame10, the
// popup colours, the input lock of a rejected swap and the praise images.
#include <vector>

#include "engine/core/GameObject.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g10/AudioManager10Script.h"
#include "games/g10/CanvasManager10Script.h"
#include "games/g10/Frame10.h"

class Grid10Script;
class PoolerManager10Script;

class GameManager10Script : public GameManagerXXScript<Frame10> {
public:
    /// One colour per ColorType value, Orange … Any, for the score popups.
    std::vector<Color> color_TxtPunteggioPrefab;
    /// Input is ignored (during a rejected swap).
    bool isDisableMovement = false;
    GameObject* imgFantasticoPrefab = nullptr;
    GameObject* imgWowPrefab = nullptr;
    AudioManager10Script*& audioManager10 = audioManagerXX;
    Timer10Script*& timer10 = timerXX;
    PnlPunteggioFinale10Script*& pnlPunteggioFinale10 = pnlPunteggioFinaleXX;
    PoolerManager10Script* poolerManager10 = nullptr;
    CanvasManager10Script*& canvasManager10 = canvasManagerXX;
    Grid10Script* grid10 = nullptr;

    int MaximumScoreAllowed() const { return maximumScoreAllowed; }
    int TotalPoints() const { return totalPoints; }
    /// Clamped to 0 … MaximumScoreAllowed.
    void SetTotalPoints(int value);

    /// Holds the timer; the play starts when the tutorial calls StartGame.
    void Start() override;
    /// The start sequence: 3 lives, the board's first fill, play 3 s later.
    void StartGame();
    /// One of the two praise images, at the world origin.
    void SetImgs();

protected:
    FrameTask StartSequence() override;
    /// The clock has stopped: a recorded play's log ends with the extra points and goes to the
    /// session store, to be sent with the result.
    void OnPlayStopped() override;

private:
    int maximumScoreAllowed = kMaximumScoreAllowed10;
};
