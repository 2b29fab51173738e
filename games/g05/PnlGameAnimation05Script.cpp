/*
 * Plays the display's intro as one coroutine: each awaited move must finish before the next
 * begins, and the settle watcher is released last. Start hides the pieces first, and each stays
 * hidden until its own move activates it.
 */
#include "games/g05/PnlGameAnimation05Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/Motion05.h"

FrameTask PnlGameAnimation05Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    return motion05::Position(go, start, end, timeDuration);
}

FrameTask PnlGameAnimation05Script::Rotate(GameObject* go, Quaternion start, Quaternion end,
                                           float timeDuration) {
    return motion05::Rotate(go, start, end, timeDuration);
}

void PnlGameAnimation05Script::Start() {
    GIOSTRA_ASSERT(backgroundHeader && pointerRotationLeft && pointerRotationRight && timer && gameManager05,
                   "the intro animation is not wired");
    for (GameObject* o : {backgroundHeader, pointerRotationLeft, pointerRotationRight, timer})
        o->SetActive(false);
    StartTask(Intro());
}

FrameTask PnlGameAnimation05Script::Intro() {
    // The place set in the scene is where the move ends, so it is read before the tween overwrites
    // it; a header resting at y = 850 starts at 1400.
    endPosition = backgroundHeader->transform().localPosition;
    startPosition = endPosition + kHeaderDrop;
    co_await Position(backgroundHeader, startPosition, endPosition, timeBackground);

    // Started without co_await, so the right pointer swings alongside the left one; awaiting it
    // would play them in turn.
    StartTask(Rotate(pointerRotationRight, math::Euler(0, 0, -kPointerSwing), Quaternion(1, 0, 0, 0),
                     timeRotation));
    startRotation = math::Euler(0, 0, kPointerSwing);
    endRotation = Quaternion(1, 0, 0, 0);
    co_await Rotate(pointerRotationLeft, startRotation, endRotation, timeRotation);

    endPosition = timer->transform().localPosition;
    startPosition = endPosition - kTimerSlide;
    co_await Position(timer, startPosition, endPosition, timeTimer);

    // Set only after the timer has stopped moving, so the intro's full length delays the watcher.
    gameManager05->checkChildMovement05->isStartGame = true;
}
