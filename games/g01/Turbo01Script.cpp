/*
 * Turns a held button into turbo speed and plays the button's opening pictures. The pointer
 * handlers record the press and switch picture and sound at once, while Update works out each
 * frame, from isPressed and the runner's isCollision, which speed the world gets. The flip-book
 * moves on only in frames without turbo.
 */
#include "games/g01/Turbo01Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/PlayerController01Script.h"
#include "games/g01/Rules01.h"

void Turbo01Script::Start() {
    GIOSTRA_ASSERT(gameManager01 && particleSystemEffectTurbo && touchPlayerController01 && playerController01 &&
                       txtTurbo && !imgsTurboStart.empty(),
                   "Turbo01Script: a reference is not wired");
    buttonImage = GetComponent<Image>();
    FlipBookStep();
    txtTurbo->color.a = 0;
}

void Turbo01Script::OnPointerDown(PointerEventData&) {
    isPressed = true;
    gameManager01->isTurboActivated = true;
    if (buttonImage) buttonImage->sprite = imgTurboActivated;
    gameManager01->audioManager01->audioG1_05Turbo->gameObject()->SetActive(true);
}

void Turbo01Script::OnPointerUp(PointerEventData&) {
    isPressed = false;
    gameManager01->isTurboActivated = true;
    touchPlayerController01->SetPosition(playerController01->position());
    gameManager01->audioManager01->audioG1_05Turbo->gameObject()->SetActive(false);
}

void Turbo01Script::Update() {
    if (gameManager01->isGameOver) return;
    auto* runner = playerController01->gameObject()->GetComponent<PlayerController01Script>();
    // A collision ends the turbo even under a held button; isPressed stays true, so the turbo
    // returns by itself once isCollision clears.
    if (!isPressed || (runner && runner->isCollision)) {
        // Runs once per end of turbo, and in the first idle frame because isOnlyOne starts true.
        // isFirstActivation then keeps the last picture from replacing the opening one.
        if (isOnlyOne) {
            if (!isFirstActivation && buttonImage) buttonImage->sprite = imgsTurboStart.back();
            isFirstActivation = false;
            isOnlyOne = false;
            isTurboActivated = false;
            gameManager01->speedSpawn = lane01::kNormalSpeed;
            particleSystemEffectTurbo->SetActive(false);
        }
        FlipBookStep();
    } else {
        isOnlyOne = true;
        isTurboActivated = true;
        gameManager01->speedSpawn = lane01::kTurboSpeed;
        particleSystemEffectTurbo->SetActive(true);
    }
}

void Turbo01Script::FlipBookStep() {
    if (!isAnimating) return;
    timer += Time::deltaTime;
    if (timer >= frameRate) {
        // Subtracting keeps the remainder: a timer of 0.07 leaves 0.02. One call shows at most one
        // picture.
        timer -= frameRate;
        if (buttonImage && currentFrame < static_cast<int>(imgsTurboStart.size()))
            buttonImage->sprite = imgsTurboStart[currentFrame];
        ++currentFrame;
    }
    const int count = static_cast<int>(imgsTurboStart.size());
    // The half is rounded down: with 9 pictures the label starts at frame 4.
    if (currentFrame >= count / 2 && isTxtTurbo) {
        StartTask(FadeInLabel());
        isTxtTurbo = false;
    }
    if (currentFrame >= count) {
        currentFrame = 0;
        isAnimating = false;
    }
}

FrameTask Turbo01Script::FadeInLabel() {
    constexpr float kSeconds = 0.5f;
    const float from = txtTurbo->color.a;
    for (float elapsed = 0; elapsed < kSeconds;) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        // The cap makes the last step land on exactly 1, even if elapsed overshoots to 0.52.
        txtTurbo->color.a = from + (1 - from) * std::min(1.0f, elapsed / kSeconds);
    }
}
