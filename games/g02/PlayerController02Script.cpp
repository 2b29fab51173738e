/*
 * Turns a drag into a pose, a preview and finally an arrow, frame by frame. HandlePointer writes
 * the draw and the elevation, then Update poses the archer from them and derives `force`, which
 * the preview reads. A release ends in Shoot or in ResetPositionPlayer, and both put draw and
 * elevation back to 0. Start must run first, because every pose is blended from the rotations and
 * the bow position it stores.
 */
#include "games/g02/PlayerController02Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/LineRenderer.h"
#include "gameframe/PnlExitGameScript.h"
#include "games/g02/Arrow02Script.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/DroneMoves02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/ProjectionLineArrow02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Wind02Script.h"

void PlayerController02Script::Start() {
    GIOSTRA_ASSERT(spine && spine1 && spine2 && bow && posArrow && cam && transformArrow && wind02 &&
                       projectionLineArrow && canvasManager02 && gameManager02 && arrowPrefab,
                   "the archer is wired");
    animator = GetComponent<Animator>();
    initialRotationSpine = spine->localRotation;
    initialRotationSpine1 = spine1->localRotation;
    initialRotationSpine2 = spine2->localRotation;
    initialPositionBow = bow->localPosition;
    canvasManager02->imgCaricaFG->SetFillAmount(valueAnimCarica);
    rotazioneIniziale = transformArrow->localRotation;
    ForceWind();
}

void PlayerController02Script::Update() {
    // A press made while the camera moves or before the game starts is not handled, so it begins
    // no drag.
    if (!cam->isCameraMovement && gameManager02->isStartGame) {
        HandlePointer();
        if (animator) animator->SetFloat("Carica", valueAnimCarica);
        if (animatorBow) animatorBow->SetFloat("Carica", valueAnimCarica);
        PoseBody(valueAnimInclinazione);
        force = archery::LaunchForce(valueAnimCarica, forceMin, forceMax);
        if (Input::GetMouseButton(0)) RunPreview();
        if (canvasManager02->imgCaricaFG->fillAmount() != valueAnimCarica)
            canvasManager02->imgCaricaFG->SetFillAmount(valueAnimCarica);
    }
    // Built from the stored rotation rather than the current one, so the turn cannot add up from
    // frame to frame.
    const Quaternion full = math::AngleAxis(angoloMassimo, {0, 0, 1}) * rotazioneIniziale;
    transformArrow->localRotation = archery::Blend(rotazioneIniziale, full, math::Clamp01(valueAnimInclinazione));
}

void PlayerController02Script::RunPreview() {
    // Leaves out forceWind, which only Shoot adds, so in wind the real flight differs from the
    // preview.
    const Vector3 velocity = posArrow->forward() * force;
    projectionLineArrow->SimulateTrajectoryForLineRenderer(arrowPrefab, posArrow->position(), velocity,
                                                           valueAnimInclinazione);
    projectionLineArrow->SimulateTrajectoryForMirror(arrowPrefab, posArrow->position(), velocity);
}

void PlayerController02Script::HandlePointer() {
    AudioManager02Script* audio = gameManager02->audioManager02;
    if (Input::GetMouseButtonDown(0)) {
        isDragging = true;
        mouseStartPos = Input::mousePosition();
        projectionLineArrow->Line()->SetEnabled(true);
        isDownButton = true;
        audio->isSoundArrivoFreccia = false;
        cam->distanceArrowTravelled = 0;
    }
    if (isDragging) {
        // Measured from the press point each frame, so dragging back lowers the draw again. On a
        // screen 1200 pixels wide, 200 left and 100 up give a draw of 0.5 and an elevation of
        // 0.25, hence a force of 2 + 0.5 × 6 = 5.
        const archery::Aim aim = archery::AimFromDrag(mouseStartPos, Input::mousePosition(), Screen::width);
        valueAnimCarica = aim.carica;
        valueAnimInclinazione = aim.inclinazione;
    }
    if (isDragging && Input::GetMouseButtonUp(0)) {
        if (archery::IsTooWeak(valueAnimCarica))
            ResetPositionPlayer();
        else
            Shoot();
    }
}

void PlayerController02Script::Shoot() {
    AudioManager02Script* audio = gameManager02->audioManager02;
    isDragging = false;
    // The pose, the animators and the charge bar read these zeros later in the same Update and
    // return to rest.
    valueAnimCarica = 0;
    valueAnimInclinazione = 0;
    projectionLineArrow->Line()->SetEnabled(false);
    ForceWind();
    // `force` is still the last frame's: this frame's is computed after the pointer.
    GameObject* arrowObject = scene()->Instantiate(arrowPrefab);
    arrowObject->transform().SetPosition(posArrow->position());
    arrowObject->transform().SetRotation(posArrow->rotation());
    auto* arrow = arrowObject->GetComponent<Arrow02Script>();
    GIOSTRA_ASSERT(arrow, "the arrow template carries its arrow");
    arrow->playerController02 = this;
    arrow->gameManager02 = gameManager02;
    // Wind changes the strength along the aim, not the direction: force 5 with forceWind 0.6
    // launches at 5.6. Preview copies pass true here instead.
    arrow->Init(posArrow->forward() * (force + forceWind), false);
    lastArrow_ = arrowObject;
    cam->target = &arrowObject->transform();
    isDownButton = false;
    // The prediction is the one from the last preview that found a landing point; a preview
    // without one leaves it unchanged.
    audio->PlayAudioScoccareFreccia(projectionLineArrow->arrowDistancePrediction);
    audio->isSoundArrivoFreccia = false;
}

void PlayerController02Script::ResetPositionPlayer() {
    isDragging = false;
    valueAnimInclinazione = 0;
    valueAnimCarica = 0;
    PoseBody(0);
    canvasManager02->imgCaricaFG->SetFillAmount(0);
    // At elevation 0 this cuts the line to 0 points, while the landing is predicted again with the
    // last frame's force.
    RunPreview();
    projectionLineArrow->Line()->SetEnabled(false);
    AudioManager02Script* audio = gameManager02->audioManager02;
    // A tap on the exit panel's buttons is no weak shot.
    if (!gameManager02->pnlExitGame->isBtnStartGamePressed)
        audio->PlayAudioList(audio->audioG1_12LancioTroppoDebole);
    Log("lancio troppo debole, aggiungere o suono o pannello: " + archery::DefaultNumberText(valueAnimCarica));
}

// `t` scales both the target angle and the blend towards it, so the lean starts slowly: at 0.5 the
// spine goes part of the way to −20 degrees, at 1 all the way to −40.
void PlayerController02Script::PoseBody(float t) {
    t = math::Clamp01(t);
    spine->localRotation = archery::Blend(initialRotationSpine, math::AngleAxis(-40 * t, {0, 0, 1}), t);
    spine1->localRotation = archery::Blend(initialRotationSpine1, math::AngleAxis(-5 * t, {0, 0, 1}), t);
    spine2->localRotation = archery::Blend(initialRotationSpine2, math::AngleAxis(-5 * t, {0, 0, 1}), t);
    const Vector3 target(bow->localPosition.x, 0.067f * t - 1.456f, bow->localPosition.z);
    bow->localPosition = math::Lerp(initialPositionBow, target, t);
}

float PlayerController02Script::Interpolate(float _x, float, float) const {
    return forceMin + (forceMax - forceMin) * _x;
}

void PlayerController02Script::ForceWind() {
    forceWind = archery::WindForce(wind02->windValue, wind02->windForceReductionMultiplier);
}
