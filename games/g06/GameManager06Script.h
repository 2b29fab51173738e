#pragma once
// The coin drop play manager: three balls, each made at the top, placed with the handle, scored
// by its coins and its slot, then shown on the per-ball panel; the running total; the end of the
// play after the third ball.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g06/AudioManager06Script.h"
#include "games/g06/CanvasManager06Script.h"
#include "games/g06/Frame06.h"

class Ball06Script;
class Bonus06Script;
class TouchScreen06Script;
class PnlPunteggioIndividuale06Script;
class PoolerManager06Script;

class GameManager06Script : public GameManagerXXScript<Frame06> {
public:
    /// Points of the ball in play (its coins, before the slot's multiplier).
    int points = 0;
    /// Template of the ball.
    Template ballPrefab;
    /// Where each ball is made.
    Transform* positionInstantiateBall = nullptr;
    /// A slot is blinking.
    bool isActivatBonusRender = false;
    /// The placing handle is open.
    bool isActivePnlTouchScreen = true;
    /// The obstacles turn.
    bool isStartRotate = true;
    /// The per-ball panel is shown: the handle ignores touches.
    bool isPnlActive = false;
    /// The ball that last reached a slot.
    GameObject* actualBall = nullptr;
    TouchScreen06Script* touchScreen06Script = nullptr;
    CanvasManager06Script*& canvasManager06 = canvasManagerXX;
    AudioManager06Script*& audioManager06 = audioManagerXX;
    Timer06Script*& timer06 = timerXX;
    PnlPunteggioFinale06Script*& pnlPunteggioFinale06 = pnlPunteggioFinaleXX;
    PnlPunteggioIndividuale06Script* pnlPunteggioIndividuale06 = nullptr;
    PoolerManager06Script* poolerManager06 = nullptr;
    /// The slots at the bottom, for a ball the board cannot bring down (scene configuration).
    std::vector<Bonus06Script*> slots;

    /// Four lives (one more than the balls: making a ball spends one), the first ball, the handle
    /// open, the obstacles turning; the clock runs from the first frame.
    void Start() override;
    /// Ends the ball that reached a slot with multiplier `amount` and makes the next one; the
    /// last ball spent stops the obstacles and the clock.
    void InstantiateBall(int amount);
    /// The next-ball button.
    void BtnProssimoLancio();
    /// Sets (does not add) the running total and shows it ("#,##0").
    void AddToTotalPoints(int amount);
    /// Adds to the ball's points and returns the sum.
    int AddToPoints(int amount);
    /// Sets the per-ball panel's multiplier.
    void AddToTotalPointsSomma(int multiplier);
    void ActualBall(GameObject* go) { actualBall = go; }
    /// Lands a ball that cannot reach a slot by itself in the slot nearest to it.
    void LandInNearestSlot(Ball06Script& ball);

protected:
    /// No rule of this game calls GameOver: the third ball's panel opens the final panel. Called
    /// all the same, it ends the play the way the third ball does (board and clock stopped, the
    /// final panel), with none of the template's fade-out, victory sound or confetti.
    FrameTask GameOverSequence() override;
    /// The running total with grouping ("#,##0"); it may be below 0.
    void ShowPoints() override;

private:
    FrameTask ProssimoLancio();
    /// Makes the next ball and opens the handle for it.
    void MakeBall();
};
