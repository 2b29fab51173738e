/*
 * Produces seeded pseudo-random numbers from a four-word state, either the process-wide one behind
 * Current or one held by each RandomStream. Both are filled by Seeded and stepped by Next, so
 * equal seeds give equal sequences. The shaped draws are built on NextBits, so changing how many
 * draws a method takes shifts every later result.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace {
// xoshiro128** : small, fast, and the same sequence on every platform for a seed.
struct State {
    uint32_t s[4];
};

// k must stay within 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// Stretches one 32-bit seed into four well mixed words, so that neighbouring seeds do not begin
// with similar states.
State Seeded(uint32_t seed) {
    State st{};
    uint64_t x = seed;
    for (auto& word : st.s) word = SplitMix(x);
    return st;
}

State& Current() {
    // The fixed seed makes every run draw the same sequence until InitState is called.
    static State state = Seeded(0x61757261u);
    return state;
}

uint32_t Next(uint32_t (&s)[4]) {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is changed below; the order of these steps defines the sequence.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int MapOnto(uint32_t bits, int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, because max - min can overflow an int. For bits 0x80000000 and the
    // range 1 to 7, span is 6, pick is 3 and the result is 4.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 bits onto the span without the modulo's bias toward small values.
    const uint64_t pick = (static_cast<uint64_t>(bits) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}
}  // namespace

uint32_t Random::NextBits() { return Next(Current().s); }

RandomStream::RandomStream(uint32_t seed) {
    const State st = Seeded(seed);
    for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
}

uint32_t RandomStream::NextBits() { return Next(s_); }

int RandomStream::Range(int min, int max) { return max <= min ? min : MapOnto(NextBits(), min, max); }

void Random::InitState(uint32_t seed) { Current() = Seeded(seed); }

// An empty range returns min without drawing, so it leaves the sequence where it was.
int Random::Range(int min, int max) { return max <= min ? min : MapOnto(NextBits(), min, max); }

float Random::Value() { return static_cast<float>(NextBits() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.28318530718f);
    // The square root spreads points evenly over the area: a quarter of the draws fall within
    // radius 0.5, which holds a quarter of the circle.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    // An even z with an even angle covers the sphere evenly, as equal slices of height have equal
    // surface area.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.28318530718f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}
