/*
 * Turns pointer input into moves of the handle and the release of the ball. Update looks for a
 * press on the handle's collider, then passes drags and the release to the handlers, which do
 * nothing while the manager reports an open panel. Releasing starts the closing animation and
 * drops the ball in the same step. Opening and closing are tasks that scale the handle, and the
 * object is inactive between a finished close and the next opening.
 */
#include "games/g06/TouchScreen06Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "gameframe/FrameTweens.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/GameManager06Script.h"

void TouchScreen06Script::Awake() {
    instance = this;
}

void TouchScreen06Script::Start() {
    GIOSTRA_ASSERT(spriteRenderer && spriteRendererChild && pnl && gameManager06,
                   "TouchScreen06Script needs its sprites, its panel and its manager");
    spriteRenderer->SetEnabled(true);
    spriteRendererChild->SetEnabled(false);
    minScalePnl = Vector2(0, 0);
    maxScalePnl = Vector2(0.257f, 0.257f);
    // The handle starts invisible at scale zero and appears once an opening task has scaled it up.
    transform().localScale = Vector3(0);
}

void TouchScreen06Script::Update() {
    const Vector2 pointer = Input::mousePosition();
    // The hit test is made on the press alone, so a drag goes on even if the pointer slides off
    // the handle. Press, drag and release are checked in that order, so a quick tap within one
    // frame still counts and drops the ball without moving it.
    if (Input::GetMouseButtonDown(0) && HitsHandle(pointer)) OnPointerDown(pointer);
    if (pressed_ && Input::GetMouseButton(0) && pointer != lastPointer_) OnDrag(pointer);
    if (pressed_ && Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        OnPointerUp();
    }
    lastPointer_ = pointer;
}

bool TouchScreen06Script::HitsHandle(Vector2 screen) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    // All hits along the ray are searched, not just the nearest, so a coin or ball in front of the
    // handle does not block the press.
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(screen)))
        if (hit.collider && hit.collider->gameObject() == gameObject()) return true;
    return false;
}

Vector3 TouchScreen06Script::DragPoint(Vector2 screen) const {
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the board has a main camera");
    return camera->ScreenToWorldPoint(Vector3(screen.x, transform().position().y, mousePosZCoord));
}

void TouchScreen06Script::OnPointerDown(Vector2 screen) {
    if (gameManager06->isPnlActive) return;
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the board has a main camera");
    pressed_ = true;
    mousePosZCoord = camera->WorldToScreenPoint(transform().position()).z;
    // Keeping the distance between the handle and the grabbed point stops the handle from jumping
    // to the pointer when the drag begins. The depth has to be stored first, because DragPoint
    // uses it.
    mousePositionOffset = transform().position() - DragPoint(screen);
}

void TouchScreen06Script::OnDrag(Vector2 screen) {
    if (gameManager06->isPnlActive) return;
    transform().SetPosition(DragPoint(screen) + mousePositionOffset);
    ShowChildSprite(true);
    GIOSTRA_ASSERT(ball06Script, "the handle holds a ball");
    ball06Script->isLerpPosX = true;
}

void TouchScreen06Script::OnPointerUp() {
    if (gameManager06->isPnlActive) return;
    PlayBall();
}

void TouchScreen06Script::PlayBall() {
    StartTask(ScaleClosePnl(1));
    GIOSTRA_ASSERT(ball06Script, "the handle holds a ball");
    // The ball must stop following the handle before it is released.
    ball06Script->isLerpPosX = false;
    ball06Script->ActiveBall();
}

void TouchScreen06Script::OpenPnl(float timeToStart) {
    StartTask(ScaleOpenPnl(2, timeToStart));
}

void TouchScreen06Script::ClosePnl() {
    StartTask(ScaleClosePnl(1));
}

void TouchScreen06Script::ShowChildSprite(bool shown) {
    GIOSTRA_ASSERT(spriteRendererChild, "the handle has its child sprite");
    spriteRendererChild->SetEnabled(shown);
}

FrameTask TouchScreen06Script::ScaleOpenPnl(float time, float timeToStart) {
    co_await WaitSeconds(timeToStart);
    gameObject()->SetActive(true);
    co_await ScalePnl(minScalePnl, maxScalePnl, time);
}

FrameTask TouchScreen06Script::ScaleClosePnl(float time) {
    co_await ScalePnl(maxScalePnl, minScalePnl, time);
    // The manager's flag is cleared only after the scaling has finished, and deactivation comes
    // last.
    gameManager06->isActivePnlTouchScreen = false;
    gameObject()->SetActive(false);
}

FrameTask TouchScreen06Script::ScalePnl(Vector2 a, Vector2 b, float time) {
    // The given time is divided by the speed: at speed 4, opening with 2 takes 0.5 s and closing
    // with 1 takes 0.25 s.
    co_await ScaleStep(*pnl, a, b, time / speed);
}
