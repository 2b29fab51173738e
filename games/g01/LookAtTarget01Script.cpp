/*
 * Moves the sword's tip and keeps the sword's stance in step with it. The trigger callbacks choose
 * the target, and the frame update moves the tip toward that target or, without one, toward a
 * mark. Two timed tasks bring the stance back to idle, while flags shared with the update keep
 * attacks from overlapping and the tip from walking on once it is home.
 */
#include "games/g01/LookAtTarget01Script.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/g01/Turbo01Script.h"

namespace {
// Catches a step that would otherwise swing back and forth across the mark: at 30 frames a second
// a step is about 0.163, so from 0.25 away the tip lands at 0.087 and snaps.
constexpr float kSnap = 0.1f;
constexpr float kMinZ = 1.6f, kMaxZ = 2.9f;
}  // namespace

void LookAtTarget01Script::Start() {
    GIOSTRA_ASSERT(animatorController && swordTipIdlePosition && swordTipAttackPosition && turbo01,
                   "LookAtTarget01Script: a reference is not wired");
    endPosition = swordTipIdlePosition->transform().position();
    startPosition = transform().position();
    // Both tasks run from the start: the reset sets the idle stance after 0.2 s, and the attack
    // task sets it again at 0.7 s.
    resetIdlePositionCoroutine = StartTask(ResetTask());
    attackCoroutine = StartTask(AttackTask());
}

void LookAtTarget01Script::SetStance(bool attack) {
    animatorController->SetBool("Attack", attack);
    animatorController->SetBool("Idle", !attack);
}

void LookAtTarget01Script::StepToward(Vector3 point) {
    const Vector3 position = transform().position();
    const Vector3 delta = point - position;
    // A zero vector has no direction, and normalizing it would put NaN into the position.
    if (glm::length(delta) == 0) return;
    transform().SetPosition(position + glm::normalize(delta) * velocityShot * Time::deltaTime *
                                           std::clamp(lerpSpeed, 0.0f, 1.0f));
}

bool LookAtTarget01Script::StepToMark(GameObject* mark) {
    StepToward(mark->transform().position());
    if (glm::length(transform().position() - mark->transform().position()) >= kSnap) return false;
    transform().SetPosition(mark->transform().position());
    return true;
}

void LookAtTarget01Script::Update() {
    // `target` is a plain pointer, so the weak reference must vouch for its object before anything
    // below uses it.
    if (target && (!targetObject_ || !targetObject_->activeInHierarchy())) target = nullptr;
    if (turbo01->isTurboActivated) {
        SetStance(true);
        isUnpressed = true;
        if (target) {
            StepToward(target->position());
            isHasReachedEndPos = false;
        } else if (!isHasReachedEndPos && StepToMark(swordTipAttackPosition)) {
            isHasReachedEndPos = true;
        }
        if (!isAttackPos && StepToMark(swordTipAttackPosition)) isAttackPos = true;
        // Left cleared so that, once the turbo is released, the tip walks back to its idle mark.
        isHasReachedEndPos = false;
    } else {
        // For the 0.2 s after a release a reset is started every frame, as the first one only
        // clears the flag when its wait is over.
        if (isUnpressed) resetIdlePositionCoroutine = StartTask(ResetTask());
        if (target) {
            if (!isStartAnimation) {
                // One attack per approach: isStartAnimation holds until a frame without a target,
                // and isCoroutine keeps a new item from starting a second task within the 0.7 s.
                if (!isCoroutine) attackCoroutine = StartTask(AttackTask());
                isStartAnimation = true;
            }
            StepToward(target->position());
            isHasReachedEndPos = false;
        } else {
            isStartAnimation = false;
            if (!isHasReachedEndPos && StepToMark(swordTipIdlePosition)) isHasReachedEndPos = true;
        }
        isAttackPos = false;
    }
    Vector3 p = transform().position();
    // Comes after every step, so an item far ahead or behind cannot pull the tip out of its depth
    // range.
    p.z = std::clamp(p.z, kMinZ, kMaxZ);
    transform().SetPosition(p);
}

FrameTask LookAtTarget01Script::AttackTask() {
    isCoroutine = true;
    SetStance(true);
    co_await WaitSeconds(0.7f);
    SetStance(false);
    isCoroutine = false;
}

FrameTask LookAtTarget01Script::ResetTask() {
    co_await WaitSeconds(0.2f);
    SetStance(false);
    isUnpressed = false;
}

void LookAtTarget01Script::StopTwoCoroutine() {
    animatorController->SetBool("Idle", false);
    animatorController->SetBool("Attack", false);
}

// Repeats while an item stays in reach, so if another item's exit clears the target, the one still
// inside is picked up again.
void LookAtTarget01Script::OnTriggerStay(const Contact& contact) {
    if (contact.otherTag != "Obstacle" || !contact.other) return;
    target = &contact.other->transform();
    targetObject_ = contact.other;
}

void LookAtTarget01Script::OnTriggerExit(const Contact& contact) {
    if (contact.otherTag == "Obstacle") target = nullptr;
}
