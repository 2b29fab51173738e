#pragma once
// The sword's tip: it homes on the item in its reach (its trigger), so that the scoring trigger
// at the tip touches it; at rest it goes back to its idle mark, and while the turbo is held it
// keeps the attack stance.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Animator;
class Turbo01Script;

class LookAtTarget01Script : public Component {
public:
    /// A tip step moves velocityShot × frame delta × lerpSpeed (clamped to 0 … 1) units.
    float velocityShot = 7;
    float lerpSpeed = 0.7f;
    /// The item within reach, or none.
    Transform* target = nullptr;
    /// The sword's animator, with the booleans "Attack" and "Idle".
    Animator* animatorController = nullptr;
    /// Marks of the tip's rest and attack positions.
    GameObject* swordTipIdlePosition = nullptr;
    GameObject* swordTipAttackPosition = nullptr;
    TaskHandle resetIdlePositionCoroutine, attackCoroutine;
    Turbo01Script* turbo01 = nullptr;

    void Start() override;
    void Update() override;
    void OnTriggerStay(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    /// "Idle" and "Attack" off; tasks already running go on.
    void StopTwoCoroutine();

private:
    FrameTask AttackTask();
    FrameTask ResetTask();
    /// One step of the tip toward `point`.
    void StepToward(Vector3 point);
    /// Steps toward a mark; within 0.1 of it snaps there and answers true.
    bool StepToMark(GameObject* mark);
    void SetStance(bool attack);

    /// The object behind `target`: an item handed back or gone is no target any more.
    WeakRef<GameObject> targetObject_;
    Vector3 startPosition{0}, endPosition{0};
    bool isStartAnimation = false, isCoroutine = false, isUnpressed = false, isHasReachedEndPos = false,
         isAttackPos = false;
};
