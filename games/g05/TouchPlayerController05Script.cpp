/*
 * Turns a press, drag and release into one impulse on the ball. Both input paths feed the same
 * steps: Begin stamps the time and picks a body, Moved refreshes the direction, and Ended computes
 * the force and asks the rules whether Shoot may run. The picked body, isShoot and direction carry
 * over between frames, so the steps depend on that order.
 */
#include "games/g05/TouchPlayerController05Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/Timer05Script.h"

void TouchPlayerController05Script::Start() {
    GIOSTRA_ASSERT(gameManager05 && target, "the flick control is not wired");
    isMobile = true;
}

void TouchPlayerController05Script::Update() {
    if (txtProvaTipoDispositivo) txtProvaTipoDispositivo->SetText(isMobile ? "Mobile" : "PC");
    if (isMobile)
        InputMobile();
    else
        InputPC();
}

void TouchPlayerController05Script::InputMobile() {
    if (Input::touchCount() == 0) return;
    switch (Input::GetTouch(0).phase) {
        case TouchPhase::Began:
            Begin();
            break;
        case TouchPhase::Moved:
            Moved();
            break;
        case TouchPhase::Ended:
            Ended();
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Cancelled:
            break;
    }
}

void TouchPlayerController05Script::InputPC() {
    if (Input::GetMouseButtonDown(0)) Begin();
    if (Input::GetMouseButton(0)) Moved();
    if (Input::GetMouseButtonUp(0)) Ended();
}

void TouchPlayerController05Script::Begin() {
    timoToStart = Time::time;
    StartShoot();
}

void TouchPlayerController05Script::StartShoot() {
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the flick control needs a main camera");
    ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (Physics::Raycast(ray, hit) && hit.gameObject() && hit.gameObject()->name == "Sphere") {
        rg = hit.rigidbody;
        // A sphere without a body is not picked, since there would be nothing to push.
        isShoot = rg.Get() != nullptr;
    }
}

void TouchPlayerController05Script::Moved() {
    direction = target->position() - ball;
}

void TouchPlayerController05Script::Ended() {
    endTime = Time::time;
    // Subtracted in double and only then narrowed, so a large running time does not blur a press
    // of a few tenths of a second.
    const float d = static_cast<float>(endTime - timoToStart);
    const knockdown05::FlickBounds bounds{minDelay, maxDelay, minForce, maxForce};
    lunchForce = knockdown05::FlickForce(d, bounds);
    if (knockdown05::FlickThrows(d, isShoot, gameManager05->isStopRotate, gameManager05->isPnlActive,
                                 bounds)) {
        Shoot();
        // Cleared after the throw, because the test above reads this flag to decide whether a
        // flick may throw.
        gameManager05->isStopRotate = false;
    }
    // Every touch ends unpicked: a long press must not leave the ball to a later tap anywhere.
    isShoot = false;
}

void TouchPlayerController05Script::Shoot() {
    // The body is held weakly and may be gone by the release; the push is then skipped, yet the
    // settle delay, clock and sound still run.
    if (Rigidbody* body = rg.Get()) {
        const float length = glm::length(direction);
        // Dividing by the length leaves the strength to lunchForce: a direction of length 5 pushes
        // no harder than one of length 1, and a zero length gives no push.
        if (length > 0) body->AddForce(direction / length * lunchForce, ForceMode::Impulse);
    }
    // On this control, not on the ball: a ball gone below y = −4 must not cancel the next one.
    GameManager05Script* manager = gameManager05;
    CallLater("SettleDelay", kSettleDelay, [manager] { manager->isCylinderMovement = false; });
    gameManager05->canvasManager05->txtLunchForce->SetText(std::to_string(std::lround(lunchForce)));
    gameManager05->timer05->isPause = false;
    gameManager05->checkChildMovement05->ActivateCheck();
    AudioManager05Script& audio = *gameManager05->audioManager05;
    audio.PlayAudio(audio.audioG1_01LancioPallina);
}
