#pragma once
// The player's taps and the hand. Every frame of the play, each touch that begins casts a ray
// from the main camera: a fruit or stone it meets is grabbed (the hand reaches for it, and
// flashes red for a stone); a miss in the lower half of the screen sends the hand there for
// nothing, a miss in the upper half leaves it still. A touch on a piece of the display that takes
// taps (the exit panel) is left to it. The mouse drives the first touch, so a click on the
// desktop is a tap.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class Animator;
class GameManager12Script;
class Obstacle12Script;
class SpriteRenderer;

class TouchController12Script : public Component {
public:
    GameManager12Script* gameManager12 = nullptr;
    /// The hand's animator ("OpenClose" closes and opens it); its sprite flashes.
    Animator* hand = nullptr;
    /// The hand's flash: the colour it leaves and comes back to, and the one it flashes to.
    Color originalColor{1, 1, 1, 1};
    Color flashingColor{1, 0, 0, 1};
    /// Seconds a flash lasts.
    float flashDuration = 0.4f;
    /// Flashes per second.
    float flashFrequency = 10;

    /// Seconds the hand takes to reach a point, and again to come back.
    static constexpr float kHandMoveSeconds = 0.1f;
    /// Distance in front of the camera at which a miss is placed in the world.
    static constexpr float kMissDepth = 10;

    void Start() override;
    void Update() override;

    /// A ray met `hit`: a fruit or stone is grabbed while fruits remain to be grabbed.
    void HitObstacle(const RaycastHit2D& hit);
    /// A ray met nothing at `worldPosition`: in the lower half the hand reaches there for nothing.
    void MissObstacle(Vector3 worldPosition);
    /// The hand reaches for a grabbed object and comes back.
    void HandTakesObject(Obstacle12Script* obstacle);
    /// The hand moves to `target` in 0.1 s, closes and opens, and comes back in 0.1 s.
    FrameTask MoveHandToPosition(Vector3 target);

    /// Where the hand rests (world x and y), as it stood before the first frame.
    Vector2 StartPosition() const { return startPosition; }

private:
    FrameTask Flash();
    /// The hand's reach for `target`; `miss`: for nothing (a development log line when it closes).
    void Reach(Vector3 target, bool miss);
    FrameTask MoveHandToPosition(Vector3 target, bool miss);
    SpriteRenderer* HandSprite() const;

    Vector2 startPosition{0};
    TaskHandle reach_;
    TaskHandle flash_;
};
