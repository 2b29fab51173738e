/*
 * Moves the camera with a shot arrow, hides the play panels while it is away from its start, and
 * runs the timed button sequences between shots. Update watches the camera's z and brings the
 * panels back once on its return; LateUpdate does the following. The sequences are tasks that
 * wait, switch panels and then release the clock or the game through the game manager.
 */
#include "games/g02/CameraController02Script.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Timer02Script.h"

namespace {
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
// The close animation of a button that folds away after a press.
void FoldButton(Selectable* button) {
    if (auto* animator = button->GetComponent<Animator>()) animator->SetBool("BtnClose", true);
}
}  // namespace

void CameraController02Script::Start() {
    GIOSTRA_ASSERT(positionArrow && canvasManager02 && gameManager02, "the camera controller is wired");
    initialPosition = transform().position();
    zInitial = initialPosition.z;
    // Keeps the panels hidden although the camera stands at its start, until BtnTiroDiProvaTask
    // clears it.
    isDesplacement = true;
    offset = transform().position() - positionArrow->position();
    ActivateDeactivateGOCanvas(false);
}

void CameraController02Script::Update() {
    // The exact comparison works because RestartPositionCamera writes back the very position
    // zInitial was taken from.
    if (transform().position().z != zInitial || isDesplacement) {
        isHasActivatedCanvas = false;
        isCameraMovement = true;
    } else if (!isHasActivatedCanvas) {
        isCameraMovement = false;
        ActivateDeactivateGOCanvas(true);
        isHasActivatedCanvas = true;
    }
}

void CameraController02Script::LateUpdate() {
    if (target) {
        transform().SetPosition(target->position() + offset);
        distanceArrowTravelled = target->position().z * archery::kMetresPerUnit;
        if (canvasManager02->txtDistanceArrowTravelled)
            canvasManager02->txtDistanceArrowTravelled->SetText(archery::TravelledText(target->position().z));
    }
    // Applied with or without a target, so an arrow falling low can't pull the camera under the
    // limit.
    Vector3 p = transform().position();
    if (p.y < archery::kCameraMinY) {
        p.y = archery::kCameraMinY;
        transform().SetPosition(p);
    }
}

void CameraController02Script::ActivateDeactivateGOCanvas(bool state) {
    Show(canvasManager02->header, state);
    Show(canvasManager02->footer, state);
    Show(canvasManager02->imgBackgroundCamLineRenderer, state);
    Show(canvasManager02->pnlExitGame, state);
    Show(canvasManager02->containerLineRenderer, state);
}

void CameraController02Script::ResetPosition() {
    if (target) zPosTarget = target->position().z;
    StartTask(AfterShot());
}

// The panel appears after 2 s and the button after 3.5 s; isGameOver is read after both waits, so
// a game that ends meanwhile gets no button.
FrameTask CameraController02Script::AfterShot() {
    co_await WaitSeconds(2);
    canvasManager02->pnlProssimoTiro->SetActive(true);
    co_await WaitSeconds(1.5f);
    if (!gameManager02->isGameOver) canvasManager02->btnProssimoTiro->gameObject()->SetActive(true);
}

void CameraController02Script::RestartPositionCamera() {
    // Must be cleared, or the next LateUpdate would pull the camera back to the old arrow.
    target = nullptr;
    if (!gameManager02->isTestArrowLaunch) gameManager02->timer02->isPause = false;
    transform().SetPosition(initialPosition);
}

void CameraController02Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    StartTask(Move(&go->transform(), start, end, timeDuration));
}

FrameTask CameraController02Script::Move(Transform* t, Vector3 start, Vector3 end, float duration) {
    // Tween takes a rate, so 2 s becomes 0.5; duration must not be 0. The moved object has to
    // outlive the task.
    co_await Tween(start, end, 1.0f / duration, [t](Vector3 v) { t->localPosition = v; });
}

void CameraController02Script::StartTiroDiProva() {
    StartTask(StartTiroDiProvaTask());
}

FrameTask CameraController02Script::StartTiroDiProvaTask() {
    co_await WaitSeconds(pauseTime);
    canvasManager02->imgTiroProva->SetActive(true);
    co_await WaitSeconds(0.4f);
    canvasManager02->btnTiroProva->gameObject()->SetActive(true);
}

void CameraController02Script::BtnTiroDiProva() {
    StartTask(BtnTiroDiProvaTask());
}

FrameTask CameraController02Script::BtnTiroDiProvaTask() {
    FoldButton(canvasManager02->btnTiroProva);
    // Leaves the fold animation time to play before its button is hidden.
    co_await WaitSeconds(0.7f);
    canvasManager02->imgTiroProva->SetActive(false);
    canvasManager02->btnTiroProva->gameObject()->SetActive(false);
    if (!gameManager02->isTestArrowLaunch) gameManager02->timer02->isPause = false;
    // With the camera at its start, this lets the next Update show the panels.
    isDesplacement = false;
    gameManager02->isStartGame = true;
}

void CameraController02Script::BtnPrimoTiro() {
    StartTask(BtnPrimoTiroTask());
}

FrameTask CameraController02Script::BtnPrimoTiroTask() {
    FoldButton(canvasManager02->btnPrimoTiro);
    co_await WaitSeconds(0.7f);
    canvasManager02->imgPrimoTiro->SetActive(false);
    canvasManager02->btnPrimoTiro->gameObject()->SetActive(false);
    if (!gameManager02->isTestArrowLaunch) gameManager02->timer02->isPause = false;
    // The clock is released half a second before isStartGame is set.
    co_await WaitSeconds(0.5f);
    gameManager02->isStartGame = true;
}
