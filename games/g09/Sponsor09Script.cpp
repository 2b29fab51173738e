/*
 * Pushes a bubble up on each physics step and, once it is caught, takes it apart: GetSponsor plays
 * the sound, asks the pools for the popup, splits off the product image and starts the FlyOut
 * task. The bubble's own object stays active through the flight because it runs that task and the
 * delayed call that destroys both objects.
 */
#include "games/g09/Sponsor09Script.h"

#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/PoolerManager09Script.h"

namespace {
/// Where the product image flies to: in front of the scene, in the middle of the view.
const Vector3 kFlyOutTarget{0, 0, -1};
}  // namespace

void Sponsor09Script::Start() {
    GIOSTRA_ASSERT(rb && imgSponsor && imgBubble && sphereCollider && gameManager08,
                   "Sponsor09Script: the bubble is not wired");
}

void Sponsor09Script::FixedUpdate() {
    rb->AddForce(Vector3(0, 1, 0) * floatForce);
}

void Sponsor09Script::AddLateralForce(float force) {
    rb->AddForce(Vector3(1, 0, 0) * force);
}

void Sponsor09Script::GetSponsor() {
    caught_ = true;
    AudioManager09Script* audio = gameManager08->audioManager09;
    audio->PlayAudio(audio->audioG1_04ProdottoBonus);
    gameManager08->poolerManager09->InstantiatePrefabs(gameObject(), false, gameManager08->pointSponsor);
    // Detached, the image no longer follows the bubble, which FixedUpdate keeps pushing up; it
    // also means DestroyGO has to destroy the image separately.
    imgSponsor->gameObject()->SetParent(nullptr);
    imgBubble->gameObject()->SetActive(false);
    // With its collider off, the bubble cannot be hit again during the fly-out.
    sphereCollider->SetEnabled(false);
    StartTask(FlyOut());
}

FrameTask Sponsor09Script::FlyOut() {
    GameObject* image = imgSponsor->gameObject();
    co_await TweenPosition(image, transform().position(), kFlyOutTarget, TweenRate(1, 0.5f));
    co_await WaitSeconds(0.5f);
    co_await TweenLocalScale(image, Vector3(0.21f), Vector3(0.4f), TweenRate(1, 0.3f));
    co_await TweenLocalScale(image, image->transform().localScale, Vector3(0), TweenRate(1, 0.3f));
    CallLater("DestroyGO", 0.2f, [this] { DestroyGO(); });
}

void Sponsor09Script::DestroyGO() {
    GameObject::Destroy(imgSponsor->gameObject());
    GameObject::Destroy(gameObject());
}
