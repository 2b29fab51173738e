/*
 * Works out the play's rules as plain calculations on the values passed in and the small records
 * Throws05 and SettleWatch05. The scene's components call these and carry out the result, while
 * HighestTotal reuses the same scoring functions, so that the bound follows the rules of play.
 */
#include "games/g05/KnockdownRules05.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace knockdown05 {

CanKind KindOfCan(int point) {
    if (point == kExtraThrowPoint) return CanKind::ExtraThrow;
    if (point == kMultiplierPoint) return CanKind::Multiplier;
    return CanKind::Points;
}

// For example, 5 at 50 % is 2.5 and gives 2, while 15 at 50 % is 7.5 and gives 8.
int PercentPoints(int amount, int percentPoints) {
    if (percentPoints == 0) return amount;
    const float scaled = static_cast<float>(amount) * static_cast<float>(percentPoints) * 0.01f;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float rounded = std::nearbyint(scaled);
    // Casting a float outside the int range is undefined, so the clamp has to come before the
    // cast.
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(rounded, -kHigh, kHigh));
}

int ExtraPoints(float secondsLeft) {
    const float points = std::trunc(secondsLeft * 100.0f * kExtraPointsFactor);
    return points > 0 ? static_cast<int>(points) : 0;
}

void Throws05::SetLives(int L, bool isHitTarget) {
    lives = L;
    // k is the image of the throw just ended. Without an extra throw, L = 2 gives k = 0: image 0
    // takes its mark and image 1 shows as to come. An extra throw shifts k by one, and the range
    // tests drop images that do not exist, as at L = 4, where k is -2.
    const int k = (isExtraLive ? 1 : 0) - L + 2;
    if (k >= -1 && k <= 2) sprites[k + 1] = kToCome;
    if (k >= 0 && k <= 3) sprites[k] = isHitTarget ? kHit : kMissed;
}

void Throws05::AddLives(int L) {
    lives = L;
    isExtraLive = true;
}

SettleWatch05::Action SettleWatch05::Step(float dt, int lives) {
    if (!isCheck) return Action::None;
    elapsedTime += dt;
    // Stopping ends the watch, so with the default delay the freeze is reached only when lives is
    // 1 or less.
    if (elapsedTime >= actionDelay && lives > 1) {
        isCheck = false;
        elapsedTime = 0;
        return Action::StopCans;
    }
    if (elapsedTime >= kFreezeAfter) return Action::FreezeCans;
    return Action::None;
}

float FlickForce(float seconds, const FlickBounds& b) {
    const float t = std::clamp(seconds, b.minDelay, b.maxDelay);
    // a runs from 0 at maxDelay to 1 at minDelay; equal bounds would divide by zero, so they give
    // minForce.
    const float a = b.minDelay == b.maxDelay
                        ? 0.0f
                        : std::clamp((t - b.maxDelay) / (b.minDelay - b.maxDelay), 0.0f, 1.0f);
    return b.minForce + (b.maxForce - b.minForce) * a;
}

Vector2 AimTarget(Vector2 pointer, Vector2 screen, const AimRect& r) {
    // The middle of the screen gives 0.5 and 0.5, which the default rectangle turns into (0, 4).
    const float fx = screen.x > 0 ? std::clamp(pointer.x / screen.x, 0.0f, 1.0f) : 0.0f;
    const float fy = screen.y > 0 ? std::clamp(pointer.y / screen.y, 0.0f, 1.0f) : 0.0f;
    return {std::clamp(r.minX + fx * (r.maxX - r.minX), r.minX, r.maxX),
            std::clamp(r.minY + fy * (r.maxY - r.minY), r.minY, r.maxY)};
}

long long HighestTotal(std::span<const int> canPoints, int percentPoints) {
    long long points = 0;
    bool multiplier = false;
    for (int point : canPoints) {
        switch (KindOfCan(point)) {
            case CanKind::Points:
                // A negative percentage adds nothing here, so the bound never falls below the
                // clock's points.
                points += std::max(0, PercentPoints(point, percentPoints));
                break;
            case CanKind::Multiplier:
                multiplier = true;
                break;
            case CanKind::ExtraThrow:
                break;
        }
    }
    // With kCanPoints at 50 % this is 1500 + 600 = 2100, and the ×5 can makes it 10500.
    const long long total = points + ExtraPoints(kPlaySeconds);
    return multiplier ? total * kValueMultiplier : total;
}

}  // namespace knockdown05
