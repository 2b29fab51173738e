/*
 * Carries one play from its first frame to the frozen end. Each frame turns the world's speed into
 * distance, and the distance alone drives the progress bar, the placing of the finish line and the
 * request for the end. Other scripts change the pace only by writing speedSpawn, so a slow-down
 * also delays the finish. The end sequence then hands over in a fixed order to the runner, the
 * sound, the clock, the confetti and the final panel.
 */
#include "games/g01/GameManager01Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/platform/WindowedLoop.h"
#include "games/g01/Obstacle01Script.h"
#include "games/g01/PlayerController01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"

void GameManager01Script::Awake() {
    // The early return keeps a duplicate from replacing the registered manager or resetting the
    // lives.
    if (GameManager01Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    WindowedLoop::SetTargetFrameRate(FPS_MAX);
    SetLives(3);
    state = GameState::play;
}

FrameTask GameManager01Script::StartSequence() {
    // No countdown: the world scrolls, the spawner works and the clock runs from the first frame.
    SetLives(3);
    state = GameState::play;
    GIOSTRA_ASSERT(timerXX, "GameManager01Script: timer01 is not wired");
    if (timerXX) timerXX->isPause = false;
    co_return;
}

void GameManager01Script::Update() {
    // At 15 units a second, a frame of 1/30 s adds 0.5 units; the 800 units then take about 53.3
    // s, or 26.7 s at 30.
    distanceTravelled += speedSpawn * Time::deltaTime;
    if (canvasManagerXX && canvasManagerXX->imgDistanceTravelled)
        canvasManagerXX->imgDistanceTravelled->SetFillAmount(distanceTravelled / distanceToTarget);
    if (distanceTravelled >= distanceToTarget) GameOver();
    if (!isInstantiateFinishLinePrefab && distanceTravelled >= distanceToInstantiateFinishLinePrefab)
        GenerateFinishLine();
    time += Time::deltaTime;
}

void GameManager01Script::AddToTotalPoints(int amount) {
    // The label is rewritten only when the total accepted the amount: with 100 points, a penalty
    // of 250 leaves both at 100.
    if (lane01::AddToTotal(totalPoints, amount)) ShowPoints();
}

void GameManager01Script::ShowPoints() {
    GIOSTRA_ASSERT(canvasManagerXX && canvasManagerXX->txtPoints, "GameManager01Script: txtPoints is not wired");
    if (canvasManagerXX && canvasManagerXX->txtPoints)
        canvasManagerXX->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

void GameManager01Script::GenerateFinishLine() {
    // Raised before the template is checked, so a missing template is reported once and not again
    // on every later frame.
    isInstantiateFinishLinePrefab = true;
    GIOSTRA_ASSERT(finishLinePrefab, "GameManager01Script: finishLinePrefab is not set");
    if (!finishLinePrefab) return;
    GameObject* line = scene()->Instantiate(finishLinePrefab);
    line->transform().SetPosition(Vector3(0, 0, distanceInstantiate));
    // The identity rotation matters because the mover travels along the line's own −z axis:
    // turned, the line would drift off the track.
    line->transform().SetRotation(Quaternion(1, 0, 0, 0));
    // Without its manager the mover returns early, and the finish line would stand still.
    if (auto* mover = line->GetComponent<Obstacle01Script>()) mover->gameManager01 = this;
    finishLine_ = line;
}

FrameTask GameManager01Script::GameOverSequence() {
    // Every frame past the distance asks for the end; the frame runs this once per play.
    isGameOver = true;
    // All five are used below without a further check, so the scene must wire each of them.
    GIOSTRA_ASSERT(playerController01 && audioManagerXX && timerXX && canvasManagerXX && pnlPunteggioFinaleXX,
                   "GameManager01Script: a reference of the game-over sequence is not wired");
    playerController01->VelocityLerpGameOverCoroutine();
    audioManagerXX->PlayOneShot(audioManagerXX->audioG1_06Traguardo);
    timerXX->GameOver();
    co_await WaitSeconds(Frame01::rules.fadeOutWait);
    canvasManagerXX->pnlConfetti->SetActive(true);
    co_await WaitSeconds(Frame01::rules.victoryWait);
    pnlPunteggioFinaleXX->ActivePnlPunteggioFinale();
    co_await WaitSeconds(Frame01::kConfettiShownWait);
    canvasManagerXX->pnlConfetti->SetActive(false);
    co_await WaitSeconds(Frame01::kFreezeWait);
    // The hub has normally been loaded 0.8 s ago; the hub's display sets the time scale back.
    Time::timeScale = 0;
    state = GameState::pause;
}
