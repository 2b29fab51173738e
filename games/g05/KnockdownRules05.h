#pragma once
// The can knockdown's rules with no scene: what a fallen can is worth, how the throws are
// counted and shown, when the cans count as settled, the flick's force and aim, and the highest
// total a play can reach. The scene's components hold these records and apply what they decide.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace knockdown05 {

/// The can value that marks the extra-throw can.
inline constexpr int kExtraThrowPoint = 5;
/// The can value that marks the ×5 can.
inline constexpr int kMultiplierPoint = 0;
/// The final total's multiplier once the ×5 can has fallen.
inline constexpr int kValueMultiplier = 5;
/// Length of a play's clock, seconds.
inline constexpr float kPlaySeconds = 60;
/// Extra points per hundredth of a second left on the clock (ten points a second).
inline constexpr float kExtraPointsFactor = 0.1f;
/// Balls below this world height are out of play; cans below it have missed the catch zone.
inline constexpr float kOutOfPlayY = -4;

/// The cans on the stall's counter, bottom row first, left to right: four of 300, then 400, the
/// extra-throw can and 400, then two of 500, and the ×5 can on top (scene configuration, kept
/// here because the highest total follows from it).
inline constexpr std::array<int, 10> kCanPoints{300, 300, 300, 300, 400, 5, 400, 500, 500, 0};

/// What a can does when it lands in the catch zone.
enum class CanKind { ExtraThrow, Multiplier, Points };
/// The kind of a can by its `point` value.
CanKind KindOfCan(int point);

/// `amount` scaled by the session's percentage: unchanged at 0, otherwise
/// amount × percentPoints × 0.01 in single precision, rounded to the nearest integer with halves
/// to the even neighbour (kept within the 32-bit range).
int PercentPoints(int amount, int percentPoints);

/// Extra points for `secondsLeft` on the clock: the integer part of seconds × 100 × 0.1, never
/// below 0 (the result the hub sends must not go negative).
int ExtraPoints(float secondsLeft);

/// The throws and their four indicators. `lives` is the balls still to come plus one; image k
/// shows throw k + 1: sprite 0 while it is to come, then 1 if the throw touched a can, else 2.
class Throws05 {
public:
    /// No sprite given yet (the image keeps what the scene drew).
    static constexpr int kUntouched = -1;
    /// Sprite of a throw still to come.
    static constexpr int kToCome = 0;
    /// Sprite of a throw that touched a can.
    static constexpr int kHit = 1;
    /// Sprite of a throw that touched nothing.
    static constexpr int kMissed = 2;

    /// Throws of a play without the extra-throw can, plus one (the count the play starts from).
    static constexpr int kStartLives = 4;

    int lives = 0;
    /// An extra throw has been won: the fourth indicator is in use.
    bool isExtraLive = false;
    /// The sprite each of the four indicators was last given.
    std::array<int, 4> sprites{kUntouched, kUntouched, kUntouched, kUntouched};

    /// Stores L; the throw just ended takes its mark (hit or missed) and the next one shows as to come.
    void SetLives(int L, bool isHitTarget);
    /// Stores L and turns the fourth indicator on.
    void AddLives(int L);

    /// What making the next ball decides: whether a ball comes, whether the play's end starts
    /// (the last throw is over), and the count left.
    struct NextBall {
        bool makesBall;
        bool endsPlay;
        int livesAfter;
    };
    /// The decision for the current `lives` (the caller applies it with SetLives).
    NextBall Next() const { return {lives > 1, lives == 1, lives - 1}; }
};

/// The watch over the cans after a throw: 5 s after a throw (unless it was the last) every can
/// on the counter is stopped and the watch ends; 15 s after a throw still watched, the cans are
/// frozen, every frame, so that settling always ends.
class SettleWatch05 {
public:
    /// Seconds after a throw at which moving cans are stopped.
    float actionDelay = 5;
    /// Seconds after a throw at which the cans are frozen.
    static constexpr float kFreezeAfter = 15;
    /// Speed (m/s) above which a can counts as moving.
    float movementThreshold = 0.01f;

    bool isCheck = false;
    float elapsedTime = 0;

    /// A throw: the watch starts from 0.
    void Arm() {
        isCheck = true;
        elapsedTime = 0;
    }
    enum class Action { None, StopCans, FreezeCans };
    /// One frame of `dt` seconds with `lives` as the play manager holds it.
    Action Step(float dt, int lives);
    /// A can moving at `speed` (m/s) is still moving.
    bool IsMoving(float speed) const { return speed > movementThreshold; }
    /// The next ball may come: every can on the counter counted still, and the settle delay over.
    static bool Ready(int stationaryCount, int activeCount, bool isCylinderMovement) {
        return stationaryCount == activeCount && !isCylinderMovement;
    }
};

/// The flick's bounds: a press on the ball that ends within `maxDelay` throws it; the shorter,
/// the harder, from `minForce` (at `maxDelay`) to `maxForce` (at `minDelay` or less).
struct FlickBounds {
    float minDelay = 0.1f, maxDelay = 0.4f;  ///< seconds
    float minForce = 60, maxForce = 120;
};
/// Force of a flick of `seconds`: by default 120 at 0.1 s or less, 90 at 0.25 s, 60 at 0.4 s.
float FlickForce(float seconds, const FlickBounds& bounds = {});
/// Whether a flick of `seconds` throws: shorter than `maxDelay`, the ball picked at the press
/// (`isShoot`), done rolling in (`isStopRotate`), and no extra-throw panel (`isPnlActive`).
inline bool FlickThrows(float seconds, bool isShoot, bool isStopRotate, bool isPnlActive,
                        const FlickBounds& bounds = {}) {
    return seconds < bounds.maxDelay && isShoot && isStopRotate && !isPnlActive;
}

/// The rectangle in front of the cans that the screen maps onto (world units).
struct AimRect {
    float minX = -6, maxX = 6, minY = -8, maxY = 16;
};
/// Where the aim target stands for a pointer at `pointer` (pixels, origin bottom-left) on a
/// `screen` of pixels: the screen's fraction (clamped to 0 … 1; a dimension of 0 gives 0) across
/// the rectangle, clamped to it; z is the target's own.
Vector2 AimTarget(Vector2 pointer, Vector2 screen, const AimRect& rect = {});

/// The highest final total the rules can give with these cans: every scoring can scaled by
/// `percentPoints`, the whole clock's extra points, and ×5 when a ×5 can stands on the counter.
long long HighestTotal(std::span<const int> canPoints, int percentPoints);

}  // namespace knockdown05
