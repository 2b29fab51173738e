#pragma once
// The ball's roll-in and its contacts. A new ball rolls 4 units to the right over 1 s while it
// spins in ten steps of −36° (then a last step to 360°, which does not turn it); it may then be
// thrown, and the clock runs again unless the extra-throw panel is shown. Touching a can marks
// the throw as a hit and shows the hit effect; both a can and the counter sound.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameManager05Script;

class BallRotate05Script : public Component {
public:
    /// Set by the play manager when it makes the ball.
    GameManager05Script* gameManager05 = nullptr;
    /// The angle of the next spin step, degrees.
    float z1 = -36;

    /// How far the roll-in moves the ball (local units).
    static constexpr Vector3 kRollDistance{4, 0, 0};

    /// Moves `go`'s local position from `startPosition` to `endPosition` over `timeDuration` s.
    FrameTask Position(GameObject* go, Vector3 startPosition, Vector3 endPosition, float timeDuration);
    /// Blends `go`'s world rotation from `startRotation` to `endRotation` over `timeDuration` s.
    FrameTask Rotate(GameObject* go, Quaternion startRotation, Quaternion endRotation, float timeDuration);

    /// The roll-in, after one frame.
    void Start() override;
    void OnCollisionEnter(const Contact& contact) override;

private:
    FrameTask RollIn();

    Quaternion startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};
    /// Seconds of the roll; each spin step takes a tenth of it.
    float timeAnimation = 1;
    Vector3 startPosition{0}, endPosition{0};
};
