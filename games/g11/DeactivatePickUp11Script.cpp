/*
 * Recolours a pick-up's background on each frame until flashDuration has passed, then leaves it in
 * originalColor; hiding the pick-up just deactivates its object.
 */
#include "games/g11/DeactivatePickUp11Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g11/Score11.h"

void DeactivatePickUp11Script::OnEnable() {
    // Flash uses the sprite unchecked, so no task may start without one.
    if (spriteBackgroundChangeColor) StartTask(Flash());
}

FrameTask DeactivatePickUp11Script::Flash() {
    for (float elapsed = 0; elapsed < flashDuration; elapsed += Time::deltaTime) {
        spriteBackgroundChangeColor->color =
            FlashShowsOriginal(elapsed, flashFrequency) ? originalColor : flashingColor;
        co_await NextFrame();
    }
    spriteBackgroundChangeColor->color = originalColor;
}

void DeactivatePickUp11Script::Deactivate() { gameObject()->SetActive(false); }
