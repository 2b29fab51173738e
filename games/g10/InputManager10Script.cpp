/*
 * Each frame with a touch, while play is on and movement is enabled, the screen position is
 * resolved to a piece and fed to Handle, which sends that piece enter, press and move events.
 * State carried between frames (the pressed piece, the start position and the swipe flag) joins
 * the separate frames into one gesture. Without a grid or its manager, input is ignored.
 */
#include "games/g10/InputManager10Script.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/GamePiece10Script.h"
#include "games/g10/Grid10Script.h"

bool InputManager10Script::Allowed() const {
    const GameManager10Script* manager = grid10 ? grid10->gameManager10 : nullptr;
    return manager && manager->state == GameState::play && !manager->isDisableMovement;
}

void InputManager10Script::Update() {
    if (!Allowed() || Input::touchCount() == 0) return;
    HandleTouchInput();
}

void InputManager10Script::HandleTouchInput() {
    const Touch touch = Input::GetTouch(0);
    Handle(touch.position, touch.phase == TouchPhase::Began, touch.phase == TouchPhase::Moved);
}

void InputManager10Script::HandleMouseInput() {
    if (!Allowed()) return;
    Handle(Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0));
}

GamePiece10Script* InputManager10Script::PieceAt(Vector2 screen) const {
    const Camera* camera = boardCamera ? boardCamera : Camera::main();
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen, 10));
    // A zero-length ray tests just the point under the finger; a collider without a piece script
    // also gives null.
    RaycastHit2D hit = Physics2D::Raycast(Vector2(world.x, world.y), Vector2(0));
    return hit ? hit.collider->gameObject()->GetComponent<GamePiece10Script>() : nullptr;
}

void InputManager10Script::Handle(Vector2 position, bool began, bool moved) {
    GamePiece10Script* hit = PieceAt(position);
    // Enter fires only on a change of piece, and before the press event when both fall in one
    // frame. Leaving the board keeps currentPiece, so coming back to the same piece sends nothing.
    if (hit && hit != currentPiece) {
        currentPiece = hit;
        currentPieceRef_ = hit;
        currentPiece->OnEnterEvent();
    }
    if (began && hit) {
        pressedPiece_ = hit;
        hit->OnPressEvent();
        isSwipeDetected = false;
        touchStartPos = position;
    }
    // The swipe belongs to the piece the finger pressed. By the time the finger has travelled the
    // threshold it may already be over the neighbour (the threshold is about half a cell), and that
    // piece's own press position is stale: swiping it would swap the wrong pair.
    GamePiece10Script* swiped = pressedPiece_ ? pressedPiece_.Get() : currentPieceRef_.Get();
    if (!moved || isSwipeDetected || !swiped) return;
    const Vector2 d = position - touchStartPos;
    const char* line = nullptr;
    // The longer axis decides, a tie counting as vertical: with a threshold of 50, (60, 40) is a
    // swipe right, (60, -70) a swipe down and (40, 30) nothing yet. The direction goes only into
    // the log, as OnMoveEvent takes no argument.
    if (std::abs(d.x) > std::abs(d.y)) {
        if (d.x > swipeThreshold)
            line = "Swipe verso destra rilevato";
        else if (d.x < -swipeThreshold)
            line = "Swipe verso sinistra rilevato";
    } else if (d.y > swipeThreshold) {
        line = "Swipe verso l'alto rilevato";
    } else if (d.y < -swipeThreshold) {
        line = "Swipe verso il basso rilevato";
    }
    if (!line) return;
    Log(line);
    swiped->OnMoveEvent();
    isSwipeDetected = true;
}
