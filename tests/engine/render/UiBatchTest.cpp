// UI geometry: sliced and filled images, masks, alpha and draw order, seen through the batch
// and the null renderer.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"

using namespace giostra::render;

namespace {

double Area(const UiBatch& b) {
    double a = 0;
    const auto& v = b.Vertices();
    const auto& ix = b.Indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
        glm::vec2 p = v[ix[t]].position, q = v[ix[t + 1]].position, r = v[ix[t + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

bool Covers(const UiBatch& b, glm::vec2 pt) {
    const auto& v = b.Vertices();
    const auto& ix = b.Indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
        glm::vec2 p = v[ix[t]].position, q = v[ix[t + 1]].position, r = v[ix[t + 2]].position;
        auto side = [](glm::vec2 a, glm::vec2 b2, glm::vec2 c) {
            return (b2.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b2.y - a.y);
        };
        float d1 = side(p, q, pt), d2 = side(q, r, pt), d3 = side(r, p, pt);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

UiImage Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
    UiImage im;
    im.rect = {0, 0, 200, 100};
    im.type = ImageType::Filled;
    im.fillMethod = method;
    im.fillOrigin = origin;
    im.fillAmount = amount;
    im.fillClockwise = clockwise;
    return im;
}

}  // namespace

TEST(UiImages, SlicedKeepsCornersAndStretchesTheMiddle) {
    UiImage im;
    im.rect = {10, 20, 300, 120};
    im.texture.index = 1;  // any handle: geometry only
    im.spriteSize = {64, 64};
    im.border = {16, 8, 16, 24};
    im.borderScale = 2;
    im.type = ImageType::Sliced;
    UiBatch b;
    b.AddImage(im);
    ASSERT_EQ(b.Vertices().size(), 9u * 4);
    // Corner quads: borders × scale in canvas units; their uvs are the border's share of the sprite.
    const UiVertex* v = b.Vertices().data();
    glm::vec2 lowerLeftSize = v[2].position - v[0].position;
    EXPECT_FLOAT_EQ(lowerLeftSize.x, 32);
    EXPECT_FLOAT_EQ(lowerLeftSize.y, 16);
    EXPECT_FLOAT_EQ(v[2].uv.x, 16.0f / 64);
    EXPECT_FLOAT_EQ(v[2].uv.y, 8.0f / 64);
    const UiVertex* topRight = v + 8 * 4;
    EXPECT_FLOAT_EQ(topRight[2].position.x, 310);
    EXPECT_FLOAT_EQ(topRight[2].position.y, 140);
    EXPECT_FLOAT_EQ(topRight[0].position.y, 140 - 48);
    EXPECT_FLOAT_EQ(topRight[0].uv.y, 1 - 24.0f / 64);
    EXPECT_NEAR(Area(b), 300 * 120, 1e-2);

    // Without its centre, and with borders wider than the element (they shrink in proportion).
    im.fillCenter = false;
    im.rect = {0, 0, 40, 200};
    b.Clear();
    b.AddImage(im);
    // 32 + 32 shrink to 20 + 20: the middle column is gone, leaving the four corners and two sides.
    ASSERT_EQ(b.Vertices().size(), 6u * 4);
    EXPECT_FLOAT_EQ((b.Vertices()[2].position - b.Vertices()[0].position).x, 20);
}

TEST(UiImages, LinearFillsFromEachOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        glm::vec2 inside, outside;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {10, 50}, {190, 50}},
        {FillMethod::Horizontal, FillOrigin::Right, {190, 50}, {10, 50}},
        {FillMethod::Vertical, FillOrigin::Bottom, {100, 10}, {100, 90}},
        {FillMethod::Vertical, FillOrigin::Top, {100, 90}, {100, 10}},
    };
    for (const Case& c : cases) {
        UiBatch b;
        b.AddImage(Filled(c.method, c.origin, 0.3f));
        EXPECT_NEAR(Area(b), 0.3 * 200 * 100, 1e-2);
        EXPECT_TRUE(Covers(b, c.inside));
        EXPECT_FALSE(Covers(b, c.outside));
        // Texture coordinates follow the cut: the visible part shows its own part of the sprite.
        for (const UiVertex& v : b.Vertices()) {
            EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);
            EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5f);
        }
    }
    UiBatch empty;
    empty.AddImage(Filled(FillMethod::Horizontal, 0, 0));
    EXPECT_TRUE(empty.Indices().empty());
}

TEST(UiImages, RadialFillSweepsFromItsOrigin) {
    // Centre (100, 50); points at 45° steps around it, just inside the rectangle.
    for (float amount : {0.1f, 0.25f, 0.5f, 0.7f, 1.0f}) {
        UiBatch b;
        b.AddImage(Filled(FillMethod::Radial360, FillOrigin::RadialTop, amount));
        EXPECT_GT(Area(b), 0);
        if (amount == 0.25f) {
            EXPECT_NEAR(Area(b), 0.5 * 100 * 50 + 0.5 * 50 * 100, 1e-2);  // to the right edge
        }
        if (amount == 0.5f) {
            EXPECT_NEAR(Area(b), 0.5 * 200 * 100, 1e-2);
        }
        if (amount == 1.0f) {
            EXPECT_NEAR(Area(b), 200 * 100, 0.1);
        }
    }
    UiBatch cw, ccw;
    cw.AddImage(Filled(FillMethod::Radial360, FillOrigin::RadialTop, 0.2f, true));
    ccw.AddImage(Filled(FillMethod::Radial360, FillOrigin::RadialTop, 0.2f, false));
    EXPECT_TRUE(Covers(cw, {120, 95}));  // clockwise from the top: to the right first
    EXPECT_FALSE(Covers(cw, {80, 95}));
    EXPECT_TRUE(Covers(ccw, {80, 95}));
    EXPECT_FALSE(Covers(ccw, {120, 95}));
    UiBatch right;
    right.AddImage(Filled(FillMethod::Radial360, FillOrigin::RadialRight, 0.2f, true));
    EXPECT_TRUE(Covers(right, {195, 40}));  // clockwise from the right: downward first
    EXPECT_FALSE(Covers(right, {195, 60}));
}

TEST(UiBatchOrder, MasksAlphaAndSubmissionOrder) {
    TextureHandle a, c;
    a.index = 1;
    c.index = 2;
    UiBatch b;
    b.AddQuad({0, 0, 10, 10}, {1, 0, 0, 1}, a);
    b.AddQuad({20, 0, 10, 10}, {1, 0, 0, 1}, a);  // same texture, no mask: joins the command
    b.PushMask({0, 0, 100, 100});
    b.PushMask({50, 50, 100, 100});  // nested: the intersection
    b.AddQuad({60, 60, 10, 10}, {0, 1, 0, 1}, a);
    b.AddQuad({0, 0, 10, 10}, {0, 1, 0, 1}, a);  // wholly outside the mask: dropped
    b.PopMask();
    b.PushAlpha(0.5f);
    b.PushAlpha(0.5f);
    b.AddQuad({10, 10, 10, 10}, {0, 0, 1, 0.8f}, c);
    b.PopAlpha();
    b.PopAlpha();
    b.PopMask();
    b.AddQuad({0, 0, 10, 10}, {1, 1, 1, 1}, a);  // after other textures: a new command, drawn last
    b.PushAlpha(0);
    b.AddQuad({0, 0, 10, 10}, {1, 1, 1, 1}, a);  // fully faded: nothing
    b.PopAlpha();
    b.PopMask();  // unbalanced: logged, no harm

    const auto& cmds = b.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].indexCount, 12u);
    EXPECT_FALSE(cmds[0].clipped);
    EXPECT_TRUE(cmds[1].clipped);
    EXPECT_EQ(cmds[1].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(cmds[1].indexCount, 6u);
    EXPECT_EQ(cmds[2].texture, c);
    EXPECT_EQ(cmds[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(b.Vertices()[b.Indices()[cmds[2].firstIndex]].color.a, 0.2f);
    EXPECT_FALSE(cmds[3].clipped);
    EXPECT_EQ(cmds[3].firstIndex, cmds[2].firstIndex + cmds[2].indexCount);

    NullRenderer r;
    r.DrawUi(b, {1080, 1920});
    ASSERT_EQ(r.Records().size(), 4u);
    EXPECT_EQ(r.Records()[1].kind, DrawRecord::Ui);
    EXPECT_TRUE(r.Records()[1].clipped);
    EXPECT_EQ(r.Records()[0].count, 4);
}

TEST(UiImages, TransformAndPreserveAspect) {
    UiImage im;
    im.rect = {-50, -50, 100, 100};
    im.transform = glm::mat4(1);
    im.transform[3] = glm::vec4(500, 300, 0, 1);
    im.spriteSize = {200, 100};
    im.preserveAspect = true;
    UiBatch b;
    b.AddImage(im);
    ASSERT_EQ(b.Vertices().size(), 4u);
    EXPECT_EQ(b.Vertices()[0].position, glm::vec2(450, 275));  // 100 × 50 centred at (500, 300)
    EXPECT_EQ(b.Vertices()[2].position, glm::vec2(550, 325));
}
