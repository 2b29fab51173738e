// Cameras, conversions and generated geometry: pure math, no GL.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace giostra::render;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

struct CameraCase {
    const char* name;
    Camera camera;
    glm::vec2 screen;
};

// One camera is changed step by step and copied into each case, so later cases inherit earlier
// settings: the partial viewport keeps the position, rotation and field of view of the case before
// it.
std::vector<CameraCase> Cameras() {
    std::vector<CameraCase> cases;
    Camera c;
    cases.push_back({"perspective, default", c, {540, 960}});
    c.position = {3, 5, -4};
    // The position must be set first, because the direction to the target (0, 1, 2) is measured
    // from it.
    c.rotation = LookRotation(glm::vec3(0, 1, 2) - c.position);
    c.fieldOfView = 40;
    cases.push_back({"perspective, looking down at a point", c, {1080, 1920}});
    c.viewport = {0.25f, 0.1f, 0.5f, 0.6f};
    cases.push_back({"perspective, partial viewport", c, {800, 600}});
    Camera o;
    o.orthographic = true;
    o.orthographicSize = 4;
    o.position = {1, 2, -10};
    cases.push_back({"orthographic", o, {540, 960}});
    // The right-hand rotation applies first, so the camera is aimed and then rolled by 30° about
    // the world's z axis.
    o.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) * LookRotation({0.2f, -0.3f, 1});
    cases.push_back({"orthographic, rolled", o, {960, 540}});
    return cases;
}

}  // namespace

TEST(CameraMath, LookRotationPointsForwardAndKeepsUpright) {
    // The last two directions are parallel to the usual up vector, where a plain cross product
    // with it would be zero.
    const glm::vec3 dirs[] = {{0, 0, 1},      {1, 0, 0}, {0.3f, -0.8f, 0.5f},
                              {-1, 0.2f, -1}, {0, 1, 0}, {0, -1, 0}};
    for (glm::vec3 d : dirs) {
        glm::quat q = LookRotation(d);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(d), 1e-5f, "forward");
        glm::vec3 up = q * glm::vec3(0, 1, 0), right = q * glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::dot(up, glm::normalize(d)), 0, 1e-5f);
        // Left-handed: right = up × forward, and right stays horizontal for a level up vector.
        ExpectNear(right, glm::cross(up, q * glm::vec3(0, 0, 1)), 1e-5f, "handedness");
        // Directions within about 8° of vertical are left out, since there the up vector no longer
        // settles which way is level.
        if (std::abs(d.y) < 0.99f * glm::length(d)) {
            EXPECT_NEAR(right.y, 0, 1e-5f);
        }
    }
}

TEST(CameraMath, ScreenPointsMatchTheGlProjection) {
    // The conversions must agree with what the GPU does with the view and projection matrices.
    for (const CameraCase& c : Cameras()) {
        SCOPED_TRACE(c.name);
        Rect px = PixelRect(c.camera, c.screen);
        glm::mat4 vp = ProjectionMatrix(c.camera, Aspect(c.camera, c.screen)) * ViewMatrix(c.camera);
        const glm::vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 0.5f, 6}, {0.3f, -1, 1.5f}};
        for (glm::vec3 w : points) {
            glm::vec3 s = WorldToScreenPoint(c.camera, w, c.screen);
            // Here z is the depth along the view direction. Points behind the camera or in front
            // of the near plane have no useful projection.
            if (s.z <= c.camera.nearClip) continue;
            glm::vec4 clip = vp * glm::vec4(w, 1);
            // The perspective divide; with an orthographic projection w is 1 and it changes
            // nothing.
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Maps -1…1 onto the viewport's pixels: 0 lands in its middle, and px.x shifts the
            // result when the viewport doesn't start at the screen's edge.
            EXPECT_NEAR(s.x, px.x + (ndc.x + 1) * 0.5f * px.width, 1e-2f);
            EXPECT_NEAR(s.y, px.y + (ndc.y + 1) * 0.5f * px.height, 1e-2f);
            // Depth is measured along the forward axis and is not the straight distance to the
            // point, which would be longer off-centre.
            EXPECT_NEAR(s.z, glm::dot(w - c.camera.position, Forward(c.camera)), 1e-4f);
            ExpectNear(ScreenToWorldPoint(c.camera, s, c.screen), w, 1e-3f, "round trip");
        }
    }
}

TEST(CameraMath, KnownScreenPositions) {
    Camera c;  // at (0, 0, −10) looking along +z, 60° vertical field of view
    glm::vec2 screen{540, 960};
    ExpectNear(WorldToScreenPoint(c, {0, 0, 0}, screen), {270, 480, 10}, 1e-3f, "centre");
    // The top edge of the view at distance 10 is 10 × tan 30° up.
    float top = 10 * std::tan(glm::radians(30.0f));
    // Half the view height at this depth is about 5.77. It lands on y = 960, so screen y counts
    // upwards from the bottom.
    ExpectNear(WorldToScreenPoint(c, {0, top, 0}, screen), {270, 960, 10}, 1e-2f, "top edge");
    // +x is to the right on screen (left-handed world).
    EXPECT_GT(WorldToScreenPoint(c, {1, 0, 0}, screen).x, 270);
    // Half the width is half the height times 540 / 960, about 3.25.
    ExpectNear(ScreenToWorldPoint(c, {540, 480, 10}, screen), {top * 540 / 960, 0, 0}, 1e-3f, "right edge");

    Camera o;
    o.orthographic = true;
    o.orthographicSize = 5;
    o.position = {0, 0, -10};
    // The orthographic size is half the height, so half the width is 5 × 540 / 960 = 2.8125. The
    // depth is 3 + 10 = 13.
    ExpectNear(WorldToScreenPoint(o, {2.8125f, 5, 3}, screen), {540, 960, 13}, 1e-3f, "ortho corner");
    // Pixel (0, 0) is the bottom left corner, and a depth of 4 from z = -10 gives z = -6.
    ExpectNear(ScreenToWorldPoint(o, {0, 0, 4}, screen), {-2.8125f, -5, -6}, 1e-3f, "ortho origin");
}

TEST(CameraMath, RaysPassThroughTheScreenPoint) {
    for (const CameraCase& c : Cameras()) {
        SCOPED_TRACE(c.name);
        const glm::vec2 taps[] = {{10, 20}, c.screen * 0.5f, {c.screen.x - 3, c.screen.y * 0.8f}};
        for (glm::vec2 tap : taps) {
            Ray ray = ScreenPointToRay(c.camera, tap, c.screen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // The origin is on the near plane, and every point of the ray projects onto the tap.
            EXPECT_NEAR(glm::dot(ray.origin - c.camera.position, Forward(c.camera)), c.camera.nearClip,
                        1e-4f);
            for (float d : {0.0f, 5.0f, 50.0f}) {
                glm::vec3 s = WorldToScreenPoint(c.camera, ray.GetPoint(d), c.screen);
                EXPECT_NEAR(s.x, tap.x, 0.05f);
                EXPECT_NEAR(s.y, tap.y, 0.05f);
            }
        }
    }
    // A tap in the middle of an upright camera hits the ground where expected.
    Camera c;
    c.position = {0, 10, 0};
    // Looking straight down is parallel to the usual up, so a second vector says which way the top
    // of the screen points.
    c.rotation = LookRotation({0, -1, 0}, {0, 0, 1});
    Ray down = ScreenPointToRay(c, {270, 480}, {540, 960});
    ExpectNear(down.direction, {0, -1, 0}, 1e-5f, "straight down");
}

// ---------------------------------------------------------------- meshes

struct MeshCase {
    const char* name;
    MeshData mesh;
    // False only for the plane, which encloses no volume.
    bool closed;
    glm::vec3 extent;  // expected bounding box size
};

TEST(GeneratedMeshes, FacesPointOutAndDataIsConsistent) {
    // The extents follow from the arguments: the torus spans 2 × (0.5 + 0.2) = 1.4 across and 2 ×
    // 0.2 = 0.4 in height, and the capsule's 2 includes both caps.
    const MeshCase cases[] = {
        {"cube", MakeCube(2), true, {2, 2, 2}},
        {"sphere", MakeSphere(0.5f), true, {1, 1, 1}},
        {"cylinder", MakeCylinder(0.5f, 2), true, {1, 2, 1}},
        {"capsule", MakeCapsule(0.5f, 2), true, {1, 2, 1}},
        {"plane", MakePlane(10, 6, 5), false, {10, 0, 6}},
        {"torus", MakeTorus(0.5f, 0.2f), true, {1.4f, 0.4f, 1.4f}},
        {"cone", MakeCone(0.5f, 1), true, {1, 1, 1}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        // Positions, normals and texture coordinates share one index, so the sizes must agree
        // before the loops below read them together.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both bounds.
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (size_t i = 0; i < m.positions.size(); ++i) {
            lo = glm::min(lo, m.positions[i]);
            hi = glm::max(hi, m.positions[i]);
            EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-4f);
            EXPECT_GE(m.uvs[i].x, -1e-6f);
            EXPECT_LE(m.uvs[i].x, 1 + 1e-6f);
            EXPECT_GE(m.uvs[i].y, -1e-6f);
            EXPECT_LE(m.uvs[i].y, 1 + 1e-6f);
        }
        ExpectNear(hi - lo, c.extent, 2e-3f, "extent");
        double area = 0;
        double signedVolume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            // Has to come before the positions are read; a failed ASSERT leaves the test instead
            // of indexing past the end.
            for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[t + k], m.positions.size());
            glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      cc = m.positions[m.indices[t + 2]];
            // The length of this cross product is twice the triangle's area, and its direction is
            // the facing given by the index order.
            glm::vec3 n = glm::cross(b - a, cc - a);
            float len = glm::length(n);
            // Also guards the division by len below.
            ASSERT_GT(len, 1e-9f) << "degenerate triangle " << t / 3;
            area += len / 2;
            // The front (clockwise side) agrees with the vertex normals.
            glm::vec3 vn =
                m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            // The dot product of two unit vectors exceeds 0.5 when they are less than 60° apart,
            // which leaves room for smooth normals on coarse curves.
            EXPECT_GT(glm::dot(n / len, glm::normalize(vn)), 0.5f) << "triangle " << t / 3;
            // Signed volume of the tetrahedron between the origin and the triangle. Over a closed
            // surface the parts outside the shape cancel, and the sum is positive if the faces
            // point out. Doubles keep rounding small.
            signedVolume += glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(b), glm::dvec3(cc))) / 6.0;
        }
        EXPECT_GT(area, 0);
        // A closed surface facing out encloses a positive volume.
        if (c.closed) {
            EXPECT_GT(signedVolume, 0);
        }
    }
}

TEST(GeneratedMeshes, VolumesMatchTheShapes) {
    // Sums signed tetrahedra from the origin, so it needs a closed mesh with consistent winding.
    auto volume = [](const MeshData& m) {
        double v = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                       c = m.positions[m.indices[t + 2]];
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        return v;
    };
    const double pi = 3.14159265358979;
    EXPECT_NEAR(volume(MakeCube(2)), 8, 1e-4);
    // Flat facets cut inside the round surface, so fine subdivisions are asked for and a small
    // error is allowed.
    EXPECT_NEAR(volume(MakeSphere(1, 64, 32)), 4.0 / 3 * pi, 0.03);
    EXPECT_NEAR(volume(MakeCylinder(0.5f, 2, 64)), pi * 0.25 * 2, 0.01);
    // A total height of 2 less two radii leaves a cylinder of length 1, and the two caps make one
    // sphere of radius 0.5.
    EXPECT_NEAR(volume(MakeCapsule(0.5f, 2, 64, 16)), pi * 0.25 * 1 + 4.0 / 3 * pi * 0.125, 0.01);
    EXPECT_NEAR(volume(MakeCone(0.5f, 1, 64)), pi * 0.25 / 3, 0.005);
    // The volume is 2π²Rr², with R = 0.5 and r² = 0.04.
    EXPECT_NEAR(volume(MakeTorus(0.5f, 0.2f, 96, 48)), 2 * pi * pi * 0.5 * 0.04, 0.005);
}

// ---------------------------------------------------------------- world draw helpers

TEST(WorldDrawing, LineStripFollowsWidthAndColour) {
    LineDraw line;
    // The segments are unequal on purpose: by length the middle point is at 1/3, while counting
    // points would put it at 1/2.
    line.points = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line.startWidth = 0.2f;
    line.endWidth = 1.0f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    auto v = BuildLineStrip(line, {0, 0, -5});  // camera in front, looking along +z
    // Two vertices for each point, one on either side of the line.
    ASSERT_EQ(v.size(), 6u);
    // Widths at 0, 1/3 and the end of the length; the sides stand across the line, facing the camera.
    const float widths[] = {0.2f, 0.2f + 0.8f / 3, 1.0f};
    for (int i = 0; i < 3; ++i) {
        glm::vec3 across = v[i * 2].position - v[i * 2 + 1].position;
        EXPECT_NEAR(glm::length(across), widths[i], 1e-5f);
        EXPECT_NEAR(across.x, 0, 1e-5f);
        EXPECT_NEAR(across.z, 0, 1e-5f);
    }
    // Colour follows the same fraction as width: a third of the way from red to blue.
    EXPECT_NEAR(v[2].color.r, 2.0f / 3, 1e-5f);
    EXPECT_NEAR(v[2].color.b, 1.0f / 3, 1e-5f);
    line.loop = true;
    EXPECT_EQ(BuildLineStrip(line, {0, 0, -5}).size(), 8u);  // back to the first point
    // A single point gives the line no direction, so nothing can be built.
    line.points.resize(1);
    EXPECT_TRUE(BuildLineStrip(line, {0, 0, -5}).empty());
}

TEST(WorldDrawing, BlendedQueueSortsByOrderThenFarthestFirst) {
    WorldPass p;  // camera at z = −10 looking along +z
    auto sprite = [&](float z, int order) {
        SpriteDraw s;
        // Column 3 of a glm matrix holds the translation.
        s.model[3] = glm::vec4(0, 0, z, 1);
        s.sortingOrder = order;
        p.sprites.push_back(s);
    };
    sprite(0, 0);   // 0
    sprite(5, 0);   // 1: farther, same order: before 0
    sprite(-5, 1);  // 2: nearest but higher order: last
    sprite(0, 0);   // 3: same as 0: after it (submission order)
    MeshDraw opaque, glass;
    glass.material.transparent = true;
    // At z = 2 the glass falls between the sprites at 5 and 0, so meshes and sprites must be
    // sorted together.
    glass.model[3] = glm::vec4(0, 0, 2, 1);
    p.meshes = {opaque, glass};
    auto q = BlendedQueue(p);
    ASSERT_EQ(q.size(), 5u);  // the opaque mesh is not in the blended queue
    EXPECT_EQ(q[0].kind, BlendedItem::Sprite);
    // Depths from the camera are 15 for sprite 1, 12 for the glass, 10 for sprites 0 and 3, and 5
    // for sprite 2, whose higher order puts it last.
    EXPECT_EQ(q[0].index, 1u);
    EXPECT_EQ(q[1].kind, BlendedItem::Mesh);
    EXPECT_EQ(q[2].index, 0u);
    // Sprites 0 and 3 tie on order and depth, so the sort has to keep the order of submission.
    EXPECT_EQ(q[3].index, 3u);
    EXPECT_EQ(q[4].index, 2u);
}
