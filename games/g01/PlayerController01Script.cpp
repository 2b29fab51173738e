/*
 * Turns swipes into lane changes and enemy hits into a slow-down of the whole world. Input only
 * sets a goal lane; the frame update slides the runner there at a steady speed. A hit or the end
 * of the play starts a blend that writes the manager's speedSpawn, from which the movers and the
 * distance take their pace. Only one blend may write that speed at a time, so a running slow-down
 * is stopped before another blend starts.
 */
#include "games/g01/PlayerController01Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/LookAtTarget01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/Turbo01Script.h"

void PlayerController01Script::Awake() {
    if (PlayerController01Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PlayerController01Script::Start() {
    GIOSTRA_ASSERT(gameManager01 && lookAtTarget && turbo01 && animatorController,
                   "PlayerController01Script: a reference is not wired");
    auto renderers = gameObject()->GetComponentsInChildren<MeshRenderer>(true);
    if (!renderers.empty()) originalMatPlayer = renderers.front()->sharedMaterial;
    if (renderers.size() > 1) originalMatRobotScudoSpadone = renderers[1]->sharedMaterial;
    initialPosition = transform().position();
    // The runner's place in the scene decides the starting lane, so its x must be that of a lane.
    currentLane = targetLane = transform().localPosition.x;
    targetPosition = Vector3(currentLane, transform().position().y, 0);
    col = GetComponent<BoxCollider>();
}

void PlayerController01Script::Update() {
    // Holding the turbo also halts a lane change already under way; the slide goes on after the
    // release, as targetPosition is kept.
    if (gameManager01->state != GameState::play || turbo01->isPressed) return;
    SwipeInput();
    const Vector3 world = transform().position();
    const Vector3 goal(targetPosition.x, world.y, world.z);
    // The movement curve's value at 1 scales the lane speed: 1 for the ease-in-out curve.
    const float curveAtEnd = lane01::EaseInOut(1);
    transform().localPosition =
        lane01::MoveTowards(transform().localPosition, goal, laneChangeSpeed * Time::deltaTime * curveAtEnd);
}

void PlayerController01Script::SwipeInput() {
    if (Input::GetMouseButton(0)) {
        // Tested before the press below, so a new touch first records its starting point and is
        // measured from the next frame on.
        if (isSwiping) {
            const lane01::Swipe swipe =
                lane01::ClassifySwipe(startingTouch, Input::mousePosition(), static_cast<float>(Screen::width));
            if (swipe != lane01::Swipe::None) {
                if (swipe == lane01::Swipe::Left) ChangeLane(-xDistance);
                if (swipe == lane01::Swipe::Right) ChangeLane(xDistance);
                // One swipe changes at most one lane; a vertical one is spent as well.
                isSwiping = false;
            }
        }
        if (Input::GetMouseButtonDown(0)) {
            startingTouch = Input::mousePosition();
            isSwiping = true;
        }
    }
    if (Input::GetMouseButtonUp(0)) isSwiping = false;
}

void PlayerController01Script::ChangeLane(float direction) {
    targetLane = currentLane + direction;
    // Empty when the step would leave the track: from the right lane a swipe to the right changes
    // neither the goal nor the animation.
    const std::optional<float> lane = lane01::ChangeLane(currentLane, direction);
    if (!lane) return;
    // Updated at once and not on arrival, so a second swipe during the slide counts from the goal:
    // two quick swipes to the right lead from the left lane to the right one.
    currentLane = *lane;
    targetPosition = Vector3(*lane, transform().position().y, 0);
    if (direction > 0)
        MoveToRight();
    else
        MoveToLeft();
}

void PlayerController01Script::MoveToLeft() {
    // Clears both stance booleans before the trigger is set, so that neither is still asking for
    // its own animation.
    lookAtTarget->StopTwoCoroutine();
    animatorController->SetTrigger("ScrollToLeft");
}

void PlayerController01Script::MoveToRight() {
    lookAtTarget->StopTwoCoroutine();
    animatorController->SetTrigger("ScrollToRight");
}

void PlayerController01Script::FixedUpdate() {
    if (gameManager01->state != GameState::play) return;
    // Each step covers a share of the remaining turn, 0.14 for a step of 0.02 s, so the rotation
    // slows as it nears its goal. The cap at 1 prevents overshooting on a long step.
    transform().localRotation =
        glm::slerp(transform().localRotation, targetRotation, std::min(1.0f, speedRotation * Time::fixedDeltaTime));
}

void PlayerController01Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Enemy" && contact.otherTag != "EnemyIdle") return;
    Collision();
    gameManager01->audioManager01->PlayOneShot(gameManager01->audioManager01->audioG1_04OstacoloColpito);
}

void PlayerController01Script::Collision() {
    lookAtTarget->StopTwoCoroutine();
    animatorController->SetTrigger("Collision");
    // A second enemy met during a slow-down starts it over: the first one must not end the
    // slow-down (and let the turbo back in) while the second one's blend is still running.
    StopTask(slowDown_);
    slowDown_ = StartTask(CollisionSlowDown());
}

FrameTask PlayerController01Script::CollisionSlowDown() {
    // After the end the final blend owns the speed, so a late hit still staggers the runner but
    // leaves the world alone.
    if (gameManager01->isGameOver) co_return;
    co_await SpeedBlendTask(lane01::kNormalSpeed, lane01::kCollisionSpeed, 0.3f);
    co_await SpeedBlendTask(lane01::kCollisionSpeed, lane01::kNormalSpeed, 3.0f);
    // Cleared only after both blends, so the flag stays up through the whole 3.3 s, including the
    // change from braking to recovery.
    isCollision = false;
    co_await NextFrame();
}

FrameTask PlayerController01Script::SpeedBlendTask(float a, float b, float d) {
    isCollision = true;
    lane01::SpeedBlend blend{a, b, d};
    // Each round feeds in one frame's time and publishes the new speed; an empty result means that
    // the blend is over.
    while (const std::optional<float> speed = blend.Step(Time::deltaTime)) {
        gameManager01->speedSpawn = *speed;
        co_await NextFrame();
    }
}

void PlayerController01Script::VelocityLerpGameOverCoroutine() {
    // The end blend wins: a slow-down begun just before the end would otherwise blend the world
    // back to 15 after it, and the finished play would scroll on under the final panel.
    StopTask(slowDown_);
    slowDown_ = {};
    // The handle is not kept in slowDown_, so a hit during these 2 s cannot stop the final blend.
    // Nothing clears isCollision afterwards, so it stays true once the play has ended.
    StartTask(SpeedBlendTask(lane01::kNormalSpeed, 0, 2.0f));
}

void PlayerController01Script::SubtractLife() {
    StartTask(SubtractLifeTask());
}

FrameTask PlayerController01Script::SubtractLifeTask() {
    if (col) col->SetEnabled(false);
    --lives;
    gameManager01->SetLives(lives);
    if (lives <= 0) gameManager01->GameOver();
    co_await WaitSeconds(1.5f);
    if (col) col->SetEnabled(true);
}
