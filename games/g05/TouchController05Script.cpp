/*
 * Turns mouse presses into pushes on physics bodies, in one of two modes chosen by isPng. In
 * slingshot mode Aim runs while the button is held and records the aim point and ball centre,
 * which PlaceArrow and Fire read through Direction. The release ends the aim and starts the task
 * that counts the throw.
 */
#include "games/g05/TouchController05Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/TouchPlayerController05Script.h"

namespace {
Ray PointerRay() {
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the slingshot needs a main camera");
    return camera->ScreenPointToRay(Input::mousePosition());
}
}  // namespace

void TouchController05Script::Update() {
    if (!isPng) {
        if (!Input::GetMouseButtonDown(0)) return;
        const Ray ray = PointerRay();
        RaycastHit hit;
        if (Physics::Raycast(ray, hit) && hit.rigidbody)
            hit.rigidbody->AddForceAtPosition(ray.direction * static_cast<float>(forceImpulse), hit.point,
                                              ForceMode::VelocityChange);
        return;
    }
    if (Input::GetMouseButton(0)) Aim();
    // Once a press has met the ball this stays set until the release, so the pointer may leave the
    // ball during the drag.
    if (!isPlayer) return;
    if (Input::GetMouseButtonUp(0) && isAiming)
        Fire();
    else if (isAiming)
        PlaceArrow();
}

Vector3 TouchController05Script::Direction() const {
    const Vector3 d = aimStartPoint - ballCenter;
    const float length = glm::length(d);
    // An aim point exactly at the ball's centre has no direction; the zero vector avoids dividing
    // by zero.
    return length > 0 ? d / length : Vector3(0);
}

void TouchController05Script::Aim() {
    isAiming = true;
    RaycastHit hit;
    const bool hitSomething = Physics::Raycast(PointerRay(), hit);
    aimStartPoint = hitSomething ? hit.point : Vector3(0);
    if (!hitSomething || !hit.gameObject() || hit.gameObject()->name != "Sphere") return;
    ballCenter = hit.rigidbody ? hit.rigidbody->position() : hit.gameObject()->transform().position();
    isPlayer = true;
    // Aim repeats while the pointer stays on the ball, so the previous arrow must go first or a
    // new one would pile up each frame.
    if (GameObject* old = arrowInstance.Get()) GameObject::Destroy(old);
    GIOSTRA_ASSERT(arrowPrefab, "the slingshot has no arrow template");
    arrowInstance = scene()->Instantiate(arrowPrefab);
    PlaceArrow();
}

void TouchController05Script::PlaceArrow() {
    GameObject* arrow = arrowInstance.Get();
    if (!arrow) return;
    // With the ball at x 0 and the aim point at x 3, Direction is +x and the arrow stands at x −2.
    arrow->transform().SetPosition(ballCenter - Direction() * ofssetDirection);
    arrow->transform().LookAt(ballCenter);
}

void TouchController05Script::Fire() {
    isAiming = false;
    if (GameObject* arrow = arrowInstance.Get()) GameObject::Destroy(arrow);
    RaycastHit hit;
    if (Physics::Raycast(PointerRay(), hit) && hit.rigidbody)
        hit.rigidbody->AddForce(-Direction() * static_cast<float>(forceImpulse), ForceMode::VelocityChange);
    isPlayer = false;
    StartTask(CountThrow());
}

FrameTask TouchController05Script::CountThrow() {
    GIOSTRA_ASSERT(gameManager05, "the slingshot has no play manager");
    gameManager05->SetLives(gameManager05->lives - 1);
    co_await WaitSeconds(TouchPlayerController05Script::kSettleDelay);
    gameManager05->isCylinderMovement = false;
}
