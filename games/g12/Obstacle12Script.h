#pragma once
// A fruit or a stone on the terrain. Activated at a spawn point it grows in over 0.5 s; untouched,
// it starts to shrink 1.5 s after it appeared and is gone 0.3 s later. Tapped, it swells and
// vanishes in 0.2 s, adds its points, shows them in a floating text and counts as taken.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Collider2D;
class GameManager12Script;

class Obstacle12Script : public Component {
public:
    /// Points a grab adds (negative for a stone).
    int points = 0;
    /// A fruit (a stone otherwise).
    bool isTarget = false;
    GameManager12Script* gameManager12 = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The object is grabbed: it stops taking taps, swells to 1.2 and vanishes (0.1 s each way),
    /// adds its points, shows them and counts as taken.
    void HitObstacle();
    /// The object sinks back: it shrinks to nothing over 0.3 s and is deactivated.
    void DisableObject();
    /// Scales the object from `from` to `to` (x and y; z becomes 0) over `duration` seconds.
    FrameTask Scale(float from, float to, float duration);
    /// Moves the object from `from` to `to` (world) over `duration` seconds.
    FrameTask Position(Vector3 from, Vector3 to, float duration);
    void ActivateCollider();
    void DeactivateCollider();

    /// Seconds of the swell and of the vanish when grabbed.
    float TimerHit() const { return timerHit; }
    /// Seconds of the grow-in.
    float TimerEnable() const { return timerEnable; }
    /// Seconds of the sink-back.
    float TimerDisable() const { return timerDisable; }
    /// Seconds from the activation to the sink-back.
    float TimerForDisableObject() const { return timerForDisableObject; }

private:
    FrameTask Grabbed();
    FrameTask SinkBack();
    /// Runs `motion` as the object's one motion (a grab ends a grow-in or a sink-back).
    void Move(FrameTask motion);

    float timerHit = 0.1f;
    float timerEnable = 0.5f;
    float timerDisable = 0.3f;
    float timerForDisableObject = 1.5f;
    Collider2D* capsuleCollider = nullptr;
    TaskHandle motion_;
};
