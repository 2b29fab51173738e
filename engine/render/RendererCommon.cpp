// Backend-independent parts of drawing: the order of blended things and line geometry.
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace giostra::render {

// An unset name reads as zero, so callers cannot tell it from one set to zero.
glm::vec4 Renderer::GlobalVector(const std::string& name) const {
    auto it = globals.find(name);
    return it == globals.end() ? glm::vec4(0) : it->second;
}

std::vector<BlendedItem> BlendedQueue(const WorldPass& pass) {
    glm::vec3 eye = pass.camera.position, fwd = Forward(pass.camera);
    // Depth runs along the view direction rather than as straight distance, and is negative behind
    // the eye.
    auto depth = [&](glm::vec3 p) { return glm::dot(p - eye, fwd); };
    std::vector<BlendedItem> q;
    for (size_t i = 0; i < pass.meshes.size(); ++i) {
        const MeshDraw& m = pass.meshes[i];
        if (m.material.transparent)
            q.push_back({BlendedItem::Mesh, i, m.sortingOrder, depth(glm::vec3(m.model[3]))});
    }
    for (size_t i = 0; i < pass.sprites.size(); ++i) {
        const SpriteDraw& s = pass.sprites[i];
        q.push_back({BlendedItem::Sprite, i, s.sortingOrder, depth(glm::vec3(s.model[3]))});
    }
    for (size_t i = 0; i < pass.particles.size(); ++i) {
        const ParticleDraw& p = pass.particles[i];
        // An empty effect has no centre; skipping it also avoids dividing by zero below.
        if (p.billboards.empty()) continue;
        glm::vec3 c{0};
        for (const Billboard& b : p.billboards) c += b.position;
        q.push_back({BlendedItem::Particles, i, p.sortingOrder, depth(c / float(p.billboards.size()))});
    }
    for (size_t i = 0; i < pass.lines.size(); ++i) {
        const LineDraw& l = pass.lines[i];
        if (l.points.size() < 2) continue;
        glm::vec3 c{0};
        for (glm::vec3 p : l.points) c += p;
        q.push_back({BlendedItem::Line, i, l.sortingOrder, depth(c / float(l.points.size()))});
    }
    // Lower sorting order draws first, and depth decides only between equals, farthest first. Full
    // ties keep the order of insertion: meshes, sprites, particles, lines.
    std::stable_sort(q.begin(), q.end(), [](const BlendedItem& a, const BlendedItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    return q;
}

std::vector<LineVertex> BuildLineStrip(const LineDraw& line, glm::vec3 cameraPosition) {
    std::vector<glm::vec3> pts = line.points;
    // Closing the loop repeats the first point, so the last segment gets its own length and
    // vertices.
    if (line.loop && pts.size() > 2) pts.push_back(pts.front());
    std::vector<LineVertex> out;
    if (pts.size() < 2) return out;
    std::vector<float> along(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // If all points coincide, a total of 1 keeps t at 0 instead of dividing by zero.
    float total = along.back() > 0 ? along.back() : 1;
    out.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        // In a closed loop the last entry equals the first, so the neighbour across the seam is
        // one further in. Both ends then share one tangent and the joint matches.
        glm::vec3 prev = i > 0 ? pts[i - 1] : (line.loop && pts.size() > 2 ? pts[pts.size() - 2] : pts[i]);
        glm::vec3 next = i + 1 < pts.size() ? pts[i + 1] : (line.loop && pts.size() > 2 ? pts[1] : pts[i]);
        glm::vec3 tangent = next - prev;
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = {1, 0, 0};
        glm::vec3 toEye = cameraPosition - pts[i];
        glm::vec3 side = glm::cross(glm::normalize(tangent), toEye);
        // A segment pointing straight at the eye has no sideways direction. The small z in the
        // substitute axis keeps the cross product non-zero for vertical lines.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(glm::normalize(tangent), glm::vec3(0, 1, 0.01f));
        side = glm::normalize(side);
        float t = along[i] / total;
        // Widths 0.06 and 0.2 at t = 0.5 give 0.13, so each edge moves 0.065 from the centre.
        float half = (line.startWidth + (line.endWidth - line.startWidth) * t) * 0.5f;
        Color c = glm::mix(line.startColor, line.endColor, t);
        out.push_back({pts[i] + side * half, {t, 0}, c});
        out.push_back({pts[i] - side * half, {t, 1}, c});
    }
    return out;
}

}  // namespace giostra::render
