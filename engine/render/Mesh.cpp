#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace giostra::render {
namespace {

// One point of a profile swept around the y axis: distance from the axis, height, the
// profile's outward normal (in the r–y plane) and the texture's v.
struct ProfilePoint {
    float r, y;
    glm::vec2 normal;
    float v;
};

// Sweeps each strip of profile points around y. A strip is a run of points sharing vertices;
// separate strips give hard edges (a cylinder's rim). The profile must run so that its outward
// normal is on its right when it moves down (r grows to the right): then cross(du, dv) points
// out and the triangles face out.
void Revolve(MeshData& mesh, const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
    for (const auto& strip : strips) {
        auto base = std::uint32_t(mesh.positions.size());
        for (const ProfilePoint& p : strip) {
            for (int s = 0; s <= segments; ++s) {
                float u = float(s) / float(segments);
                float phi = u * glm::two_pi<float>();
                float c = std::cos(phi), sn = std::sin(phi);
                mesh.positions.push_back({p.r * c, p.y, p.r * sn});
                mesh.normals.push_back(
                    glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * sn)));
                mesh.uvs.push_back({u, p.v});
            }
        }
        auto row = std::uint32_t(segments + 1);
        for (std::uint32_t j = 0; j + 1 < strip.size(); ++j) {
            for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
                std::uint32_t p00 = base + j * row + s, p10 = p00 + 1;
                std::uint32_t p01 = p00 + row, p11 = p01 + 1;
                // Skip the zero-area halves at the axis (poles, apex, cap centres).
                if (strip[j].r > 0) mesh.indices.insert(mesh.indices.end(), {p00, p10, p01});
                if (strip[j + 1].r > 0) mesh.indices.insert(mesh.indices.end(), {p10, p11, p01});
            }
        }
    }
}

// Quarter or half circle of the profile from angle a0 to a1 (0 points out along r, π/2 up),
// centred at (0, centreY), swept toward decreasing angles so it runs downward on the outside.
void Arc(std::vector<ProfilePoint>& out, float radius, float centreY, float a0, float a1, int steps, float v0,
         float v1) {
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        float a = a0 + (a1 - a0) * t;
        glm::vec2 n{std::cos(a), std::sin(a)};
        float r = radius * n.x;
        if (r < radius * 1e-5f) r = 0;  // the pole: exactly on the axis, not a hair off it
        out.push_back({r, centreY + radius * n.y, n, v0 + (v1 - v0) * t});
    }
}

}  // namespace

MeshData MakeCube(float size) {
    MeshData mesh;
    float h = size * 0.5f;
    // Per face: the outward normal, and the texture's right and up as seen from outside. In a
    // left-handed world right × up = −normal (by the cross-product formula).
    struct Face {
        glm::vec3 n, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        auto base = std::uint32_t(mesh.positions.size());
        const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (glm::vec2 c : corners) {
            mesh.positions.push_back(h * (f.n + (2 * c.x - 1) * f.right + (2 * c.y - 1) * f.up));
            mesh.normals.push_back(f.n);
            mesh.uvs.push_back(c);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    return mesh;
}

MeshData MakeSphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> strip;
    Arc(strip, radius, 0, glm::half_pi<float>(), -glm::half_pi<float>(), rings, 1, 0);
    MeshData mesh;
    Revolve(mesh, {strip}, segments);
    return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // The texture wraps the side; each cap shows the bottom and top rows' colour toward its centre.
    std::vector<ProfilePoint> top = {{0, h, {0, 1}, 1}, {radius, h, {0, 1}, 1}};
    std::vector<ProfilePoint> side = {{radius, h, {1, 0}, 1}, {radius, -h, {1, 0}, 0}};
    std::vector<ProfilePoint> bottom = {{radius, -h, {0, -1}, 0}, {0, -h, {0, -1}, 0}};
    MeshData mesh;
    Revolve(mesh, {top, side, bottom}, segments);
    return mesh;
}

MeshData MakeCapsule(float radius, float height, int segments, int capRings) {
    float straight = std::max(0.0f, height * 0.5f - radius);
    float total = 2 * (straight + radius);
    auto v = [&](float y) { return (y + straight + radius) / total; };
    std::vector<ProfilePoint> strip;
    Arc(strip, radius, straight, glm::half_pi<float>(), 0, capRings, v(straight + radius), v(straight));
    strip.pop_back();  // the straight part begins where the cap ends
    strip.push_back({radius, straight, {1, 0}, v(straight)});
    strip.push_back({radius, -straight, {1, 0}, v(-straight)});
    std::vector<ProfilePoint> lower;
    Arc(lower, radius, -straight, 0, -glm::half_pi<float>(), capRings, v(-straight), 0);
    strip.insert(strip.end(), lower.begin() + 1, lower.end());
    MeshData mesh;
    Revolve(mesh, {strip}, segments);
    return mesh;
}

MeshData MakePlane(float width, float depth, int subdivisions) {
    MeshData mesh;
    int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float u = float(i) / float(n), v = float(j) / float(n);
            mesh.positions.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            mesh.normals.push_back({0, 1, 0});
            mesh.uvs.push_back({u, v});
        }
    }
    auto row = std::uint32_t(n + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(n); ++j) {
        for (std::uint32_t i = 0; i < std::uint32_t(n); ++i) {
            std::uint32_t p00 = j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
            mesh.indices.insert(mesh.indices.end(), {p00, p01, p10, p10, p01, p11});
        }
    }
    return mesh;
}

MeshData MakeTorus(float ringRadius, float tubeRadius, int segments, int tubeSegments) {
    // The tube's cross-section, starting at its top and running down its outer side first.
    std::vector<ProfilePoint> strip;
    for (int i = 0; i <= tubeSegments; ++i) {
        float t = float(i) / float(tubeSegments);
        float a = glm::half_pi<float>() - t * glm::two_pi<float>();
        glm::vec2 n{std::cos(a), std::sin(a)};
        strip.push_back({ringRadius + tubeRadius * n.x, tubeRadius * n.y, n, 1 - t});
    }
    MeshData mesh;
    Revolve(mesh, {strip}, segments);
    return mesh;
}

MeshData MakeCone(float radius, float height, int segments) {
    float h = height * 0.5f;
    glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    std::vector<ProfilePoint> side = {{0, h, slant, 1}, {radius, -h, slant, 0}};
    std::vector<ProfilePoint> base = {{radius, -h, {0, -1}, 0}, {0, -h, {0, -1}, 0}};
    MeshData mesh;
    Revolve(mesh, {side, base}, segments);
    return mesh;
}

}  // namespace giostra::render
