#pragma once
// The flick control. A finger put on the ball picks it; where the finger moves sets the aim (the
// aim target follows it), and how short the flick is sets the force. A flick that ends within
// 0.4 s throws the ball if it has rolled in and no extra-throw panel is shown; any touch, thrown
// or not, leaves the ball unpicked, so that a later tap elsewhere never throws it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "games/g05/KnockdownRules05.h"

class GameManager05Script;

class TouchPlayerController05Script : public Component {
public:
    GameManager05Script* gameManager05 = nullptr;
    /// The throw's direction, from the aim point toward the aim target (the scene's value until
    /// the finger first moves).
    Vector3 direction{0, 0, 1};
    /// The aim target's transform.
    Transform* target = nullptr;
    /// Force of the longest flick that throws, and of the shortest.
    float minForce = 60, maxForce = 120;
    /// Shows the input in use: "Mobile" or "PC".
    Text* txtProvaTipoDispositivo = nullptr;

    /// Seconds after a throw before the next ball may come (if the cans are still).
    static constexpr float kSettleDelay = 1.5f;

    void Start() override;
    void Update() override;

    /// One frame of touch input: the first touch's phase.
    void InputMobile();
    /// One frame of mouse input: button down, held, up.
    void InputPC();
    /// The press: its time, and the ball picked if it is under the finger.
    void Begin();
    /// The finger moved: the direction toward the aim target.
    void Moved();
    /// The release: the force from the press's length, and the throw if it may happen.
    void Ended();
    /// Picks the ball under the pointer (an object named "Sphere" with a body).
    void StartShoot();
    /// Throws the picked ball along `direction` with `lunchForce`.
    void Shoot();

    /// The force of the last flick.
    float LunchForce() const { return lunchForce; }
    /// A ball is picked.
    bool IsShoot() const { return isShoot; }

private:
    WeakRef<Rigidbody> rg;
    bool isShoot = false;
    float lunchForce = 50;
    Ray ray;
    /// The point the throw is aimed from (the ball's place, a little lower).
    Vector3 ball{0, -0.623616f, -15};
    double timoToStart = 0;
    double endTime = 0;
    float minDelay = 0.1f, maxDelay = 0.4f;
    bool isMobile = false;
};
