/*
 * Runs a slot's reaction to a ball. Both ways in, the trigger and TakeBall, meet in BallArrived,
 * where the ball's own tally admits it once and Arrival is started. Arrival and Blink then run
 * side by side, joined by the manager's isActivatBonusRender flag.
 */
#include "games/g06/Bonus06Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/PnlPunteggioIndividuale06Script.h"

void Bonus06Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Ball" || !contact.other) return;
    if (auto* ball = contact.other->GetComponent<Ball06Script>()) BallArrived(*ball);
}

void Bonus06Script::TakeBall(Ball06Script& ball) {
    // Into the slot's trigger, at rest: it stays in this slot while it blinks.
    if (ball.rb) {
        ball.rb->SetPosition(transform().position());
        ball.rb->SetVelocity(Vector3(0));
    } else {
        ball.transform().SetPosition(transform().position());
    }
    BallArrived(ball);
}

void Bonus06Script::BallArrived(Ball06Script& ball) {
    if (!ball.Land(valueBonus)) return;
    StartTask(Arrival(&ball));
}

FrameTask Bonus06Script::Arrival(WeakRef<Ball06Script> ball) {
    GIOSTRA_ASSERT(gameManager06 && gameManager06->audioManager06, "Bonus06Script needs its manager");
    GameManager06Script& manager = *gameManager06;
    manager.audioManager06->PlayAudio(manager.audioManager06->audioG1_02ArrivoPallina);
    // Set before Blink starts, since its loop tests the flag first and would otherwise end without
    // blinking.
    manager.isActivatBonusRender = true;
    StartTask(Blink());
    manager.actualBall = ball ? ball->gameObject() : nullptr;
    co_await WaitSeconds(2.0f);
    manager.InstantiateBall(valueBonus);
    // The ball is held weakly across the 2 s wait, so one destroyed in the meantime is skipped
    // here.
    if (Ball06Script* landed = ball.Get()) GameObject::Destroy(landed->gameObject());
    manager.actualBall = nullptr;
    manager.pnlPunteggioIndividuale06->ActivePnlPunteggioFinale();
}

FrameTask Bonus06Script::Blink() {
    auto show = [this](const std::shared_ptr<Material>& material) {
        if (meshLeft) meshLeft->SetSharedMaterial(material);
        if (meshRight) meshRight->SetSharedMaterial(material);
    };
    while (gameManager06->isActivatBonusRender) {
        show(originalMat);
        co_await WaitSeconds(0.1f);
        // Tested again after the wait, so the walls do not glow once more when the flag was
        // cleared meanwhile.
        if (!gameManager06->isActivatBonusRender) break;
        show(emissionMat);
        co_await WaitSeconds(0.1f);
    }
    show(originalMat);
}
