#pragma once
// The runner: three lanes, changed by a swipe to the left or right; an enemy met slows the world
// down for 3.3 s; the end of the play blends the world to a stop. It reads input only in state
// play and not while the turbo button is held.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "games/g01/Rules01.h"

class Animator;
class BoxCollider;
class GameManager01Script;
class GetPoint01Script;
class LookAtTarget01Script;
class Material;
class Turbo01Script;

class PlayerController01Script : public Component {
public:
    /// Used only by SubtractLife, which nothing calls.
    int lives = 3;
    /// Scene configuration: every physics step the runner's rotation blends toward it.
    Quaternion targetRotation{1, 0, 0, 0};
    /// Written by the drag handle; nothing reads it.
    bool isMovement = true;
    /// Not used.
    std::shared_ptr<Material> redMaterial;
    GameManager01Script* gameManager01 = nullptr;
    LookAtTarget01Script* lookAtTarget = nullptr;
    GetPoint01Script* getPoint = nullptr;
    Turbo01Script* turbo01 = nullptr;
    /// A slow-down is running.
    bool isCollision = false;
    /// Units per second of a lane change, times the curve's value at 1.
    float laneChangeSpeed = lane01::kLaneChangeSpeed;
    /// Lane spacing: the lanes lie at −xDistance, 0 and xDistance.
    float xDistance = lane01::kLaneSpacing;
    Animator* animatorController = nullptr;
    LookAtTarget01Script* lookAtTarget01 = nullptr;

    /// The registered runner of the running scene (a second one destroys its own object).
    static inline WeakRef<PlayerController01Script> instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(const Contact& contact) override;

    /// Moves the lane target by `direction` (units); nothing when it would leave the lanes.
    void ChangeLane(float direction);
    void MoveToLeft();
    void MoveToRight();
    /// The reaction to an enemy: the sword stops, the runner staggers, the world slows down.
    void Collision();
    /// The end of the play: the world's speed blends from 15 to 0 over 2 s. It wins over a
    /// slow-down still running.
    void VelocityLerpGameOverCoroutine();
    /// Not called by the game: the collider off for 1.5 s, one life less, the end at none left.
    void SubtractLife();

    /// The lane the runner is in or moving to (x).
    float CurrentLane() const { return currentLane; }

private:
    FrameTask CollisionSlowDown();
    FrameTask SpeedBlendTask(float a, float b, float d);
    FrameTask SubtractLifeTask();
    void SwipeInput();

    float speedRotation = 7;
    Vector3 initialPosition{0};
    float targetLane = 0, currentLane = 0;
    Vector3 targetPosition{0};
    BoxCollider* col = nullptr;
    bool isSwiping = false;
    Vector2 startingTouch{0};
    std::shared_ptr<Material> originalMatPlayer, originalMatRobotScudoSpadone;
    TaskHandle slowDown_;
};
