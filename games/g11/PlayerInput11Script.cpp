/*
 * Gathers a frame's keys, swipe and on-screen arrows into one request, has it resolved to two axes
 * and sends the resulting direction to the snake. The arrow buttons only set flags, which wait for
 * the next Update that runs during play. The pointer's start is kept across frames, since a swipe
 * is weighed on release.
 */
#include "games/g11/PlayerInput11Script.h"

#include <string_view>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/PlayerController11Script.h"
#include "games/g11/Steering11.h"

// A controller already wired is kept; otherwise the one on the same object is used.
void PlayerInput11Script::Awake() {
    instance = this;
    if (!playerController11) playerController11 = GetComponent<PlayerController11Script>();
}

// Any name other than "Horizontal" is read as the vertical axis. When both keys go down in one
// frame, left wins over right and up over down.
int PlayerInput11Script::GetAxisRow(const char* axis) {
    if (std::string_view(axis) == "Horizontal")
        return Input::GetKeyDown("left") ? -1 : Input::GetKeyDown("right") ? 1 : 0;
    return Input::GetKeyDown("up") ? 1 : Input::GetKeyDown("down") ? -1 : 0;
}

void PlayerInput11Script::Update() {
    GIOSTRA_ASSERT(playerController11 && gameManager11, "the player input is wired");
    if (playerController11->isGameOver || gameManager11->state != GameState::play) return;

    InputRequests11 r;
    r.keyLeft = Input::GetKeyDown("left");
    r.keyRight = Input::GetKeyDown("right");
    r.keyUp = Input::GetKeyDown("up");
    r.keyDown = Input::GetKeyDown("down");
    if (Input::GetMouseButtonDown(0)) {
        isTouching = true;
        touchStartPos = Vector3(Input::mousePosition(), 0);
    }
    // A release counts only after a press seen here, so a pointer that went down while the play
    // was not running makes no swipe.
    if (Input::GetMouseButtonUp(0) && isTouching) {
        r.released = true;
        r.swipeFrom = Vector2(touchStartPos);
        r.swipeTo = Input::mousePosition();
        isTouching = false;
    }
    r.button = isTouchingButton;
    r.buttonUp = isTouchingButtonUp;
    r.buttonRight = isTouchingButtonRight;
    r.buttonBottom = isTouchingButtonBottom;
    r.buttonLeft = isTouchingButtonLeft;

    const InputAxes11 axes = ResolveInput11(r);
    horizontal = axes.horizontal;
    vertical = axes.vertical;
    if (r.button) {
        ActiveImgArrow(axes.highlight);
        // Cleared once weighed, so one press of an arrow steers in one frame.
        isTouchingButton = isTouchingButtonUp = isTouchingButtonRight = isTouchingButtonBottom =
            isTouchingButtonLeft = false;
    }
    const PlayerDirection dir = AxesToDirection(horizontal, vertical);
    // The direction is remembered even if the snake refuses it as a reversal, so the same one is
    // not sent again until another has been sent.
    if (dir != PlayerDirection::None && dir != currentDirection) {
        currentDirection = dir;
        playerController11->SetInputDirection(dir);
    }
}

// The shared flag is set along with the arrow's own, because Update changes the highlight and
// clears the requests under that flag.
void PlayerInput11Script::BtnArrowUp() { isTouchingButton = isTouchingButtonUp = true; }
void PlayerInput11Script::BtnArrowRight() { isTouchingButton = isTouchingButtonRight = true; }
void PlayerInput11Script::BtnArrowBottom() { isTouchingButton = isTouchingButtonBottom = true; }
void PlayerInput11Script::BtnArrowLeft() { isTouchingButton = isTouchingButtonLeft = true; }

void PlayerInput11Script::ActiveImgArrow(int index) {
    for (GameObject* arrow : imgsArrows) arrow->SetActive(false);
    if (index >= 0 && index < static_cast<int>(imgsArrows.size())) imgsArrows[index]->SetActive(true);
}
