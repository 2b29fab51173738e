#pragma once
// The lane runner's play manager: the frame's play manager with the differences of Frame01, the
// world's speed, the run's distance and the finish line.
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/CanvasManager01Script.h"
#include "games/g01/Frame01.h"
#include "games/g01/Rules01.h"

class PlayerController01Script;

class GameManager01Script : public GameManagerXXScript<Frame01> {
public:
    /// Not used by the game.
    int redPoints = 0, greenPoints = 0;
    /// The world's speed, units per second: everything that scrolls moves toward the runner at
    /// it, and the distance grows at it.
    float speedSpawn = lane01::kNormalSpeed;
    /// The spawner's period, seconds (read every round).
    float timeToSpawn = 0.7f;
    /// Not used by the game.
    float incrementSpeed = 1;
    /// Set by the turbo button on press and release; nothing reads it.
    bool isTurboActivated = false;
    /// Item rounds of the spawner so far.
    int counter = 0;
    /// Units covered in this play.
    float distanceTravelled = 0;
    /// Seconds since the start (not read).
    float time = 0;
    /// The finish line: a template carrying the world mover.
    Template finishLinePrefab;
    bool isInstantiateFinishLinePrefab = false;
    /// Not used by the game.
    bool isLoop = false;
    /// The game-over sequence has begun.
    bool isGameOver = false;
    PlayerController01Script* playerController01 = nullptr;
    CanvasManager01Script*& canvasManager01 = canvasManagerXX;
    PnlPunteggioFinale01Script*& pnlPunteggioFinale01 = pnlPunteggioFinaleXX;
    AudioManager01Script*& audioManager01 = audioManagerXX;
    Timer01Script*& timer01 = timerXX;

    /// The registered manager of the running scene (a second one destroys its own object).
    static inline WeakRef<GameManager01Script> instance;

    void Awake() override;
    void Update() override;

    /// Adds `amount` when the total stays ≥ 0 and shows it ("#,##0"); a penalty that would take
    /// it below 0 is dropped whole.
    void AddToTotalPoints(int amount);
    /// The same as AddToTotalPoints.
    void AddPoints(int amount) { AddToTotalPoints(amount); }
    /// Places the finish line at (0, 0, distanceInstantiate).
    void GenerateFinishLine();
    /// The finish line placed in this play, or null.
    GameObject* FinishLine() const { return finishLine_.Get(); }

protected:
    FrameTask StartSequence() override;
    FrameTask GameOverSequence() override;
    /// The total as "#,##0".
    void ShowPoints() override;

private:
    int FPS_MAX = 30;
    float distanceToTarget = lane01::kDistanceToTarget;
    float distanceToInstantiateFinishLinePrefab = lane01::kDistanceFinishLine;
    float distanceInstantiate = lane01::kFinishLineZ;
    WeakRef<GameObject> finishLine_;
};
