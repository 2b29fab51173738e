#pragma once
// The handle at the top of the board: the player drags it sideways to place the waiting ball
// and lets go to drop it. Touches are ignored while a per-ball panel is shown. It opens (scales
// up) when a ball is made and closes (scales down, then goes inactive) when the ball is dropped.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/SpriteRenderer.h"

class Ball06Script;
class GameManager06Script;

class TouchScreen06Script : public Component {
public:
    /// The handle's own sprite, and its first child's, shown while dragging.
    SpriteRenderer* spriteRenderer = nullptr;
    SpriteRenderer* spriteRendererChild = nullptr;
    /// The ball waiting to be dropped.
    GameObject* ball = nullptr;
    Ball06Script* ball06Script = nullptr;
    /// Speed factor of the opening and closing.
    float speed = 4;
    /// What is scaled when the handle opens and closes.
    Transform* pnl = nullptr;
    GameManager06Script* gameManager06 = nullptr;
    static inline WeakRef<TouchScreen06Script> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Pointer events on the handle's collider (screen pixels).
    void OnPointerDown(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnPointerUp();

    /// Closes the handle and drops the ball.
    void PlayBall();
    /// Opens over 2 s of argument time after `timeToStart` seconds.
    void OpenPnl(float timeToStart);
    void ClosePnl();
    /// Opens the handle for a new ball (time 2: 0.5 s at speed 4).
    void OpenHandle() { OpenPnl(0); }
    void ShowChildSprite(bool shown);

    FrameTask ScaleOpenPnl(float time, float timeToStart);
    FrameTask ScaleClosePnl(float time);
    FrameTask ScalePnl(Vector2 a, Vector2 b, float time);

    Vector2 MinScalePnl() const { return minScalePnl; }
    Vector2 MaxScalePnl() const { return maxScalePnl; }

private:
    /// The pointer went down on the handle's own collider.
    bool HitsHandle(Vector2 screen) const;
    /// The world point dragged along: the pointer's x, the handle's world y taken as the
    /// screen y, at the handle's depth. Only its change matters: the handle keeps its height.
    Vector3 DragPoint(Vector2 screen) const;

    Vector3 mousePositionOffset{0};
    float mousePosZCoord = 0;
    Vector2 minScalePnl{0}, maxScalePnl{0};
    bool pressed_ = false;
    Vector2 lastPointer_{0};
};
