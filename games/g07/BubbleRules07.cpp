/*
 * Works out a play's numbers from plain values: the class of a waste bubble, the end by count, the
 * extra points and the pose of the flying product image. ChooseWasteClass and CountBurst advance
 * the counters in their structs, so each must be called once per bubble; the class lookups, the
 * counter's text, ExtraPoints07 and At change nothing.
 */
#include "games/g07/BubbleRules07.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace {
// The index of the first element equal to `value`: the classes are found through their depth.
int IndexOf(const std::vector<float>& values, float value) {
    const auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

BubbleClass07 ClassAt(const std::vector<float>& depths, const std::vector<float>& scales,
                      const std::vector<int>& points, int index) {
    GIOSTRA_ASSERT(index >= 0 && index < static_cast<int>(depths.size()), "no such bubble class");
    // Entries with equal depths share one class: with depths 0.2, 0.2, 0.1, index 1 gets the scale
    // and points of index 0. With distinct depths, found equals index.
    const int found = IndexOf(depths, depths[index]);
    GIOSTRA_ASSERT(found < static_cast<int>(scales.size()) && found < static_cast<int>(points.size()),
                   "a bubble class table is shorter than its depths");
    return {depths[found], scales[found], points[found]};
}
}  // namespace

BubbleClass07 BubbleTables07::WasteClass(int index) const {
    return ClassAt(zPositionsWastes, scaleValuesWastes, pointsValuesWastes, index);
}

BubbleClass07 BubbleTables07::AnimalClass(int index) const {
    return ClassAt(zPositionsAnimals, scaleValuesAnimals, pointsValuesAnimals, index);
}

// A class that is used up passes its draws on: r = 0.3 with 50 of class 2 handed out meets the
// next test, 0.3 < 0.9, and becomes class 1. At 38000 points all three tests fail, as they do for
// r = 1, and the last line gives class 2 without counting it.
BubbleClass07 BubbleTables07::ChooseWasteClass(float r, int points) {
    if (r < 0.5f && counterPos2 < kMaxPos2 && points < kRichPlayPoints) {
        ++counterPos2;
        return WasteClass(2);
    }
    if (r < 0.9f && counterPos1 < kMaxPos1 && points < kRichPlayPoints) {
        ++counterPos1;
        return WasteClass(1);
    }
    if (r < 1.0f && counterPos0 < kMaxPos0 && points <= kRichPlayPoints - 1) {
        ++counterPos0;
        return WasteClass(0);
    }
    return WasteClass(2);
}

bool BubbleTally07::CountBurst(int point) {
    if (point <= 0)
        ++counterAnimal;
    else
        ++counterWaste;
    // The end is the scene's own maximum: with a changed maximum, the points (which stop at it)
    // and the counter's text (which stops at it) would otherwise disagree with the end.
    return counterWaste >= maxCounterWaste;
}

int BubbleTally07::ShownCounterWaste() const {
    return std::min(counterWaste, maxCounterWaste);
}

std::string BubbleTally07::CounterText() const {
    return std::to_string(ShownCounterWaste()) + " / " + std::to_string(maxCounterWaste);
}

void SpawnIntervals07::UseHelpIntervals() {
    minSpawnBubbleAnimals = 1.0f;
    maxSpawnBubbleAnimals = 1.2f;
    minSpawnBubbleWastes = 0.4f;
    maxSpawnBubbleWastes = 0.6f;
}

int ExtraPoints07(float secondsLeft) {
    // Truncated after the multiplication, so parts of a second count: 10.5 s gives 4200, 0.006 s
    // gives 2, and a clock below zero gives 0.
    const float extra = std::trunc(secondsLeft * 100.0f * 4.0f);
    return extra <= 0 ? 0 : static_cast<int>(extra);
}

// Each stage takes its length off elapsed before the next looks at it. At 1.15 s, 0.65 and then
// 0.15 remain, which is half of the growth: scale 0.305. Growth starts at kFrom whatever fromScale
// was, so the change is seamless only for an image that set out at 0.21.
ProductFlyOut07::Pose ProductFlyOut07::At(Vector3 from, float fromScale, float elapsed) {
    if (elapsed < kMove) return {math::Lerp(from, kTarget, elapsed / kMove), fromScale};
    elapsed -= kMove;
    if (elapsed < kHold) return {kTarget, fromScale};
    elapsed -= kHold;
    if (elapsed < kGrow) return {kTarget, math::Lerp(kFrom, kTo, elapsed / kGrow)};
    elapsed -= kGrow;
    return {kTarget, math::Lerp(kTo, 0.0f, elapsed / kShrink)};
}
