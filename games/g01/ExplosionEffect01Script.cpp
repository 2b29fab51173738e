/*
 * Steps through explosion sprites while its object is active, then switches the object off by a
 * delayed call that each new activation restarts.
 */
#include "games/g01/ExplosionEffect01Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"

void ExplosionEffect01Script::Awake() {
    spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
    if (spriteRenderer && !explosionSprites.empty()) spriteRenderer->sprite = explosionSprites.front();
}

void ExplosionEffect01Script::OnEnable() {
    isAnimating = true;
    // Drops a call left from an earlier activation, which would hide this one too early.
    CancelCall("DisableGO");
    CallLater("DisableGO", 2, [this] { DisableGO(); });
}

void ExplosionEffect01Script::Update() {
    if (!isAnimating) return;
    timer += Time::deltaTime;
    if (timer < frameRate) return;
    // Keeps the remainder: 0.07 s elapsed shows one sprite and carries 0.02 s over.
    timer -= frameRate;
    if (currentFrame < static_cast<int>(explosionSprites.size())) {
        if (spriteRenderer) spriteRenderer->sprite = explosionSprites[currentFrame];
        ++currentFrame;
    }
    if (currentFrame >= static_cast<int>(explosionSprites.size())) isAnimating = false;
}

void ExplosionEffect01Script::DisableGO() {
    currentFrame = 0;
    gameObject()->SetActive(false);
}
