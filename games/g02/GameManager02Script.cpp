/*
 * Keeps the archery play's shots, total and clock hold, and passes stage events on to the camera,
 * the drones and the wind. Setting the lives refreshes the display and raises the game-over flag
 * at the end. The next-shot button starts a task that closes the summary and resets the drone, the
 * camera and the clock, and the play ends through GameOverAfterShot once no lives are left.
 */
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/format/Format.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/DroneController02Script.h"
#include "games/g02/DroneControllerBig02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Timer02Script.h"
#include "games/g02/Wind02Script.h"

void GameManager02Script::Start() {
    GIOSTRA_ASSERT(timer02 && canvasManager02 && cameraController && droneControllerBig02 && wind02 &&
                       audioManager02 && cameraMirror && pnlExitGame,
                   "the archery play manager is wired");
    // The clock holds itself; the stage flow releases it shot by shot.
    state = GameState::play;
    // Going through SetLives rather than the field sets the shot text and the indicators too.
    SetLives(archery::kShots);
    initialPositionCameraMirror = cameraMirror->transform().position();
}

FrameTask GameManager02Script::StartSequence() {
    // The co_return makes this a coroutine that finishes at once.
    co_return;
}

// isHitTarget must already hold the result of the shot just used, because the sprite for its
// indicator is chosen from it.
void GameManager02Script::SetLives(int _lives) {
    lives = _lives;
    canvasManager02->txtLives->SetText(std::to_string(_lives));
    const archery::ShotIndicators s = archery::ShotIndicatorsFor(_lives, isHitTarget);
    const auto& images = canvasManager02->imgLives;
    const auto& sprites = canvasManager02->imgTypeLives;
    auto show = [&](int image, int sprite) {
        GIOSTRA_ASSERT(image < static_cast<int>(images.size()) && sprite < static_cast<int>(sprites.size()),
                       "three shot indicators and three sprites");
        images[image]->sprite = sprites[sprite];
    };
    // A negative index means there is no indicator to change; it must not reach show, whose
    // assertion tests only the upper bounds.
    if (s.comingImage >= 0) show(s.comingImage, 0);
    if (s.doneImage >= 0) show(s.doneImage, s.doneSprite);
    if (s.isGameOver) isGameOver = true;
}

void GameManager02Script::AddToTotalPoints(int amount) {
    totalPoints += amount;
    canvasManager02->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

void GameManager02Script::ResetPositionCameras() {
    cameraController->ResetPosition();
    cameraMirror->transform().SetPosition(initialPositionCameraMirror);
}

void GameManager02Script::StartMovementDroneBig() {
    droneControllerBig02->StartMovementDrone();
    CallLater("DeactivatedPanel", 1, [this] { DeactivatedPanel(); });
}

// ProssimoTiro shows these parts again at its end.
void GameManager02Script::DeactivatedPanel() {
    cameraController->ActivateDeactivateGOCanvas(false);
}

void GameManager02Script::StartMovementDrone() {
    // Start does not ask for the small drone, so each of the three calls that use it checks for
    // it.
    GIOSTRA_ASSERT(droneController02, "the small drone is wired where the scene binds it");
    droneController02->StartMovementDrone();
}

void GameManager02Script::StopMovementDrone() {
    GIOSTRA_ASSERT(droneController02, "the small drone is wired where the scene binds it");
    droneController02->StopMovementDrone();
}

void GameManager02Script::EndMovementDrone() {
    GIOSTRA_ASSERT(droneController02, "the small drone is wired where the scene binds it");
    droneController02->EndMovementDrone();
}

void GameManager02Script::RestartMovementDroneBig() {
    droneControllerBig02->RestartMovementDrone();
}

void GameManager02Script::RestartPositionCamera() {
    cameraController->RestartPositionCamera();
}

void GameManager02Script::ChangeWindValue() {
    wind02->ChangeWindValue();
}

void GameManager02Script::PauseTimer(bool value) {
    // While the trial shot is pending, a release is dropped as well as a hold.
    if (!isTestArrowLaunch) timer02->isPause = value;
}

void GameManager02Script::BtnProssimoTiro() {
    // The button goes non-interactable at once; a second press in the same frame (from code)
    // must not run the sequence twice and restart the clock under the next shot.
    if (prossimoTiroRunning_) return;
    prossimoTiroRunning_ = true;
    // Counted after the guard, so presses dropped while the sequence runs are left out.
    ++nextShotPresses_;
    StartTask(ProssimoTiro());
}

FrameTask GameManager02Script::ProssimoTiro() {
    Button* button = canvasManager02->btnProssimoTiro;
    if (auto* animator = button->GetComponent<Animator>()) animator->SetBool("BtnClose", true);
    button->SetInteractable(false);
    // The closing animation gets this time to play before the panel and the button are hidden.
    co_await WaitSeconds(0.7f);
    canvasManager02->pnlProssimoTiro->SetActive(false);
    button->gameObject()->SetActive(false);
    // Cleared for the next summary, whose button would otherwise find the close flag still set.
    if (auto* animator = button->GetComponent<Animator>()) animator->SetBool("BtnClose", false);
    RestartMovementDroneBig();
    RestartPositionCamera();
    timer02->RestartShotTime();
    if (canvasManager02->animMonete) canvasManager02->animMonete->SetActive(false);
    // With 4 shots at the start, 3 left means the trial shot has just been used; at 2 or 1 left
    // the next shot follows without an announcement.
    if (lives == archery::kScoredShots) {
        StartTask(PrimoTiro());
        timer02->RestartShotTime();
        // This has to follow RestartPositionCamera, which releases the clock; set earlier, the
        // hold would be lost and the first scored shot's time would run during its announcement.
        if (!isTestArrowLaunch) timer02->isPause = true;
    }
    cameraController->ActivateDeactivateGOCanvas(true);
    // Cleared last, so presses during the 0.7 s wait are ignored.
    prossimoTiroRunning_ = false;
}

FrameTask GameManager02Script::PrimoTiro() {
    co_await WaitSeconds(0.3f);
    canvasManager02->imgPrimoTiro->SetActive(true);
    // Aiming is taken away as the announcement appears, and this task does not give it back.
    isStartGame = false;
    co_await WaitSeconds(0.4f);
    canvasManager02->btnPrimoTiro->gameObject()->SetActive(true);
}

int GameManager02Script::ExtraPointsNow() const {
    // The cast drops the fraction before the floor applies: 57.9 counts as 57, and -3.2 as 0.
    return std::max(0, static_cast<int>(timer02->TimeToAddExtraPoints()));
}

void GameManager02Script::GameOverAfterShot() {
    // The shot just used must already have been taken off through SetLives, or the last summary
    // would not end the play.
    if (lives <= 0) GameOver();
}

FrameTask GameManager02Script::GameOverSequence() {
    // Start's wiring check leaves this panel out, so a missing one shows up only here, at the end
    // of a play.
    GIOSTRA_ASSERT(pnlPunteggioFinale02, "the end of the play is wired");
    pnlPunteggioFinale02->ActivePnlPunteggioFinale();
    co_return;
}

void GameManager02Script::ShowPoints() {
    canvasManager02->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}
