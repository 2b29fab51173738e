/*
 * Holds the piece as the player meets it: touches come in, movement and pictures go out. A touch
 * is first checked against the play's state, then measured as a swipe and passed to the grid,
 * which decides about the swap. In the other direction the grid calls Init, Move and SetColor to
 * make the object follow the board's model. The grid must have called Init before a piece moves,
 * since the move asks it for the world position of the cell.
 */
#include "games/g10/GamePiece10Script.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g10/ClearablePiece10Script.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Grid10Script.h"

void GamePiece10Script::FindCapabilities() {
    movableComponent = GetComponent<MovablePiece10Script>();
    colorComponent = GetComponent<ColorPiece10Script>();
    clearableComponent = GetComponent<ClearablePiece10Script>();
}

// A piece without a movable component keeps the cell that Init gave it.
void GamePiece10Script::SetX(int value) {
    if (IsMovable()) x = value;
}

void GamePiece10Script::SetY(int value) {
    if (IsMovable()) y = value;
}

void GamePiece10Script::Init(int _x, int _y, Grid10Script* _grid, PieceType _type) {
    x = _x;
    y = _y;
    grid10 = _grid;
    type = _type;
}

// False without a grid or manager, so the touch handlers may use grid10 freely once this has
// passed.
bool GamePiece10Script::InputAllowed() const {
    const GameManager10Script* manager = grid10 ? grid10->gameManager10 : nullptr;
    return manager && manager->state == GameState::play && !manager->isDisableMovement;
}

void GamePiece10Script::OnEnterEvent() {
    if (!InputAllowed()) return;
    Log("OnEnterEvent");
    grid10->EnterPiece(this);
}

void GamePiece10Script::OnPressEvent() {
    if (!InputAllowed()) return;
    Log("OnPressEvent");
    touchStartPos = Input::mousePosition();
    grid10->PressPiece(this);
    // The player is acting, so the move hint stops.
    grid10->StopCoroutineAnimation();
}

void GamePiece10Script::OnMoveEvent() {
    if (!InputAllowed()) return;
    touchEndPos = Input::mousePosition();
    // Measured from the press, not from the last event, so a slow drag counts as well as a quick
    // one.
    const Vector2 d = touchEndPos - touchStartPos;
    // The longer axis wins and a tie goes to the vertical one: with a threshold of 50, (60, 20) is
    // a swipe right and (60, 60) a swipe up. Exactly 50 is not enough.
    if (std::abs(d.x) > std::abs(d.y)) {
        if (d.x > swipeThreshold) {
            Log("Swipe verso destra rilevato");
            grid10->HandleSwipeRight(this);
        } else if (d.x < -swipeThreshold) {
            Log("Swipe verso sinistra rilevato");
            grid10->HandleSwipeLeft(this);
        }
    } else if (d.y > swipeThreshold) {
        Log("Swipe verso l'alto rilevato");
        grid10->HandleSwipeUp(this);
    } else if (d.y < -swipeThreshold) {
        Log("Swipe verso il basso rilevato");
        grid10->HandleSwipeDown(this);
    }
}

void GamePiece10Script::StartAppearance() {
    StartTask(Appearance());
}

// Two phases of 0.5 s: the scale grows from 0.5 to 1.2 times the base while the piece fades in,
// then settles back to 1. With the base of 0.17 that is 0.085, 0.204, 0.17.
FrameTask GamePiece10Script::Appearance() {
    GameObject* child = gameObject()->GetChild(0);
    if (!child) co_return;
    child->SetActive(true);
    const Vector3 base(0.17f);
    auto* renderer = child->GetComponent<SpriteRenderer>();
    if (!renderer) co_return;
    // Held weakly because the sprite may be destroyed while the task waits between frames.
    WeakRef<SpriteRenderer> sprite(renderer);
    transform().localScale = base * 0.5f;
    renderer->color = renderer->color.WithAlpha(0);
    for (int phase = 0; phase < 2; ++phase) {
        for (float elapsed = 0; elapsed < 0.5f;) {
            elapsed += Time::deltaTime;
            const float t = math::Clamp01(elapsed / 0.5f);
            transform().localScale = base * (phase == 0 ? 0.5f + 0.7f * t : 1.2f - 0.2f * t);
            if (phase == 0 && sprite) sprite->color = sprite->color.WithAlpha(t);
            co_await NextFrame();
        }
    }
    transform().localScale = base;
}

void MovablePiece10Script::Move(int newX, int newY, float time) {
    // Two moves running at once would both write the position.
    if (moveCoroutine_) StopTask(moveCoroutine_);
    // An inactive object gets no task and stays where it is; OnMoved has already given it its new
    // cell.
    moveCoroutine_ =
        gameObject()->activeInHierarchy() ? StartTask(MoveCoroutine(newX, newY, time)) : TaskHandle{};
}

FrameTask MovablePiece10Script::MoveCoroutine(int newX, int newY, float time) {
    // Covers a move that is asked for before Awake has run.
    if (!piece) piece = GetComponent<GamePiece10Script>();
    piece->SetX(newX);
    piece->SetY(newY);
    // Starts from where the piece stands now, so a move that cuts off another goes on without a
    // jump.
    const Vector3 start = transform().position();
    const Vector3 end = piece->Grid10Ref()->GetWorldPosition(newX, newY, 0);
    for (float t = 0; t <= time; t += Time::deltaTime) {
        // A time of 0 goes through the loop once with factor 1, which puts the piece on its cell
        // at once.
        transform().SetPosition(start + (end - start) * math::Clamp01(time > 0 ? t / time : 1));
        co_await NextFrame();
    }
    transform().SetPosition(end);
}

void ColorPiece10Script::BuildSprites() {
    // Lets both Awake and SetColor call this in either order. If two entries share a colour, the
    // first one is kept.
    if (!colorSpriteDict_.empty()) return;
    for (const ColorSprite& entry : colorSprites) colorSpriteDict_.emplace(entry.color, entry.sprite);
    if (GameObject* child = gameObject()->FindDeep("piece")) sprite_ = child->GetComponent<SpriteRenderer>();
}

void ColorPiece10Script::SetColor(ColorType newColor) {
    color = newColor;
    BuildSprites();
    // A colour with no image still changes the piece's colour but leaves the old picture.
    auto it = colorSpriteDict_.find(newColor);
    if (it != colorSpriteDict_.end() && sprite_) sprite_->sprite = it->second;
}
