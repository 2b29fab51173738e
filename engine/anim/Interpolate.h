#pragma once
// Blending of the value types that clips and tweens animate. Continuous types (float, Vector2,
// Vector3, Color) blend linearly; every other type (bool, sprites, ...) holds its value until the
// next key. At t >= 1 the end value itself is returned, never a rounded neighbour of it.
#include <type_traits>

#include "engine/core/Math.h"

namespace anim {

/// True for the value types that blend linearly; the others step from key to key.
template <typename T>
inline constexpr bool kContinuous = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// start + (end − start) × t, t clamped to 0…1; exactly `end` once t reaches 1.
template <typename T>
T Blend(const T& start, const T& end, float t) {
    static_assert(kContinuous<T>, "only float, Vector2, Vector3 and Color blend");
    if (!(t > 0)) return start;  // also catches NaN
    if (t >= 1) return end;
    if constexpr (std::is_same_v<T, Color>) {
        return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t,
                start.b + (end.b - start.b) * t, start.a + (end.a - start.a) * t};
    } else {
        return start + (end - start) * t;
    }
}

}  // namespace anim
