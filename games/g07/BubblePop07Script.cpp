/*
 * Carries a bubble from its activation to its return to the pool. Each activation draws a new
 * speed, force and sway, while the kind of rise is drawn once in Start and kept. Physics moves the
 * bubble up, and Update overwrites its x with a sine around the x it was activated at. PopBubble
 * takes effect and popup from the spawner's pools, reports the points to the play manager and
 * deactivates the bubble: at once, or for a product through FlyOut and DestroyGO.
 */
#include "games/g07/BubblePop07Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "games/g07/AudioManager07Script.h"
#include "games/g07/BubbleRules07.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/SpawnerBubbles07Script.h"
#include "games/g07/TxtPunteggioOttenuto07Script.h"

void BubblePop07Script::Start() {
    rb = GetComponent<Rigidbody>();
    GIOSTRA_ASSERT(rb, "a bubble has no physics body");
    // The ring follows its state: a pooled bubble whose ring the help turned on before the bubble
    // first rose shows it too.
    if (oRingHelp) oRingHelp->SetActive(isActive);
    // Drawn once per bubble object, one time in two.
    isConstantSpeed = Random::Range(0, 2) == 1;
    // OnEnable sets no velocity while rb is still null, so the first rise gets its speed here.
    if (isConstantSpeed) rb->SetVelocity(Vector3(0, 1, 0) * velocityMagnitude);
    // The integer draw leaves out its upper end, so the factor is −1, 0 or 1: a drawn 20 becomes
    // −20, 0 or 20 degrees per second, and with 0 the content does not spin.
    rotationSpeed = Random::Range(rotationSpeedMin, rotationSpeedMax) * static_cast<float>(Random::Range(-1, 2));
    GIOSTRA_ASSERT(gameManager09, "a bubble rose without its play manager");
    spawnerBubbles09 = gameManager09->spawnerBubbles07;
    StartSway();
}

void BubblePop07Script::OnEnable() {
    velocityMagnitude = Random::Range(1.5f, 2.0f);
    floatForce = Random::Range(1.0f, 1.5f);
    if (rb) {
        // A pooled body may still carry the speed of its last rise; an accelerating bubble has to
        // start from rest.
        rb->SetVelocity(Vector3(0));
        if (isConstantSpeed) rb->SetVelocity(Vector3(0, 1, 0) * velocityMagnitude);
    }
    StartSway();
}

void BubblePop07Script::StartSway() {
    oscillationAmplitude = Random::Range(-0.2f, 0.2f);
    oscillationFrequency = Random::Range(1.0f, 4.0f);
    // The sway's centre is the x at this moment, so a pooled bubble must be placed before it is
    // activated; if moved later, Update would pull it back to the old x.
    startX = transform().position().x;
}

void BubblePop07Script::Update() {
    if (!isSponsor && rotationSpeed != 0 && objectRotation)
        objectRotation->transform().Rotate(Vector3(0, 0, rotationSpeed * Time::deltaTime));
    Vector3 p = transform().position();
    // A burst product bubble rises on, unseen, while its image flies out: it must not cut the
    // fly-out short at the top.
    if (p.y >= kTopY07 && !flyingOut_) {
        if (imgSponsor) imgSponsor->SetActive(false);
        gameObject()->SetActive(false);
        return;
    }
    // Computed afresh from startX, so the sway does not drift and a sideways push from physics
    // does not last. With startX 1 and amplitude 0.2, x stays within 0.8 … 1.2.
    p.x = startX + oscillationAmplitude * std::sin(static_cast<float>(Time::time) * oscillationFrequency);
    transform().SetPosition(p);
}

void BubblePop07Script::FixedUpdate() {
    if (!isConstantSpeed && rb) rb->AddForce(Vector3(0, floatForce, 0));
}

void BubblePop07Script::PopBubble(bool isGameOver) {
    GIOSTRA_ASSERT(gameManager09 && spawnerBubbles09, "a bubble burst without its play");
    SpawnerBubbles07Script& spawner = *spawnerBubbles09;
    const Vector3 at = transform().position();

    GameObject* burst =
        spawner.GetRandomPrefab(spawner.poolerListBubblesBursts, spawner.pooleBubblesBursts, spawner.ps_BubblesBurstsPrefab);
    burst->transform().SetPosition(at);
    burst->SetActive(true);

    if (!isGameOver) {
        GameObject* popupObject = spawner.GetRandomPrefab(spawner.poolerListTxtPunteggioOttenuto,
                                                          spawner.poolerTxtPunteggioOttenuto,
                                                          spawner.txtPunteggioOttenutoPrefab);
        auto* popup = popupObject->GetComponent<TxtPunteggioOttenuto07Script>();
        GIOSTRA_ASSERT(popup, "a popup template has no TxtPunteggioOttenuto07Script");
        popupObject->transform().SetPosition(at);
        popup->isWaste = isWaste;
        popup->points = points;
        popupObject->SetActive(true);
        // Points go before the count: at 29 of 30 the last positive bubble still scores, but once
        // it is counted BurstScores() is false and its points would be lost.
        gameManager09->AddToTotalPoints(points);
        gameManager09->CounterBubbleWaste(points);
    }

    AudioManager07Script* audio = gameManager09->audioManager07;
    if (points <= 0)
        audio->PlayAudioList(audio->audioG1_02BollaErrata);
    else if (isSponsor)
        audio->PlayAudio(audio->audioG1_04ProdottoBonus);
    else
        audio->PlayAudioList(audio->audioG1_01BollaCorretta);

    if (!isSponsor) {
        gameObject()->SetActive(false);
        return;
    }
    GIOSTRA_ASSERT(imgSponsor && imgBolla, "a product bubble has no images");
    imgBolla->SetActive(false);
    // Without a parent the image is not carried along by the bubble, which keeps rising, and its
    // local scale is its world scale.
    imgSponsor->SetParent(nullptr, true);
    if (auto* collider = GetComponent<SphereCollider>()) collider->SetEnabled(false);
    flyingOut_ = true;
    StartTask(FlyOut());
}

FrameTask BubblePop07Script::FlyOut() {
    Transform& image = imgSponsor->transform();
    const Vector3 from = image.position();
    const float fromScale = image.localScale.x;
    float elapsed = 0;
    while (elapsed < ProductFlyOut07::Shown()) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        // The last step may pass the end, say 1.61 s of 1.6 s; the clamped blend then leaves the
        // scale at 0 instead of turning it negative.
        const ProductFlyOut07::Pose pose = ProductFlyOut07::At(from, fromScale, elapsed);
        image.SetPosition(pose.position);
        image.localScale = Vector3(pose.scale);
    }
    CallLater("DestroyGO", ProductFlyOut07::kLinger, [this] { DestroyGO(); });
}

void BubblePop07Script::DestroyGO() {
    // Cleared so that the bubble, once reused, leaves at the top again.
    flyingOut_ = false;
    if (imgSponsor) imgSponsor->SetActive(false);
    gameObject()->SetActive(false);
}

void BubblePop07Script::ActiveHelpGame() {
    if (!oRingHelp) return;
    // This flips the state, so a second call hides the ring again.
    isActive = !isActive;
    oRingHelp->SetActive(isActive);
}
