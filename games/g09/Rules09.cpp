/*
 * Computes the ring game's numbers without touching a scene. Callers keep the total, pass count
 * and bubble count and hand them in, while TunaPush holds its own overlap and step counts between
 * calls. A nullopt or false result means that nothing was counted.
 */
#include "games/g09/Rules09.h"

#include <algorithm>
#include <cmath>

namespace ring09 {

// The turned forward stays horizontal, so angle steers the push sideways while up keeps its share.
// For 25 degrees, forward is about (−0.42, 0, 0.91) and the direction about (−0.30, 0.71, 0.64).
Push PushFor(float angle, float torque, float speedForce) {
    const Quaternion r = math::AngleAxis(-angle, Vector3(0, 1, 0));
    const Vector3 forward = r * Vector3(0, 0, 1);
    const Vector3 sum = forward + Vector3(0, 1, 0);
    Push push;
    // A sum this short has no direction worth the name: the ring gets no linear push.
    push.direction = glm::length(sum) < 0.00001f ? Vector3(0) : glm::normalize(sum);
    push.impulse = push.direction * speedForce;
    push.angularImpulse = forward * torque;
    return push;
}

Tap TapAt(float x, float screenWidth) {
    // The exact middle counts as the right half: x = 540 on a width of 1080 gives −25.
    if (x < screenWidth / 2) return {25.0f, 0.15f};
    return {-25.0f, -0.25f};
}

Vector3 ClampToBox(Vector3 p, const Box& box) {
    return {std::clamp(p.x, box.minX, box.maxX), std::clamp(p.y, box.minY, box.maxY), p.z};
}

// Moved back from x = 2.5 to 2.3, a body loses a v.x of 1.2 but keeps one of −0.4, so it can still
// leave the side.
Vector3 HoldVelocity(Vector3 v, Vector3 out, Vector3 held) {
    if (out.x > held.x) v.x = std::min(v.x, 0.0f);
    if (out.x < held.x) v.x = std::max(v.x, 0.0f);
    if (out.y > held.y) v.y = std::min(v.y, 0.0f);
    if (out.y < held.y) v.y = std::max(v.y, 0.0f);
    return v;
}

void TunaPush::Exit() {
    // An unmatched Exit must not take the count below 0, where Step would push outside the school.
    if (overlaps_ > 0) --overlaps_;
    if (overlaps_ == 0) steps_ = 0;
}

float TunaPush::Step() {
    if (overlaps_ == 0) return 0;
    ++steps_;
    return pushForce_ * static_cast<float>(steps_);
}

std::optional<int> Score::AddToTotal(int total, int amount, int counterBasket) const {
    if (counterBasket >= maxCounterBasket) return std::nullopt;
    // Summed in 64 bits so that a large total cannot overflow before the clamp; 30 with −50 added
    // gives 0.
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
}

std::optional<int> Score::CountPass(int counterBasket) const {
    if (counterBasket >= maxCounterBasket) return std::nullopt;
    return counterBasket + 1;
}

bool SponsorCall(int& numberOfTimesGenerated) {
    if (numberOfTimesGenerated > kSponsorBubbles - 1) return false;
    ++numberOfTimesGenerated;
    return true;
}

SponsorStart SponsorStartFor(float r, float s) {
    const float strength = 15.0f + 10.0f * std::clamp(s, 0.0f, 1.0f);
    if (r < 0.5f) return {Vector3(-2, -2, 0), strength};
    return {Vector3(2, -2, 0), -strength};
}

float InTwoRanges(float pick, float t, float min1, float max1, float min2, float max2) {
    t = std::clamp(t, 0.0f, 1.0f);
    return pick < 0.5f ? min1 + (max1 - min1) * t : min2 + (max2 - min2) * t;
}

// At 8 s two bubbles have come (3 s and 7 s) and 52 s are left, so the default score gives 1000 +
// 1000 + 20800 = 22800. Negative point values count as 0.
int HighestTotal(float playSeconds, const Score& score) {
    playSeconds = std::max(0.0f, playSeconds);
    int bubbles = 0;
    for (int i = 0; i < kSponsorBubbles; ++i)
        if (playSeconds >= kSponsorFirst + kSponsorEvery * i) ++bubbles;
    const float left = std::max(0.0f, kPlaySeconds - playSeconds);
    const int extra = static_cast<int>(std::trunc(left * 100.0f * kExtraPointsFactor));
    return score.maxCounterBasket * std::max(0, score.pointBasket) + bubbles * std::max(0, score.pointSponsor) +
           extra;
}

}  // namespace ring09
