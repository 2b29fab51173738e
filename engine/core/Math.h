#pragma once
// Vectors, rotations and colours. Axes follow the usual game convention: +X right, +Y up,
// +Z forward (left-handed); angles in the public API are degrees.
#include <algorithm>
#include <cmath>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    /// A colour from 0–255 channels.
    static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace math {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
constexpr float kRad2Deg = 180.f / 3.14159265358979f;

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
/// Moves `current` toward `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

/// Rotation from Euler angles in degrees, applied Z, then X, then Y.
inline Quaternion Euler(float x, float y, float z) {
    const Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of Euler().
Vector3 EulerAngles(Quaternion q);
/// Rotation of `angle` degrees about `axis`.
inline Quaternion AngleAxis(float angle, Vector3 axis) { return glm::angleAxis(angle * kDeg2Rad, glm::normalize(axis)); }
/// Rotation whose forward (+Z) looks along `forward` with `up` as near up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
/// Spherical blend between two rotations, t clamped to 0…1.
inline Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, Clamp01(t)); }
/// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
}  // namespace math
