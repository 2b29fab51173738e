#pragma once
// The snake game's scoring rules as plain arithmetic: the popups, the hit flash, the extra points
// for the time left and the gift box's final multiplier.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

/// The points cap of a play (total, extra points and the multiplied total alike).
inline constexpr int kMaximumScoreAllowed11 = 50000;
/// Extra points per hundredth of a second left: 3 is 300 points for each second.
inline constexpr float kExtraPointsFactor11 = 3.0f;
/// Points for a fruit (the play manager's `pointsCoin`).
inline constexpr int kPointsCoin11 = 10;
/// Points a hit adds in the scene (its `pointsDamage`): a hit costs 5.
inline constexpr int kPointsDamage11 = -5;
/// What the total is multiplied by after the gift box (the final panel's `valueMultiplier`).
inline constexpr int kGiftBoxMultiplier11 = 5;
/// Seconds on the play's timer (its `time`).
inline constexpr int kPlaySeconds11 = 60;
/// Seconds between two steps of the step timer (the snake's `movementFrequency`).
inline constexpr float kMovementFrequency11 = 0.1f;
/// Seconds from the end of the tutorial to the gift box (the play manager's `timeToSpawnBonus`).
inline constexpr int kTimeToSpawnBonus11 = 12;

/// A popup's text: "+" and the points when they are ≥ 0, the points with their sign otherwise.
inline std::string PopupText11(int points) {
    // Appended: g++ 12 sees a false overlap in "+" + std::to_string(…).
    return points >= 0 ? std::string("+").append(std::to_string(points)) : std::to_string(points);
}

/// Whether a flash at `elapsed` seconds shows the original colour: the first half of every
/// period of 1 ÷ `frequency` seconds.
inline bool FlashShowsOriginal(float elapsed, float frequency) {
    const float period = 1.0f / frequency;
    return std::fmod(elapsed, period) < period / 2;
}

/// The extra points `timeLeft` seconds are worth, 0 … `maximum`.
inline int ExtraPoints11(float timeLeft, int maximum = kMaximumScoreAllowed11) {
    const float e = std::trunc(timeLeft * 100.0f * kExtraPointsFactor11);
    return e <= 0 ? 0 : static_cast<int>(std::min(e, static_cast<float>(maximum)));
}

/// The total after the gift box's multiplier, 0 … `maximum`.
inline int MultipliedTotal11(int total, int multiplier, int maximum = kMaximumScoreAllowed11) {
    const int64_t m = static_cast<int64_t>(total) * multiplier;
    return static_cast<int>(std::clamp<int64_t>(m, 0, maximum));
}

/// The final total of a play: points and extra points capped, then the multiplier when the gift
/// box was taken (`multiplier` 1 otherwise), capped again.
inline int FinalTotal11(int points, int extra, int multiplier, int maximum = kMaximumScoreAllowed11) {
    const int64_t t = std::clamp<int64_t>(static_cast<int64_t>(points) + extra, 0, maximum);
    return MultipliedTotal11(static_cast<int>(t), multiplier, maximum);
}
