#pragma once
// The can knockdown's play manager: the throws (a ball at every settle while throws are left),
// the points of the fallen cans, the throw indicators, the extra-throw panel, the hit effect and
// the end of the play, 2 s after the last throw has settled or the counter is empty.
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g05/AudioManager05Script.h"
#include "games/g05/CanvasManager05Script.h"
#include "games/g05/Frame05.h"
#include "games/g05/KnockdownRules05.h"
#include "games/g05/Timer05Script.h"

class CheckChildMovement05Script;

class GameManager05Script : public GameManagerXXScript<Frame05> {
public:
    // `state` never changes: it stays `play`. `lives` is the balls still to come, plus one.
    /// The ×5 can has fallen.
    bool isMultiplier = false;
    /// Template of the ball; InstantiateBall names each new one "Sphere".
    Template ballPrefab;
    /// The cans may still be moving after a throw: no new ball while set. The scene starts it
    /// false, as the first ball comes from the settle watcher.
    bool isCylinderMovement = true;
    /// The current ball has rolled in and may be thrown.
    bool isStopRotate = false;
    CanvasManager05Script*& canvasManager05 = canvasManagerXX;
    Timer05Script*& timer05 = timerXX;
    CheckChildMovement05Script* checkChildMovement05 = nullptr;
    AudioManager05Script*& audioManager05 = audioManagerXX;
    PnlPunteggioFinale05Script*& pnlPunteggioFinale05 = pnlPunteggioFinaleXX;
    /// The extra-throw panel is shown.
    bool isPnlActive = false;
    /// The current ball has touched a can.
    bool isHitTarget = false;

    /// Where every new ball starts its roll-in (world).
    static constexpr Vector3 kBallStart{-4, 0.15f, -15};
    /// Seconds from the end of the throws to the final panel.
    static constexpr float kEndDelay = 2;
    /// Seconds the extra-throw panel shows, then the clock stays held for 0.5 s more.
    static constexpr float kExtraPanelSeconds = 4, kExtraPanelAfter = 0.5f;
    /// Seconds the hit effect shows.
    static constexpr float kEffectSeconds = 0.35f;

    /// Makes the next ball while throws are left (else starts the end), and counts one down.
    void InstantiateBall();
    /// Adds a fallen can's value, scaled by the play's percentage, and shows the total.
    void AddToTotalPoints(int amount);
    /// `amount` scaled by the session store's percentage (unchanged for 0).
    int PercentPoints(int amount) const;
    /// Stores the count and shows it: the throw just ended takes its mark, the next shows as to come.
    void SetLives(int _lives) override;
    /// Stores the count and turns the fourth indicator on (an extra throw was won).
    void AddLives(int _lives);
    /// Starts the end of the play when the last throw is over (`lives` 1).
    void ApplyMultiplier();
    /// Shows the extra-throw panel for 4 s, the clock held 4.5 s.
    void PnlLancioExtraBersaglio();
    /// Starts the end of the play at once, throws left or not.
    void GameOverBeforeAllTheBallsRunOut();
    /// Shows the hit effect at (x, y) of `positionCollision` for 0.35 s.
    void EffectCollision(Vector3 positionCollision);
    /// Counts `totalPoints` from one value to another over `timeDuration` seconds, shown as it goes.
    void TotalPointsLerp(int startNumber, int endNumber, float timeDuration);

    /// The throws and their indicators as the rules keep them.
    const knockdown05::Throws05& Throws() const { return throws_; }
    /// The ball made last (null before the first, or once it is gone).
    GameObject* CurrentBall() const { return currentBall_.Get(); }

protected:
    /// Four throws counted, the watcher started; `state` play and the clock running at once.
    FrameTask StartSequence() override;
    /// The clock stops and the final panel shows, at once.
    FrameTask GameOverSequence() override;
    /// The total with thousands grouping ("#,##0").
    void ShowPoints() override;

private:
    FrameTask EndTask();
    FrameTask ExtraThrowPanel();
    FrameTask PointsLerp(int startNumber, int endNumber, float timeDuration);
    void ShowLives();

    knockdown05::Throws05 throws_;
    WeakRef<GameObject> currentBall_;
};

// The frame's templates use the final panel whole; it needs this class first.
#include "games/g05/PnlPunteggioFinale05Script.h"
