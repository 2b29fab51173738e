/*
 * Moves the pufferfish by physics steps and charges the ring for touching it. Each swim begins in
 * Swim, reached from Start the first time and from OnEnable afterwards, which sets the animation
 * and starts the glow. At kLeaveX the object goes inactive, and a delayed call asks the game
 * manager for the next launch. The isDamage flag and the named call "Damage" together space out
 * the charges.
 */
#include "games/g09/PescePalla09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/PoolerManager09Script.h"

void PescePalla09Script::Start() {
    GIOSTRA_ASSERT(rb && gameManager08, "PescePalla09Script: the fish is not wired");
    started_ = true;
    Swim();
}

void PescePalla09Script::OnEnable() {
    // Before the first frame Start begins the swim; on every later enable it begins here.
    if (started_) Swim();
}

void PescePalla09Script::Swim() {
    if (animator) {
        animator->SetBool("Idle", false);
        animator->SetBool("Run", true);
    }
    if (material) StartTask(ColourCycle());
}

void PescePalla09Script::OnDisable() {
    if (material) material->emissionColor = color2;
}

// Each pair of legs blends color1 to color2 and back; with a duration of 1, 0.25 s into a leg is a
// quarter of the way. lerpDuration must stay above 0, or the loop would spin without reaching its
// wait.
FrameTask PescePalla09Script::ColourCycle() {
    for (;;) {
        for (int leg = 0; leg < 2; ++leg) {
            const Color from = leg == 0 ? color1 : color2, to = leg == 0 ? color2 : color1;
            for (float elapsed = 0; elapsed < lerpDuration; elapsed += Time::deltaTime) {
                material->emissionColor = math::Lerp(from, to, elapsed / lerpDuration);
                co_await NextFrame();
            }
            material->emissionColor = to;
        }
    }
}

void PescePalla09Script::FixedUpdate() {
    Vector3 p = transform().position() + transform().forward() * speed * Time::fixedDeltaTime;
    // Pins the depth, so a forward axis slightly off +x cannot carry the fish out of the ring's
    // plane.
    p.z = startZ;
    rb->MovePosition(p);
    if (p.x >= kLeaveX) {
        gameObject()->SetActive(false);
        CallLater("PescePalla", 5.0f, [this] { PescePalla(); });
    }
}

void PescePalla09Script::PescePalla() {
    gameManager08->PescePalla();
}

void PescePalla09Script::OnCollisionEnter(const Contact& contact) {
    if (contact.otherTag != "Obstacle") return;
    if (!isDamage) DamagePlayer();
    CallLater("Damage", 1.0f, [this] { Damage(); });
}

void PescePalla09Script::DamagePlayer() {
    AudioManager09Script* audio = gameManager08->audioManager09;
    audio->PlayAudio(audio->audioG1_03PescePalla);
    gameManager08->AddToTotalPoints(gameManager08->pointEnemy);
    gameManager08->poolerManager09->InstantiatePrefabs(gameObject(), true, gameManager08->pointEnemy);
    // A clear left pending by an earlier, uncharged touch could otherwise end this new spell too
    // soon.
    CancelCall("Damage");
    isDamage = true;
}
