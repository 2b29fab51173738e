/*
 * Advances an Image through a sprite list by accumulated frame time, at most one sprite per
 * Update, carrying the overshoot into the next.
 */
#include "gameframe/ButtonSpriteAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ButtonSpriteAnimationScript::Start() {
    buttonImage = GetComponent<Image>();
}

void ButtonSpriteAnimationScript::Update() {
    const int count = static_cast<int>(buttonSprites.size());
    if (!buttonImage || count == 0 || frameRate <= 0) return;
    if (!isLoop && !isAnimating) return;
    timer += Time::deltaTime;
    if (timer < frameRate) return;
    timer -= frameRate;
    if (currentFrame >= count) currentFrame = 0;  // a list shortened by the scene
    buttonImage->sprite = buttonSprites[currentFrame];
    if (isLoop) {
        currentFrame = (currentFrame + 1) % count;
    } else if (++currentFrame >= count) {
        // currentFrame stays at the count here, so setting isAnimating again replays from image 0.
        isAnimating = false;
    }
}
