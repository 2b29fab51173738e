#pragma once
// The intro of the display: the header drops in, the two pointers swing to rest, the timer
// slides in; then the settle watcher starts watching the cans.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameManager05Script;

class PnlGameAnimation05Script : public Component {
public:
    GameObject* backgroundHeader = nullptr;
    GameObject* pointerRotationLeft = nullptr;
    GameObject* pointerRotationRight = nullptr;
    GameObject* timer = nullptr;
    GameManager05Script* gameManager05 = nullptr;

    /// How far above its place the header starts, and left of its place the timer (local units).
    static constexpr Vector3 kHeaderDrop{0, 550, 0}, kTimerSlide{100, 0, 0};
    /// The pointers' starting swing, degrees about z (the right one turns the other way).
    static constexpr float kPointerSwing = 50;

    /// Moves `go`'s local position from `startPosition` to `endPosition` over `timeDuration` s.
    FrameTask Position(GameObject* go, Vector3 startPosition, Vector3 endPosition, float timeDuration);
    /// Blends `go`'s world rotation from `startRotation` to `endRotation` over `timeDuration` s.
    FrameTask Rotate(GameObject* go, Quaternion startRotation, Quaternion endRotation, float timeDuration);

    /// Hides the four objects and runs the intro.
    void Start() override;

    /// Seconds of the whole intro: header, pointers, timer.
    float Duration() const { return timeBackground + timeRotation + timeTimer; }

private:
    FrameTask Intro();

    Quaternion startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};
    float timeBackground = 0.8f, timeRotation = 0.7f, timeTimer = 0.4f;
    Vector3 startPosition{0}, endPosition{0};
};
