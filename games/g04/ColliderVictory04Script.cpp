/*
 * Ends the play when a ball reaches the goal. Awake finds the trigger, OnTriggerEnter claims the
 * win through the manager and pays, and EndPlayLater closes the play after the wait.
 */
#include "games/g04/ColliderVictory04Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/Game04.h"

void ColliderVictory04Script::Awake() {
    capsuleCollider = GetComponent<CapsuleCollider>();
    GIOSTRA_ASSERT(capsuleCollider && capsuleCollider->isTrigger, "the goal has its capsule trigger");
}

void ColliderVictory04Script::OnTriggerEnter(const Contact& contact) {
    // The collider's state is checked as well, so a contact arriving after the win is dropped.
    if (contact.otherTag != "Ball" || !contact.other || !capsuleCollider->IsEnabled()) return;
    auto* ball = contact.other->GetComponent<Ball04Script>();
    GIOSTRA_ASSERT(gameManager04, "the goal knows its manager");
    // BallAtGoal also records the win: from here on no new ball can be made, even if a hole takes
    // this one.
    if (!ball || !gameManager04->BallAtGoal(*ball)) return;
    capsuleCollider->SetEnabled(false);
    gameManager04->AddToTotalPoints(kGoalPoints04);
    AudioManager04Script* audio = gameManager04->audioManager04;
    audio->PlayAudio(audio->audioG1_04Vittoria);
    audio->audioG1_00Sottofondo->gameObject()->SetActive(false);
    StartTask(EndPlayLater(ball));
}

FrameTask ColliderVictory04Script::EndPlayLater(WeakRef<Ball04Script> ball) {
    co_await WaitSeconds(GameManager04Script::kBallWait);
    // A ball a hole took in the meantime is gone already: nothing to destroy.
    if (Ball04Script* still = ball.Get()) GameObject::Destroy(still->gameObject());
    gameManager04->GameOver();
}
