/*
 * Works out scoring, distance, lane changes, speed blends and spawn draws from plain values. The
 * free functions keep no state, while Run, SpeedBlend and SpawnRules carry theirs from call to
 * call, so a play needs its own fresh copies. SpawnRules::Next picks the kind of round and calls
 * DrawColor for a coloured item; both take chance solely from Draws, so a scripted sequence gives
 * a repeatable result.
 */
#include "games/g01/Rules01.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"

namespace lane01 {

namespace {
constexpr std::array<ItemScore, 5> kScores{{
    {"Green", 750, Color(0, 1, 0, 1), StrikeSound::Anelli},
    {"Blue", 1000, Color(0, 0, 1, 1), StrikeSound::Anelli},
    {"Yellow", 1250, Color(1, 0.92156863f, 0.015686275f, 1), StrikeSound::Anelli},
    {"Red", -200, Color(1, 0, 0, 1), StrikeSound::QuadratoRosso},
    {"Advertising", 2500, Color(1, 1, 1, 1), StrikeSound::BonusPubblicita},
}};
}  // namespace

std::optional<ItemScore> ScoreOf(std::string_view typeObstacle) {
    for (const ItemScore& score : kScores)
        if (score.type == typeObstacle) return score;
    return std::nullopt;
}

int ScaledPoints(int points, int percentPoints) {
    if (percentPoints == 0) return points;
    const float scaled = static_cast<float>(points) * static_cast<float>(percentPoints) * 0.01f;
    // rintf rounds in the current mode, which is to nearest with ties to even.
    return static_cast<int>(std::rint(scaled));
}

std::string ScoreText(int points) {
    return points < 0 ? std::to_string(points) : "+ " + std::to_string(points);
}

float ScoreTextX(float itemX) {
    return itemX < 0 ? -300.0f : itemX > 0 ? 300.0f : 0.0f;
}

bool AddToTotal(int& total, int amount) {
    // Summed in 64 bits so that the range test comes before any overflow. With 100 in the total,
    // -200 is refused and 100 stays; a sum above INT32_MAX is refused the same way.
    const long long sum = static_cast<long long>(total) + amount;
    if (sum < 0 || sum > INT32_MAX) return false;
    total = static_cast<int>(sum);
    return true;
}

int ExtraPoints(float timeLeft) {
    const float extra = std::trunc(timeLeft * 100.0f);
    return extra <= 0 ? 0 : static_cast<int>(extra);
}

Run::Step Run::Advance(float speed, float dt) {
    distanceTravelled += speed * dt;
    Step step;
    step.gameOver = distanceTravelled >= kDistanceToTarget;
    // The flag keeps the line from being placed again on later steps. One long step can report
    // both the line and the end of the play.
    if (!finishLinePlaced && distanceTravelled >= kDistanceFinishLine) {
        finishLinePlaced = true;
        step.placeFinishLine = true;
    }
    return step;
}

std::optional<float> ChangeLane(float currentLane, float direction) {
    // `direction` is a distance, not a lane count: from 1.2, a change of -1.2 gives lane 0, while
    // +1.2 gives 2.4 and is refused.
    const float target = currentLane + direction;
    // A hair of slack: three lane steps of 1.2 in single precision do not land exactly on ±1.2.
    constexpr float kSlack = 1e-4f;
    if (target < -kLaneSpacing - kSlack || target > kLaneSpacing + kSlack) return std::nullopt;
    // Snapped to the lane it meant, so that repeated changes never drift off the lanes.
    return std::round(target / kLaneSpacing) * kLaneSpacing;
}

Swipe ClassifySwipe(Vector2 start, Vector2 now, float screenWidth) {
    if (screenWidth <= 0) return Swipe::None;
    // Both axes are divided by the width, so they compare on one scale; at 1080 pixels the
    // threshold is 10.8 pixels.
    const Vector2 d = (now - start) / screenWidth;
    if (glm::length(d) <= 0.01f) return Swipe::None;
    if (std::abs(d.y) > std::abs(d.x)) return Swipe::Vertical;
    return d.x < 0 ? Swipe::Left : Swipe::Right;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0) return to;
    return from + delta / distance * maxStep;
}

std::optional<float> SpeedBlend::Step(float dt) {
    if (progress >= 1) return std::nullopt;
    // From 15 to 30 over 0.5 s with steps of 0.25 s, the answers are 22.5, 30, then none. A zero
    // duration jumps straight to `b`.
    progress += d > 0 ? static_cast<double>(dt) / d : 1.0;
    return a + (b - a) * static_cast<float>(std::min(progress, 1.0));
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Draws Draws::FromRandom() {
    return {[] { return Random::Value(); }, [](int min, int max) { return Random::Range(min, max); }};
}

const char* ColorName(ItemColor color) {
    switch (color) {
        case ItemColor::Red: return "Red";
        case ItemColor::Green: return "Green";
        case ItemColor::Yellow: return "Yellow";
        case ItemColor::Blue: return "Blue";
    }
    return "Red";
}

float LaneX(int index) {
    return (static_cast<float>(index) - 1) * kLaneSpacing;
}

ItemColor SpawnRules::DrawColor(Draws& draws, int total) {
    if (draws.value() < 0.3f) return ItemColor::Red;
    const float v = draws.value();
    const bool belowRedTotal = total < kRedTotal;
    // While no limit is reached, the second draw splits into yellow below 0.3, blue up to 0.5 and
    // green above. A yellow that has run out falls through to the blue test, and blue to green.
    if (v < 0.3f && counterYellow < kMaxYellow && belowRedTotal) {
        ++counterYellow;
        return ItemColor::Yellow;
    }
    if (v < 0.5f && counterBlue < kMaxBlue && belowRedTotal) {
        ++counterBlue;
        return ItemColor::Blue;
    }
    if (counterGreen > kMaxGreen || !belowRedTotal) return ItemColor::Red;
    ++counterGreen;
    return ItemColor::Green;
}

Round SpawnRules::Next(Draws& draws, double now, int total) {
    Round round;
    const float r = draws.value();
    if (r <= 0.8f) {
        ++counter;
        // With both times starting at 0, the first bonus can come at 9 s, on the first item round
        // from then on.
        if (now - lastActionTime >= kBonusInterval && actionCounter < kMaxActions) {
            ++actionCounter;
            lastActionTime = now;
            round.kind = Round::Bonus;
            // Each bonus item takes the next sponsor image; past the last it keeps its own.
            if (valueAdvertising < kSponsorImages) round.sponsorImage = valueAdvertising++;
            round.x = draws.range(0, 2) == 0 ? -kLaneSpacing : kLaneSpacing;
        } else {
            round.kind = Round::Item;
            round.color = DrawColor(draws, total);
            round.x = LaneX(draws.range(0, 3));
        }
        canEnterElse = true;
        return round;
    }
    // The flag is set again by an item or bonus round, so two enemies never come without one
    // between them.
    if (canEnterElse && now - lastElseTime >= kEnemyInterval) {
        round.kind = Round::Enemy;
        canEnterElse = false;
        lastElseTime = now;
    }
    return round;
}

}  // namespace lane01
