/*
 * Builds point sets, not triangles: rings of 24 points around the Y axis, plus poles, a tip or
 * corners. Make fills one list per type, and PrimitiveVertices runs it for all seven types on its
 * first call. Later calls only index that static array, so the references it returns stay valid
 * until the program exits.
 */
#include "engine/physics/PrimitiveMeshes.h"

#include <array>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around an axis: enough for a hull that rolls like the round shape

// Appends to the list. The last angle is 345 degrees, not 360, so the first point is not repeated.
void Ring(std::vector<Vector3>& out, float y, float radius) {
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        out.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
}

std::vector<Vector3> Make(PrimitiveType type) {
    std::vector<Vector3> v;
    switch (type) {
        case PrimitiveType::Cube:
            // The low three bits of i pick the signs of x, y and z: i = 5 (binary 101) gives (0.5,
            // -0.5, 0.5).
            for (int i = 0; i < 8; ++i)
                v.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            break;
        case PrimitiveType::Sphere:
            v.emplace_back(0, 0.5f, 0);
            v.emplace_back(0, -0.5f, 0);
            // Rings 0 and 12 are left out because their radius is zero: each would put 24 copies
            // on a pole already added. k = 6 is the equator.
            for (int k = 1; k < 12; ++k) {
                const float phi = kPi * static_cast<float>(k) / 12;
                Ring(v, 0.5f * std::cos(phi), 0.5f * std::sin(phi));
            }
            break;
        case PrimitiveType::Cylinder:
            Ring(v, 1, 0.5f);
            Ring(v, -1, 0.5f);
            break;
        case PrimitiveType::Capsule:
            v.emplace_back(0, 1, 0);
            v.emplace_back(0, -1, 0);
            for (int k = 1; k <= 6; ++k) {  // the two half-spheres, down to their equators
                const float phi = kPi / 2 * static_cast<float>(k) / 6;
                Ring(v, 0.5f + 0.5f * std::cos(phi), 0.5f * std::sin(phi));
                Ring(v, -0.5f - 0.5f * std::cos(phi), 0.5f * std::sin(phi));
            }
            break;
        case PrimitiveType::Plane:
            for (int i = 0; i < 4; ++i) v.emplace_back((i & 1) ? 5.f : -5.f, 0, (i & 2) ? 5.f : -5.f);
            break;
        case PrimitiveType::Torus: {
            constexpr float kRing = 0.5f, kTube = 0.15f;
            for (int j = 0; j < 12; ++j) {
                // b goes round the tube: j = 0 gives the outermost ring, radius 0.65, and j = 6
                // the innermost, radius 0.35.
                const float b = 2 * kPi * static_cast<float>(j) / 12;
                Ring(v, kTube * std::sin(b), kRing + kTube * std::cos(b));
            }
            break;
        }
        case PrimitiveType::Cone:
            v.emplace_back(0, 0.5f, 0);
            Ring(v, -0.5f, 0.5f);
            break;
    }
    return v;
}
}  // namespace

const std::vector<Vector3>& PrimitiveVertices(PrimitiveType type) {
    // Entries must stand in the enum's order, since the type's value is the index.
    static const std::array<std::vector<Vector3>, 7> all = {
        Make(PrimitiveType::Cube),    Make(PrimitiveType::Sphere), Make(PrimitiveType::Cylinder),
        Make(PrimitiveType::Capsule), Make(PrimitiveType::Plane),  Make(PrimitiveType::Torus),
        Make(PrimitiveType::Cone)};
    return all[static_cast<size_t>(type)];
}
