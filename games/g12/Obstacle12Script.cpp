/*
 * Runs the life of a pooled fruit or stone, which is deactivated and reused rather than destroyed.
 * Enabling it starts the grow-in and schedules the sink-back; a tap cancels that schedule and
 * plays the grab motion instead. Both endings deactivate the object, and OnDisable resets it for
 * its next use. Scale changes go through Move, which keeps a single motion running.
 */
#include "games/g12/Obstacle12Script.h"

#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/PoolerManager12Script.h"
#include "games/g12/TxtPunteggioOttenuto12Script.h"

namespace {
constexpr const char* kDisableObject = "DisableObject";
}  // namespace

void Obstacle12Script::Awake() {
    capsuleCollider = GetComponent<Collider2D>();
    GIOSTRA_ASSERT(capsuleCollider, "Obstacle12Script: the object has no 2D collider");
}

void Obstacle12Script::OnEnable() {
    ActivateCollider();
    Move(Scale(0, 1, timerEnable));
    CallLater(kDisableObject, timerForDisableObject, [this] { DisableObject(); });
}

// The collider is switched back on because a grab turned it off, and the motion handle is dropped
// so that the next Move does not try to stop an old task.
void Obstacle12Script::OnDisable() {
    ActivateCollider();
    CancelAllCalls();
    motion_ = {};
}

void Obstacle12Script::HitObstacle() {
    // Without this the pending sink-back could fire during the 0.2 s grab and replace its motion.
    CancelAllCalls();
    DeactivateCollider();
    Move(Grabbed());
    GIOSTRA_ASSERT(gameManager12, "Obstacle12Script: gameManager12 is not set");
    gameManager12->SetPoints(points);
    PoolerManager12Script* pooler = gameManager12->poolerManager12;
    GIOSTRA_ASSERT(pooler, "GameManager12Script: poolerManager12 is not set");
    GameObject* text = pooler->GetOggetto(pooler->prefabTxtPunteggioOttenuto, pooler->listTxtPunteggioOttenuto);
    text->transform().SetPosition(transform().position());
    // The text is switched off and on around the assignments so that its enabling happens with the
    // new values in place.
    text->SetActive(false);
    auto* floating = text->GetComponent<TxtPunteggioOttenuto12Script>();
    floating->points = points;
    floating->isTarget = isTarget;
    floating->gameManager12 = gameManager12;
    text->SetActive(true);
    // Comes after the points are added, since the last fruit ends the play in this call.
    gameManager12->ItemsTaken(isTarget);
}

// The collider stays on, so the object can still be grabbed during the 0.3 s it takes to sink.
void Obstacle12Script::DisableObject() {
    Move(SinkBack());
}

FrameTask Obstacle12Script::Scale(float from, float to, float duration) {
    // The progress takes a rate, not a length: 0.5 s gives 2 per second.
    for (TweenProgress p(1 / duration); p.Step(Time::deltaTime);) {
        const float s = from + (to - from) * p.t();
        transform().localScale = Vector3(s, s, 0);
        co_await NextFrame();
    }
}

FrameTask Obstacle12Script::Position(Vector3 from, Vector3 to, float duration) {
    for (TweenProgress p(1 / duration); p.Step(Time::deltaTime);) {
        transform().SetPosition(from + (to - from) * p.t());
        co_await NextFrame();
    }
}

void Obstacle12Script::ActivateCollider() {
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
}

void Obstacle12Script::DeactivateCollider() {
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
}

FrameTask Obstacle12Script::Grabbed() {
    co_await Scale(1, 1.2f, timerHit);
    co_await Scale(1.2f, 0, timerHit);
    gameObject()->SetActive(false);
}

FrameTask Obstacle12Script::SinkBack() {
    co_await Scale(1, 0, timerDisable);
    gameObject()->SetActive(false);
}

void Obstacle12Script::Move(FrameTask motion) {
    if (motion_) StopTask(motion_);
    motion_ = StartTask(std::move(motion));
}
