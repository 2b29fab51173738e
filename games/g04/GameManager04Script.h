#pragma once
// The tilting maze's play manager: the frame's play manager with the differences of Frame04, the
// maze draw, the one ball in play (made at the maze's start, again 2 s after each fall, never after
// the goal) and the points of coins, diamonds and the goal under the roll's percentage.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/CanvasManager04Script.h"
#include "games/g04/Frame04.h"
#include "games/g04/MazeRules04.h"

class Ball04Script;

class GameManager04Script : public GameManagerXXScript<Frame04> {
public:
    /// The ball's template.
    Template ballPrefab;
    /// The three mazes' roots; the drawn one is active, the others inactive.
    std::vector<GameObject*> tipoLabirinto;
    /// The three start points, one per maze.
    std::vector<Transform*> tipoBallPosition;
    /// The maze draw, a whole number 0 … 8.
    float value = 0;
    /// Where a ball is made.
    Transform* ballPosition = nullptr;
    /// The diamond pick-up effect's template.
    Template effectDiamondPrefab;
    CanvasManager04Script*& canvasManager04 = canvasManagerXX;
    Timer04Script*& timer04 = timerXX;
    PnlPunteggioFinale04Script*& pnlPunteggioFinale04 = pnlPunteggioFinaleXX;
    AudioManager04Script*& audioManager04 = audioManagerXX;

    /// Seconds from a fall to the new ball, and from the goal to GameOver.
    static constexpr float kBallWait = 2.0f;
    /// How long a diamond's pick-up effect lives, seconds.
    static constexpr float kEffectSeconds = 1.5f;

    /// Draws the maze, shows the start picture, silences the sounds and holds the clock; the state
    /// is play from here on; the start sequence brings the first ball 3 s later.
    void Start() override;
    /// Draws a whole number 0 … 8 into `value` and activates its maze (0–2, 3–6, 7–8), the others
    /// inactive; the spawn point moves to the maze's start.
    void RandomLabirinto();
    /// A ball at the drawn maze's start, with no rotation, knowing this manager; none while a ball
    /// is in play or once the goal was reached (null then).
    Ball04Script* InstantiateBall();
    /// Adds `amount` under the roll's percentage to the total (never below 0) and shows it ("#,##0").
    void AddToTotalPoints(int amount);
    /// `amount` under the session store's percentage (unchanged at 0; rounded, halves to even).
    int PercentPoints(int amount) const;
    /// The frame's display rule, and the end of the play at 0 lives or fewer (no rule of this
    /// game spends lives: nothing calls it during a play).
    void SetLives(int _lives) override;

    /// A hole took `ball`: true when it was the ball in play (or at the goal), which is destroyed
    /// now; false for a ball already gone. The hole waits and asks for the new ball.
    bool BallInHole(Ball04Script& ball);
    /// `ball` reached the goal: true the first time, for the ball in play only.
    bool BallAtGoal(Ball04Script& ball);
    /// The diamond pick-up effect at `at`, turned 90° about x; it goes by itself.
    void DiamondEffect(Vector3 at);

    /// The maze drawn (0, 1 or 2).
    int MazeIndex() const { return MazeOfDraw04(static_cast<int>(value)); }
    const Maze04& Maze() const { return Mazes04()[MazeIndex()]; }
    /// The drawn maze's tilting board (its root's first child).
    Transform* Board() const;
    /// The ball in play or at the goal, or null.
    Ball04Script* CurrentBall() const { return ball_.Get(); }
    const BallKeeper04& Keeper() const { return keeper_; }

protected:
    /// 3 s of start picture, then the first ball, the sounds and the clock.
    FrameTask StartSequence() override;
    /// The clock stops and the final panel opens at once.
    FrameTask GameOverSequence() override;
    /// The points with thousands grouping ("#,##0").
    void ShowPoints() override;

private:
    void MoveSpawnPoint();
    BallKeeper04 keeper_;
    WeakRef<Ball04Script> ball_;
};
