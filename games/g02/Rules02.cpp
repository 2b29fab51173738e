#include "games/g02/Rules02.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace archery {

namespace {
// Points by target (nearest first) and ring (centre first).
constexpr int kRingPoints[3][5] = {
    {10000, 9000, 8500, 8000, 7500},
    {12000, 11000, 10000, 9500, 9000},
    {15000, 14000, 13000, 12500, 12000},
};
constexpr const char* kDistanceTexts[3] = {"50 m", "100 m", "150 m"};
// Marker heights by ring, for contacts below and from kUpperHalfHeight up.
constexpr float kMarkerLow[5] = {134.5f, 94, 71.5f, 52.5f, 35};
constexpr float kMarkerHigh[5] = {134.5f, 174.5f, 197, 215, 233.5f};
constexpr float kMarkerOffTarget = -550;

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}
}  // namespace

std::optional<int> TargetIndex(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (kTargets[i] == name) return i;
    return std::nullopt;
}

std::optional<int> RingIndex(std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (kRings[i] == name) return i;
    return std::nullopt;
}

std::optional<int> RingPoints(std::string_view target, std::string_view ring) {
    const auto t = TargetIndex(target);
    const auto r = RingIndex(ring);
    if (!t || !r) return std::nullopt;
    return kRingPoints[*t][*r];
}

std::optional<std::string> TargetDistanceText(std::string_view target) {
    if (const auto t = TargetIndex(target)) return std::string(kDistanceTexts[*t]);
    return std::nullopt;
}

float MarkerHeight(std::string_view ring, float h) {
    const auto r = RingIndex(ring);
    if (!r) return kMarkerOffTarget;
    return h < kUpperHalfHeight ? kMarkerLow[*r] : kMarkerHigh[*r];
}

std::optional<Color> RingColor(std::string_view ring) {
    if (ring == "Giallo") return Color{1, 0.92156863f, 0.015686275f, 1};
    if (ring == "Rosso") return Color{1, 0, 0, 1};
    if (ring == "Blu") return Color{0, 0, 1, 1};
    if (ring == "Nero") return Color{0, 0, 0, 1};
    if (ring == "Bianco") return Color{1, 1, 1, 1};
    return std::nullopt;
}

int ScalePercent(int points, int percentPoints) {
    if (percentPoints == 0) return points;
    const float scaled = static_cast<float>(points) * static_cast<float>(percentPoints) * 0.01f;
    // Half to even, as the points a play is credited with are rounded everywhere else.
    return static_cast<int>(std::nearbyint(scaled));
}

ShotScore ScoreShot(std::string_view target, std::string_view ring, int percentPoints,
                    std::string_view previousColor) {
    ShotScore score;
    if (TargetIndex(target)) {
        score.colorText = std::string(previousColor);
        if (const auto points = RingPoints(target, ring)) {
            score.colorText = std::string(ring);
            score.points = *points;
        }
        score.points = ScalePercent(score.points, percentPoints);
        score.isHitTarget = true;
    } else {
        score.colorText = "Bianco";
    }
    return score;
}

int ExtraPoints(float secondsLeft) {
    const float points = std::trunc(secondsLeft * 100.0f * 0.1f);
    return points <= 0 ? 0 : static_cast<int>(points);
}

Aim AimFromDrag(Vector2 start, Vector2 now, int screenWidth) {
    const float w = static_cast<float>(screenWidth) / 3.0f;
    if (w == 0) return {};
    return {math::Clamp01(-(now.x - start.x) / w), math::Clamp01((now.y - start.y) / w)};
}

float LaunchForce(float carica, float forceMin, float forceMax) {
    return forceMin + carica * (forceMax - forceMin);
}

int LinePointCount(int maxPoints, float elevation) {
    const float count = static_cast<float>(maxPoints) * elevation;
    return count <= 0 ? 0 : static_cast<int>(count);
}

WindIcon WindIconFor(float windValue) {
    if (windValue > 0) return WindIcon::Right;
    if (windValue < 0) return WindIcon::Left;
    return WindIcon::Center;
}

std::string WindText(float windValue) {
    return Fixed(std::fabs(windValue), 1);
}

std::string TravelledText(float z) {
    return Fixed(z * kMetresPerUnit, 2) + " m";
}

std::string MetresText(float metres) {
    return Fixed(metres, 0) + " m";
}

std::string DefaultNumberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

ShotIndicators ShotIndicatorsFor(int lives, bool isHitTarget) {
    ShotIndicators s;
    if (lives < 0) {
        s.isGameOver = true;
        return s;
    }
    if (lives > 3) return s;
    if (lives > 0) s.comingImage = lives - 1;
    if (lives <= 2) {
        s.doneImage = lives;
        s.doneSprite = isHitTarget ? 1 : 2;
    }
    s.isGameOver = lives == 0;
    return s;
}

int HighestTotal(int percentPoints, float shotSeconds) {
    return kScoredShots * (ScalePercent(kRingPoints[2][0], percentPoints) + ExtraPoints(shotSeconds));
}

float ShortestPlaySeconds(float pauseTime) {
    // Intro closed at once; the trial announced (pauseTime, 0.4) and its button's close (0.7).
    const float toTrial = pauseTime + 0.4f + 0.7f;
    // Trial at rest: next-shot button after 3.5 s, its close 0.7, the first-shot sequence 0.3 + 0.4,
    // its button's close 0.7 and the 0.5 s before aiming.
    const float toFirst = 3.5f + 0.7f + 0.3f + 0.4f + 0.7f + 0.5f;
    // A scoring shot at rest: the summary's 4 s, 1.2 s of points, 0.5 s of extra points (then the
    // next-shot button is usable) and the button's close.
    const float toNext = 4.0f + 1.2f + 0.5f + 0.7f;
    // The last shot: summary to its third step, then 2 s to the stored total.
    const float toEnd = 4.0f + 1.2f + 2.0f;
    return toTrial + toFirst + 2 * toNext + toEnd;
}

}  // namespace archery
