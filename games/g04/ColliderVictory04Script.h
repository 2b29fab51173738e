#pragma once
// The goal's trigger: the first ball in play that touches it disables its capsule collider (it
// fires once), scores the goal's points, plays the victory sound and silences the background
// track; this goal's own task waits 2 s, destroys that ball (if a hole has not taken it meanwhile)
// and ends the play.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Ball04Script;
class CapsuleCollider;
class GameManager04Script;

class ColliderVictory04Script : public Component {
public:
    GameManager04Script* gameManager04 = nullptr;
    /// The goal's trigger, found before the first frame.
    CapsuleCollider* capsuleCollider = nullptr;

    void Awake() override;
    void OnTriggerEnter(const Contact& contact) override;

private:
    FrameTask EndPlayLater(WeakRef<Ball04Script> ball);
};
