#pragma once
// The underwater ring game's rules that need no scene: the push a tap gives the ring, the box
// that holds it, the tuna school's growing push, the points and the pass counter, the sponsor
// bubbles' timer and start, and the highest total a play can reach. The components of the scene
// (Torus09Script, GameManager09Script, …) call these; tests check them without a scene.
#include <optional>

#include "engine/core/Math.h"

namespace ring09 {

/// What the ring is handed on a tap.
struct Push {
    /// Unit direction of the impulse (the zero vector when the tilt cancels the up axis).
    Vector3 direction{0};
    /// The impulse: direction × the push's strength (kg·m/s).
    Vector3 impulse{0};
    /// The angular impulse (world axes, N·m·s).
    Vector3 angularImpulse{0};
};

/// The push of `AddForce(angle, torque)`: a rotation R by −angle degrees about the up axis; the
/// direction is the normalised sum of R·forward and up, the angular impulse R·forward × torque.
Push PushFor(float angle, float torque, float speedForce);

/// The angle and torque of a tap: the left half of the screen tilts the push to the left.
struct Tap {
    float angle = 0;
    float torque = 0;
};
/// The tap at pointer x (pixels from the left) on a screen `screenWidth` pixels wide.
Tap TapAt(float x, float screenWidth);

/// The ring's box (world units); z is free.
struct Box {
    float minX = -10, maxX = 10;
    float minY = 0, maxY = 10;
};
/// `p` with x and y clamped into the box.
Vector3 ClampToBox(Vector3 p, const Box& box);
/// The velocity of a body moved from `out` back to `held` at the box's side: without the part
/// that points out through the side it was held at.
Vector3 HoldVelocity(Vector3 velocity, Vector3 out, Vector3 held);

/// The tuna school's push on the ring: once per physics step while the ring overlaps the school,
/// one more `pushForce` along +x than the step before (the longer it stays, the stronger it is
/// pushed); leaving the school ends the push and its growth. The overlap is counted per contact
/// pair, so a ring of several colliders is pushed once, and only leaves when its last one does.
class TunaPush {
public:
    explicit TunaPush(float pushForce = 0.003f) : pushForce_(pushForce) {}
    /// A contact pair between the ring and the school began.
    void Enter() { ++overlaps_; }
    /// A contact pair ended; the last one ends the push.
    void Exit();
    /// One physics step: the force along +x to add this step (newtons; 0 outside the school).
    float Step();
    bool Inside() const { return overlaps_ > 0; }
    /// Physics steps pushed since the ring entered.
    int Steps() const { return steps_; }

private:
    float pushForce_;
    int overlaps_ = 0;
    int steps_ = 0;
};

/// The points of a play and its passes through the target: nothing counts once the last pass is done.
struct Score {
    /// Points for a pass, a caught sponsor bubble and a pufferfish touch.
    int pointBasket = 100, pointSponsor = 500, pointEnemy = -50;
    int maxCounterBasket = 10;

    /// The total after `amount` is added (never below 0), or nullopt once the passes are done.
    std::optional<int> AddToTotal(int total, int amount, int counterBasket) const;
    /// The count after one more pass, or nullopt once the passes are done.
    std::optional<int> CountPass(int counterBasket) const;
    /// The pass that ends the play.
    bool IsLastPass(int counterBasket) const { return counterBasket >= maxCounterBasket; }
};

/// The repeating sponsor timer: one call either makes a bubble (true, counted) or, once three are
/// made, makes none (false: the timer cancels itself).
bool SponsorCall(int& numberOfTimesGenerated);

/// Where a sponsor bubble starts and how hard it is thrown sideways.
struct SponsorStart {
    Vector3 position{0};
    /// The sideways force along +x (negative from the right).
    float force = 0;
};
/// The start for the side draw `r` (0 … 1: below 0.5 from the left) and the strength draw `s`
/// (0 … 1 across 15 … 25).
SponsorStart SponsorStartFor(float r, float s);

/// A value of the first range when `pick` < 0.5, else of the second, at `t` (0 … 1) across it.
float InTwoRanges(float pick, float t, float min1, float max1, float min2, float max2);

/// Extra points per hundredth of a second left (400 points a second).
inline constexpr float kExtraPointsFactor = 4.0f;
/// Length of the play clock, seconds.
inline constexpr float kPlaySeconds = 60.0f;
/// Bubbles a play makes, and when (seconds after the play starts).
inline constexpr int kSponsorBubbles = 3;
inline constexpr float kSponsorFirst = 3.0f, kSponsorEvery = 4.0f;

/// The highest total a play can reach when its tenth pass comes `playSeconds` after the play
/// started: every pass, every bubble made by then, and 400 points for each second left on the clock.
int HighestTotal(float playSeconds, const Score& score = {});

}  // namespace ring09
