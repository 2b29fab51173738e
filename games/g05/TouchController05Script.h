#pragma once
// The slingshot control, a second way to throw that the scene may use instead of the flick. In
// slingshot mode a press on the ball aims with an arrow behind it, away from the finger, and the
// release throws the ball the other way; in direct-hit mode a press pushes whatever body it lands
// on. Unlike the flick it counts a throw down itself and neither arms the settle watch, releases
// the clock nor sounds, so the scene builds it but leaves it off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

class GameManager05Script;

class TouchController05Script : public Component {
public:
    /// Template of the aim arrow.
    Template arrowPrefab;
    /// How far behind the ball the arrow stands.
    float ofssetDirection = 2;
    /// The velocity change given by a throw or a push.
    int forceImpulse = 50;
    /// Slingshot mode; false selects direct-hit mode.
    bool isPng = true;
    GameManager05Script* gameManager05 = nullptr;

    void Update() override;

    /// The arrow shown while aiming, or null.
    GameObject* Arrow() const { return arrowInstance.Get(); }

private:
    void Aim();
    void PlaceArrow();
    void Fire();
    FrameTask CountThrow();
    Vector3 Direction() const;

    bool isAiming = false;
    Vector3 aimStartPoint{0};
    WeakRef<GameObject> arrowInstance;
    Vector3 ballCenter{0};
    bool isPlayer = false;
};
