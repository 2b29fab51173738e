#pragma once
// One seedable random source for the whole process, with the engine's usual ranges.
#include <cstdint>

#include "engine/core/Math.h"

class Random {
public:
    /// Restarts the sequence from a seed.
    static void InitState(uint32_t seed);
    /// An integer in [min, max): the maximum is excluded (min when the range is empty).
    static int Range(int min, int max);
    /// A float in [min, max]: both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float Value();
    /// A point inside the unit circle.
    static Vector2 InsideUnitCircle();
    /// A point on the unit sphere.
    static Vector3 OnUnitSphere();
    /// Raw 32 random bits.
    static uint32_t NextBits();
};

/// A random source of its own, with the process-wide source's sequence for a seed: a game rule
/// that must replay elsewhere draws from one, so that what else the scene draws (effects, hints)
/// does not move its sequence.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed);
    /// Raw 32 random bits.
    uint32_t NextBits();
    /// An integer in [min, max): the maximum is excluded (min when the range is empty).
    int Range(int min, int max);

private:
    uint32_t s_[4];
};
