/*
 * Holds the arithmetic of a play apart from the scene: counting the harvest, drawing batches and
 * waits, and looking up drawing rows and flash phases. Apart from the harvest's counter and the
 * random source, results depend on the arguments alone.
 */
#include "games/g12/FruitRules12.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Random.h"

void Harvest12::Recount() {
    itemsRemaings = std::max(0, itemsInitials - itemsTaken_);
}

bool Harvest12::TakeFruit() {
    // A grab after the last fruit returns false, so the end is reported once.
    if (!IsOpen()) return false;
    ++itemsTaken_;
    Recount();
    return itemsRemaings == 0;
}

std::vector<SpawnSlot12> DrawBatch12(int pointCount, float probabilitySpawnTarget) {
    std::vector<SpawnSlot12> batch;
    if (pointCount <= 0) return batch;
    const int n = std::min(Random::Range(1, kMaxBatch12 + 1), pointCount);
    // A partial shuffle: the first n places end up holding n different points.
    std::vector<int> points(static_cast<size_t>(pointCount));
    std::iota(points.begin(), points.end(), 0);
    for (int i = 0; i < n; ++i) {
        // Place i is swapped with itself or a later one, so points already drawn cannot come up
        // again.
        std::swap(points[i], points[Random::Range(i, pointCount)]);
        batch.push_back({points[i], Random::Value() <= probabilitySpawnTarget});
    }
    return batch;
}

float DrawSpawnWait12(float minSeconds, float maxSeconds) {
    return Random::Range(minSeconds, maxSeconds);
}

std::optional<DrawingRow12> DrawingRowAt12(float y) {
    static constexpr struct {
        float y;
        DrawingRow12 row;
    } kRows[] = {{-1.83f, {4, -0.01f}}, {-1.07f, {3, 0}}, {-0.48f, {2, 0.01f}}};
    for (const auto& r : kRows)
        if (std::fabs(y - r.y) <= kRowTolerance12) return r.row;
    return std::nullopt;
}

bool HandShowsFlashColour12(float elapsed, float frequency) {
    if (frequency <= 0) return false;
    const float period = 1.0f / frequency;
    // At 2 flashes per second the period is 0.5 s: 0.1 s gives false, 0.3 s gives true.
    return std::fmod(elapsed, period) >= period / 2;
}
