#pragma once
// The ball: it waits at the top (kinematic, no gravity) following the handle's x while the
// player drags, falls 0.2 s after release, scores the coins its trigger meets, is nudged
// sideways when it comes to rest on the board, and counts in the first slot it reaches.
// A ball the board cannot bring down (no progress for 10 s, or off the board) is nudged hard
// once and then landed in the nearest slot, so that no play is left waiting.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "games/g06/CoinDropRules06.h"

class GameManager06Script;
class Rigidbody;

class Ball06Script : public Component {
public:
    /// The ball's physics body, found before its first frame.
    Rigidbody* rb = nullptr;
    /// The handle's transform.
    Transform* target = nullptr;
    /// The ball follows the handle's x.
    bool isLerpPosX = false;
    GameManager06Script* gameManager06 = nullptr;
    /// The last ball made.
    static inline WeakRef<Ball06Script> instance;

    /// Half the width the ball may be placed across (world units).
    static constexpr float kPlaceLimit = 1.5f;
    /// Heights between which a ball at rest is nudged (world units, both exclusive).
    static constexpr float kNudgeLow = -1.58f, kNudgeHigh = 1.0f;
    /// The sideways impulse of that nudge.
    static constexpr float kNudgeImpulse = 0.2f;
    /// The impulse of the hard nudge given to a stuck ball (sideways, and as much upward).
    static constexpr float kHardNudgeImpulse = 0.6f;
    /// The board's extent: a ball outside it has left the board (world units).
    Vector2 boardMin{-2.2f, -3.2f}, boardMax{2.2f, 3.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;

    /// Releases the ball: it falls 0.2 s later.
    void ActiveBall();
    FrameTask ActiveBallCoroutine();
    /// Kinematic, without gravity.
    void Components();
    /// A coin's table value under the roll's percentage.
    int PercentPoints(int amount) const;
    /// Scores a touched coin: the points go to the ball in play, the coin goes, its sound plays
    /// and its points rise where it was, in its colour.
    void TakePoint(GameObject& other, int point, Color color);

    /// Counts the ball in a slot with this multiplier; false when it has been counted already.
    bool Land(int multiplier) { return tally_.Land(multiplier); }
    bool HasLanded() const { return tally_.HasLanded(); }
    /// The multiplier of the slot it counted in (1 before it has landed).
    int LandedMultiplier() const { return tally_.Multiplier(); }
    /// Released and not yet in a slot.
    bool IsFalling() const { return released_ && !tally_.HasLanded(); }
    /// The watch that lands a ball the board cannot bring down.
    StuckBallWatch06& Watch() { return watch_; }

private:
    bool OnBoard() const;
    BallTally06 tally_;
    StuckBallWatch06 watch_;
    bool released_ = false;
};
