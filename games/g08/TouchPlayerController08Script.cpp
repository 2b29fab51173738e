/*
 * Turns press, drag and release into moves on the layout's board, then runs the timed check of a
 * full row. A press stores the tile's body in `rb` and sets `isShoot`; the drag needs both, and
 * the release drops the tile and clears them. When that leaves the row full, two delayed calls
 * lead to a coroutine that plays the tiles' responses one after another and hands the result to
 * the play manager.
 */
#include "games/g08/TouchPlayerController08Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "games/g08/AudioManager08Script.h"
#include "games/g08/Base08Script.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Letter08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"

void TouchPlayerController08Script::Start() {
#if defined(__ANDROID__)
    isMobile = true;
#else
    // On a desktop the mouse drags.
    isMobile = false;
#endif
}

void TouchPlayerController08Script::Update() {
    if (isMobile) {
        if (Input::touchCount() == 0) return;
        switch (Input::GetTouch(0).phase) {
            case TouchPhase::Began:
                StartMovement();
                break;
            case TouchPhase::Moved:
                Movement();
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                StopMovement();
                break;
            case TouchPhase::Stationary:
                break;
        }
        return;
    }
    // The release is tested apart from the press and hold, so a press and release within one frame
    // still picks up and drops.
    if (Input::GetMouseButtonDown(0))
        StartMovement();
    else if (Input::GetMouseButton(0))
        Movement();
    if (Input::GetMouseButtonUp(0)) StopMovement();
}

void TouchPlayerController08Script::StartMovement() {
    GIOSTRA_ASSERT(gameManager08, "the input has no play manager");
    if (gameManager08->state != GameState::play) return;
    HorizontalLayout08Script* layout = gameManager08->horizontalLayout08;
    // Runs on every press during play, before the ray test, so the board is updated even when the
    // press hits no tile.
    layout->Board().FreeSlotsWithoutOccupant();
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the word game has no main camera");
    ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    // Slot triggers are not in the way of the tiles they hold.
    if (!Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore))
        return;
    GameObject* object = hit.gameObject();
    if (!object || object->tag != "Player" || !gameManager08->AcceptsInput()) return;
    auto* tile = object->GetComponent<Letter08Script>();
    // Confirmed and help tiles stay on their solved slots.
    if (!tile || !layout->Board().CanPickUp(tile->tileId)) return;
    // The board is told of the pick-up last, once a body is known to exist; an early return leaves
    // the tile where the board has it.
    rb = hit.rigidbody;
    if (!rb) return;
    isShoot = true;
    layout->Board().PickUp(tile->tileId);
}

void TouchPlayerController08Script::Movement() {
    if (gameManager08->state != GameState::play || !isShoot) return;
    // The weak reference yields null if the tile was destroyed during the drag.
    Rigidbody* body = rb.Get();
    if (!body) return;
    GIOSTRA_ASSERT(target, "the input has no drag target");
    Transform& tile = body->transform();
    // The camera looks from negative z, so -0.3 lifts the tile in front of those at rest, yet
    // keeps it within the slot triggers, which reach 0.6 either side of the plane.
    tile.SetPosition(target->position() + Vector3(0, 0, -0.3f));
    tile.SetRotation(Quaternion(1, 0, 0, 0));
    if (auto* letter = body->GetComponent<Letter08Script>()) tile.localScale = letter->bigScale;
}

void TouchPlayerController08Script::StopMovement() {
    if (gameManager08->state != GameState::play) return;
    isShoot = false;
    // Empty when no tile was held: the drop is skipped, but the row test below still runs.
    if (Rigidbody* body = rb.Get()) {
        if (auto* letter = body->GetComponent<Letter08Script>()) {
            body->transform().localScale = letter->normalScale;
            // The drop must come before `SlotsFull`, which counts the letters the board holds
            // after it.
            letter->CollisionBase();
        }
    }
    rb = WeakRef<Rigidbody>();
    // The check counts from now: no second one, no drag, help or reset until its verdict.
    if (SlotsFull() && gameManager08->AcceptsInput()) {
        gameManager08->isCheckActive = true;
        CallLater("CheckIsCompleteSlotsLetters", 0.2f, [this] { CheckIsCompleteSlotsLetters(); });
    }
}

bool TouchPlayerController08Script::SlotsFull() const {
    const Board08& board = gameManager08->horizontalLayout08->Board();
    return board.ListLetters().size() >= board.Slots().size();
}

void TouchPlayerController08Script::CheckIsCompleteSlotsLetters() {
    // The row is not counted again here; the test made at the release stands.
    CallLater("CheckIfTheAnswerIsCorrect", 0.5f, [this] { CheckIfTheAnswerIsCorrect(); });
}

void TouchPlayerController08Script::CheckIfTheAnswerIsCorrect() {
    StartTask(Check());
}

// The first tile answers about 1 s after the release (0.2 + 0.5 + 0.3). With five tiles the loop
// adds 5 × 0.15 = 0.75 s and the closing waits 0.7 s, so the verdict comes at about 2.45 s.
FrameTask TouchPlayerController08Script::Check() {
    GameManager08Script* gm = gameManager08;
    HorizontalLayout08Script* layout = gm->horizontalLayout08;
    gm->audioManager08->PlayAudio(gm->audioManager08->audioG1_02CheckParola);
    co_await WaitSeconds(0.3f);
    gm->isCheckActive = true;
    // The row is judged once, before any response starts to move or remove tiles.
    for (const auto& [tile, verdict] : layout->Board().Judge()) {
        Letter08Script* letter = layout->LetterOf(tile);
        GIOSTRA_ASSERT(letter, "a judged tile has no object");
        switch (verdict) {
            case Verdict08::Right:
                letter->ObjectResponseCase01();
                break;
            case Verdict08::Elsewhere:
                letter->ObjectResponseCase02();
                break;
            case Verdict08::NotInWord:
                letter->ObjectResponseCase03();
                break;
        }
        // Responses are started, not awaited, so this wait only staggers their starts and they may
        // overlap.
        co_await WaitSeconds(timeDurationAnimation);
    }
    co_await WaitSeconds(0.5f);
    layout->CheckColor();
    co_await WaitSeconds(0.2f);
    gm->CheckAttemptCounter();
    GameOver();
}

void TouchPlayerController08Script::GameOver() {
    gameManager08->Verdict(gameManager08->horizontalLayout08->Board().AllSolved());
}
