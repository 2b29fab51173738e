#pragma once
// The player's steering of the snake: arrow keys, a swipe from press to release, the four
// on-screen arrows and the joystick (which presses the arrows), weighed once a frame while the
// play runs (Steering11): the buttons win over a swipe and a swipe over the keys. A direction is
// sent to the snake only when it differs from the last one sent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "games/g11/Snake11Types.h"

class GameManager11Script;
class PlayerController11Script;

class PlayerInput11Script : public Component {
public:
    PlayerController11Script* playerController11 = nullptr;
    /// This frame's request, −1, 0 or 1.
    int horizontal = 0;
    int vertical = 0;
    /// The last direction sent to the snake.
    PlayerDirection currentDirection = PlayerDirection::None;
    /// Where the pointer went down (screen pixels).
    Vector3 touchStartPos{0};
    bool isTouching = false;
    /// An arrow request is pending (set by the buttons and the joystick, cleared every frame).
    bool isTouchingButton = false;
    bool isTouchingButtonUp = false;
    bool isTouchingButtonRight = false;
    bool isTouchingButtonBottom = false;
    bool isTouchingButtonLeft = false;
    GameManager11Script* gameManager11 = nullptr;
    /// Highlights of the arrows: up, right, down, left.
    std::vector<GameObject*> imgsArrows;

    /// The one player input of the running scene.
    static inline WeakRef<PlayerInput11Script> instance;

    void Awake() override;
    void Update() override;

    void BtnArrowUp();
    void BtnArrowRight();
    void BtnArrowBottom();
    void BtnArrowLeft();
    /// An arrow request without a direction.
    void GetTouchingButtons() { isTouchingButton = true; }
    /// Hides every highlight and shows the one at `index` (none when out of range).
    void ActiveImgArrow(int index);
    /// The arrow keys of one axis this frame ("Horizontal": −1 left, +1 right; "Vertical": +1 up).
    static int GetAxisRow(const char* axis);
};
