/*
 * Turns the obstacle a little each frame and swaps its mesh between the glowing material and the
 * one it had at start. Turning needs both the obstacle's own flag and the manager's
 * `isStartRotate`, so the manager can stop the whole board at once. Contacts and flashes change
 * the material through Show.
 */
#include "games/g06/Obstacle06Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "games/g06/GameManager06Script.h"

void Obstacle06Script::Start() {
    if (isrotateObstacle) StartTask(DirectionDraw());
    objectRenderer = GetComponent<MeshRenderer>();
    if (!objectRenderer) objectRenderer = GetComponentInChildren<MeshRenderer>();
    GIOSTRA_ASSERT(objectRenderer, "an obstacle has a mesh renderer");
    // Kept before a glow can replace it; it is what the obstacle returns to.
    originalMat = objectRenderer->sharedMaterial;
}

FrameTask Obstacle06Script::DirectionDraw() {
    // One draw gives both the delay and the direction: 0.3 waits 0.3 s and then turns the other
    // way, 0.7 waits 0.7 s and stays clockwise. Until the wait ends the obstacle turns clockwise,
    // the field's default.
    const float r = Random::Range(0.0f, 1.0f);
    co_await WaitSeconds(r);
    clockwise = r >= 0.5f;
}

void Obstacle06Script::Update() {
    GIOSTRA_ASSERT(gameManager06, "an obstacle knows its manager");
    if (!isrotateObstacle || !gameManager06->isStartRotate) return;
    // Scaled by frame time, so the speed does not depend on the frame rate: 60 × 1/60 s is 1° a
    // frame.
    const float step = rotationSpeed * Time::deltaTime * (clockwise ? 1.0f : -1.0f);
    transform().Rotate(Vector3(0, 0, step));
}

void Obstacle06Script::OnCollisionEnter(const Contact& contact) {
    if (contact.otherTag == "Ball") Show(emissionMat);
}

void Obstacle06Script::OnCollisionStay(const Contact& contact) {
    // Sets the glow again while the ball rests here, in case the end of a flash has just restored
    // the plain material.
    if (contact.otherTag == "Ball") Show(emissionMat);
}

void Obstacle06Script::OnCollisionExit(const Contact&) {
    Show(originalMat);
}

void Obstacle06Script::ToggleDirection() {
    clockwise = !clockwise;
    CollisonBall();
}

void Obstacle06Script::CollisonBall() {
    if (emissionMat) StartTask(Flash());
}

FrameTask Obstacle06Script::Flash() {
    Show(emissionMat);
    co_await WaitSeconds(0.2f);
    Show(originalMat);
}

void Obstacle06Script::Show(const std::shared_ptr<Material>& material) {
    if (objectRenderer && material) objectRenderer->SetSharedMaterial(material);
}
