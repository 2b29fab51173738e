/*
 * Turns new touches into grabs or empty reaches and animates the hand for both. Update sorts each
 * touch into HitObstacle or MissObstacle, and both go through Reach, which keeps a single movement
 * task alive. A stone also starts Flash, a separate task that changes only the sprite's colour, so
 * it can run alongside the movement. Start must record the resting place before the hand first
 * moves, because later reaches return there.
 */
#include "games/g12/TouchController12Script.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "games/g12/FruitRules12.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/Obstacle12Script.h"

void TouchController12Script::Start() {
    GIOSTRA_ASSERT(gameManager12 && hand, "TouchController12Script: gameManager12 or hand is not set");
    const Vector3 at = hand->transform().position();
    startPosition = {at.x, at.y};
}

void TouchController12Script::Update() {
    if (gameManager12->state != GameState::play) return;
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "TouchController12Script: the scene has no main camera");
    if (!camera) return;
    const EventSystem* events = EventSystem::current();
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        // A tap on the display in front (the exit panel over the play) is the display's: it must
        // not also grab the fruit behind the button.
        if (events && events->RaycastTop(touch.position)) continue;
        const Ray ray = camera->ScreenPointToRay(touch.position);
        // The view looks straight down z: the ray meets the plane at its origin's x and y.
        if (RaycastHit2D hit = Physics2D::Raycast(Vector2(ray.origin), Vector2(ray.direction)))
            HitObstacle(hit);
        else
            MissObstacle(camera->ScreenToWorldPoint(Vector3(touch.position, kMissDepth)));
    }
}

// A hit on something else, or one made once the harvest is closed, ends here without a reach:
// Update has already chosen hit over miss.
void TouchController12Script::HitObstacle(const RaycastHit2D& hit) {
    if (!hit.collider->CompareTag("Obstacle") || !gameManager12->harvest.IsOpen()) return;
    auto* obstacle = hit.collider->GetComponent<Obstacle12Script>();
    if (!obstacle) return;
    // The obstacle's position and `isTarget` are still read after this call, so its handler must
    // leave the object alive.
    obstacle->HitObstacle();
    HandTakesObject(obstacle);
    AudioManager12Script* audio = gameManager12->audioManager12;
    audio->PlayAudioList(audio->audioG1_06Movimento_mano);
    if (!obstacle->isTarget) {
        if (flash_) StopTask(flash_);
        flash_ = StartTask(Flash());
    }
}

void TouchController12Script::MissObstacle(Vector3 worldPosition) {
    const Camera* camera = Camera::main();
    // Half the screen height, as a world y at the same depth as the miss. With this scene's camera
    // at y 0 the limit is 0: a tap at -2 moves the hand, one at 1 does not.
    const float middle = camera->ScreenToWorldPoint(Vector3(0, Screen::height * 1.5f / 3, kMissDepth)).y;
    if (worldPosition.y > middle) return;
    Reach(worldPosition, true);
    AudioManager12Script* audio = gameManager12->audioManager12;
    audio->PlayAudioList(audio->audioG1_06Movimento_mano);
}

void TouchController12Script::HandTakesObject(Obstacle12Script* obstacle) {
    Reach(obstacle->transform().position(), false);
}

void TouchController12Script::Reach(Vector3 target, bool miss) {
    // A new reach takes over the hand from one still under way.
    if (reach_) StopTask(reach_);
    reach_ = StartTask(MoveHandToPosition(target, miss));
}

// Hands the task to the caller without keeping it in `reach_`, so a later Reach does not stop it.
FrameTask TouchController12Script::MoveHandToPosition(Vector3 target) {
    return MoveHandToPosition(target, false);
}

FrameTask TouchController12Script::MoveHandToPosition(Vector3 target, bool miss) {
    GameObject* handObject = hand->gameObject();
    // Built from the recorded start, not the current position, so a reach that interrupts another
    // still ends at rest.
    const Vector3 rest(startPosition, handObject->transform().position().z);
    const Vector3 from = handObject->transform().position();
    target.z = rest.z;
    // The tween takes a rate, not a duration: 1 / 0.1 = 10 per second, done in 0.1 s.
    co_await TweenPosition(handObject, from, target, 1 / kHandMoveSeconds);
    hand->SetTrigger("OpenClose");
    if (miss) Log("Attivare se si vuole che la mano lampeggi anche quando va a vuoto");
    co_await TweenPosition(handObject, target, rest, 1 / kHandMoveSeconds);
    // Only the Idle state answers this trigger, and a grab plays for 0.2 s. A trigger set during
    // an earlier grab may still be pending, and would close the hand again after it is back.
    hand->ResetTrigger("OpenClose");
}

FrameTask TouchController12Script::Flash() {
    SpriteRenderer* sprite = HandSprite();
    for (float elapsed = 0; elapsed < flashDuration; elapsed += Time::deltaTime) {
        sprite->color = HandShowsFlashColour12(elapsed, flashFrequency) ? flashingColor : originalColor;
        co_await NextFrame();
    }
    // The loop can end on the flash colour. A flash stopped midway skips this line, but the one
    // replacing it restores the colour.
    sprite->color = originalColor;
}

SpriteRenderer* TouchController12Script::HandSprite() const {
    auto* sprite = hand->GetComponent<SpriteRenderer>();
    GIOSTRA_ASSERT(sprite, "TouchController12Script: the hand has no sprite");
    return sprite;
}
