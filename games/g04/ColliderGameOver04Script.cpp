/*
 * Handles a ball touching a hole: the manager decides whether the ball counts, and only then does
 * the delayed replacement start.
 */
#include "games/g04/ColliderGameOver04Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/Game04.h"

void ColliderGameOver04Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Ball" || !contact.other) return;
    auto* ball = contact.other->GetComponent<Ball04Script>();
    GIOSTRA_ASSERT(gameManager04, "the hole knows its manager");
    if (!ball || !gameManager04->BallInHole(*ball)) return;
    StartTask(NewBallLater());
}

FrameTask ColliderGameOver04Script::NewBallLater() {
    AudioManager04Script* audio = gameManager04->audioManager04;
    audio->PlayAudio(audio->audioG1_03PallinaInBuca);
    co_await WaitSeconds(GameManager04Script::kBallWait);
    // If the fallen ball had already reached the goal, the keeper refuses and no new ball is made.
    gameManager04->InstantiateBall();
}
