#pragma once
// The archery play manager: the frame's play manager with the differences of Frame02. It counts
// the shots left (lives, 4 with the trial shot), marks each scored shot on the display, runs the
// next-shot button and the first-shot announcement, and stores the total once the last shot's
// summary is over.
#include "gameframe/GameManagerXXScript.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/Frame02.h"

class CameraController02Script;
class DroneController02Script;
class DroneControllerBig02Script;
class PnlExitGameScript;
class ProjectionLineArrow02Script;
class Wind02Script;

class GameManager02Script : public GameManagerXXScript<Frame02> {
public:
    /// The landing-preview camera and its world position at the start.
    GameObject* cameraMirror = nullptr;
    /// Held, not used by the manager.
    GameObject* pointCollisionPrefab = nullptr;
    GameObject* containerLineRenderer = nullptr;
    CanvasManager02Script*& canvasManager02 = canvasManagerXX;
    CameraController02Script* cameraController = nullptr;
    DroneController02Script* droneController02 = nullptr;
    DroneControllerBig02Script* droneControllerBig02 = nullptr;
    Wind02Script* wind02 = nullptr;
    Timer02Script*& timer02 = timerXX;
    /// The next arrow to come to rest is the trial shot.
    bool isTestArrowLaunch = true;
    /// The last scored arrow hit a target.
    bool isHitTarget = false;
    /// The player may aim and shoot.
    bool isStartGame = false;
    /// The last shot has been used.
    bool isGameOver = false;
    AudioManager02Script*& audioManager02 = audioManagerXX;
    PnlPunteggioFinale02Script*& pnlPunteggioFinale02 = pnlPunteggioFinaleXX;
    ProjectionLineArrow02Script* projectionLineArrow02 = nullptr;
    PnlExitGameScript* pnlExitGame = nullptr;

    /// Four shots, the state play (it never changes), the preview camera's start position.
    void Start() override;
    /// Shots left: shows them and marks the shot just used (hit or miss) on its indicator.
    void SetLives(int _lives) override;
    /// Adds to the total and shows it ("#,##0").
    void AddToTotalPoints(int amount);
    /// Sends the camera and the preview camera back after a shot.
    void ResetPositionCameras();
    /// The big drone flies in; the display parts hide 1 s later.
    void StartMovementDroneBig();
    void DeactivatedPanel();
    void StartMovementDrone();
    void StopMovementDrone();
    void EndMovementDrone();
    void RestartMovementDroneBig();
    void RestartPositionCamera();
    void ChangeWindValue();
    /// Holds (or releases) the clock, unless the trial shot is pending.
    void PauseTimer(bool value);
    /// The next-shot button.
    void BtnProssimoTiro();
    /// The end of a shot's summary: the play ends (GameOver) once the last shot is used.
    void GameOverAfterShot();
    /// The shot clock's extra points, never below 0.
    int ExtraPointsNow() const;
    /// Times the next-shot button has been pressed in this play.
    int NextShotPresses() const { return nextShotPresses_; }
    /// The preview camera's start position.
    Vector3 InitialPositionCameraMirror() const { return initialPositionCameraMirror; }

protected:
    /// No start sequence: the stage flow starts with the intro.
    FrameTask StartSequence() override;
    /// The end of the play on the last summary (PnlPunteggioFinale02Script): 2 s, the total
    /// into the session store, 0.5 s, the hub.
    FrameTask GameOverSequence() override;
    /// The total as "#,##0".
    void ShowPoints() override;

private:
    FrameTask ProssimoTiro();
    FrameTask PrimoTiro();
    Vector3 initialPositionCameraMirror{0};
    bool prossimoTiroRunning_ = false;
    int nextShotPresses_ = 0;
};
