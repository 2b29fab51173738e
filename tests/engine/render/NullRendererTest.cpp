// The null backend (what headless runs draw with) and the image helpers.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace giostra::render;

TEST(NullRenderer, HandlesGoStaleWhenDestroyed) {
    NullRenderer r;
    TextureHandle a = r.CreateTexture(MakePixels(4, 2, {1, 0, 0, 1}));
    ASSERT_TRUE(a);
    EXPECT_EQ(r.TextureSize(a), glm::ivec2(4, 2));
    r.DestroyTexture(a);
    TextureHandle b = r.CreateTexture(MakePixels(8, 8, {1, 1, 1, 1}));  // reuses the slot
    EXPECT_EQ(b.index, a.index);
    EXPECT_NE(b.generation, a.generation);
    EXPECT_EQ(r.TextureSize(a), glm::ivec2(0));  // the old handle does not reach the new texture
    EXPECT_FALSE(r.UpdateTexture(a, MakePixels(1, 1, {})));
    r.DestroyTexture(a);  // a second destroy is harmless
    EXPECT_EQ(r.TextureSize(b), glm::ivec2(8, 8));
    EXPECT_FALSE(r.CreateTexture(PixelBuffer{}));  // nothing to upload: no texture

    RenderTextureHandle rt = r.CreateRenderTexture(32, 16);
    TextureHandle color = r.ColorTexture(rt);
    EXPECT_EQ(r.TextureSize(color), glm::ivec2(32, 16));
    r.BeginTarget(rt);
    EXPECT_EQ(r.TargetSize(), glm::ivec2(32, 16));
    r.DestroyRenderTexture(rt);
    EXPECT_EQ(r.TextureSize(color), glm::ivec2(0));
    EXPECT_EQ(r.TargetSize(), glm::ivec2(540, 960));  // back on the screen
    EXPECT_EQ(r.LiveTextures(), 1);

    MeshHandle m = r.CreateMesh(MakeCube());
    EXPECT_TRUE(m);
    EXPECT_FALSE(r.CreateMesh(MeshData{}));
    r.DestroyMesh(m);
    EXPECT_EQ(r.LiveMeshes(), 0);
}

TEST(NullRenderer, RecordsWorldDrawsInDrawingOrder) {
    NullRenderer r;
    MeshHandle cube = r.CreateMesh(MakeCube());
    WorldPass p;
    MeshDraw opaque;
    opaque.mesh = cube;
    MeshDraw glass = opaque;
    glass.material.transparent = true;
    glass.model[3] = glm::vec4(0, 0, 1, 1);
    MeshDraw stale;  // a mesh handle never created: skipped
    stale.mesh.index = 99;
    p.meshes = {glass, opaque, stale};
    SpriteDraw far;
    far.model[3] = glm::vec4(0, 0, 20, 1);
    p.sprites = {far};
    ParticleDraw fx;
    fx.billboards.resize(3);
    fx.sortingOrder = 5;
    p.particles = {fx};
    LineDraw line;
    line.points = {{0, 0, 0}, {1, 1, 1}};
    p.lines = {line};
    r.SetGlobalVector("_Curvature", {0, 0.0009f, 0, 0});
    r.DrawWorld(p);
    std::vector<DrawRecord::Kind> kinds;
    for (const DrawRecord& d : r.Records()) kinds.push_back(d.kind);
    // Clear, the opaque mesh, then blended: far sprite, glass (z 1), line (centre z 0.5), particles (order
    // 5).
    std::vector<DrawRecord::Kind> expected = {DrawRecord::Clear, DrawRecord::Mesh, DrawRecord::Sprite,
                                              DrawRecord::Mesh,  DrawRecord::Line, DrawRecord::Particles};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(r.Records()[1].count, 12);  // a cube is twelve triangles
    EXPECT_EQ(r.Records()[5].count, 3);
    EXPECT_EQ(r.GlobalVector("_Curvature"), glm::vec4(0, 0.0009f, 0, 0));
    EXPECT_EQ(r.GlobalVector("_Unset"), glm::vec4(0));
}

TEST(Images, CompareFindsDifferencesWithinTolerance) {
    PixelBuffer ref = MakePixels(100, 50, {0.2f, 0.4f, 0.6f, 1});
    PixelBuffer same = ref;
    same.At(3, 3)[0] += 5;  // within the per-channel threshold
    ImageTolerance tol{8, 0.01};
    EXPECT_TRUE(CompareImages(same, ref, tol).matches);

    PixelBuffer changed = ref;
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) changed.At(x, y)[1] = 255;  // 100 pixels = 2 %
    ImageComparison cmp = CompareImages(changed, ref, tol);
    EXPECT_FALSE(cmp.matches);
    EXPECT_EQ(cmp.differingPixels, 100);
    EXPECT_NEAR(cmp.differingFraction, 0.02, 1e-9);
    EXPECT_EQ(cmp.maxChannelDifference, 255 - 102);
    EXPECT_EQ(cmp.difference.At(15, 15)[0], 255);  // marked red
    EXPECT_EQ(cmp.difference.At(15, 15)[1], 0);
    EXPECT_NE(cmp.difference.At(50, 40)[1], 0);  // context faded, not red
    EXPECT_TRUE(CompareImages(changed, ref, {8, 0.03}).matches);
    EXPECT_FALSE(CompareImages(MakePixels(10, 10, {}), ref, tol).sameSize);
}

TEST(Images, PngRoundTripAndFailedWrites) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("giostra_render_png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    PixelBuffer px = MakePixels(7, 5, {0, 0, 0, 1});
    px.At(6, 0)[0] = 200;  // top-right stays top-right
    px.At(0, 4)[3] = 10;
    ASSERT_TRUE(WritePng((dir / "a.png").string(), px));
    auto back = ReadPng((dir / "a.png").string());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->rgba, px.rgba);
    EXPECT_FALSE(ReadPng((dir / "missing.png").string()));
    // A write into a missing folder fails and leaves nothing behind.
    EXPECT_FALSE(WritePng((dir / "no/such/dir/b.png").string(), px));
    EXPECT_FALSE(WritePng((dir / "c.png").string(), PixelBuffer{}));
    EXPECT_FALSE(fs::exists(dir / "c.png"));
    fs::remove_all(dir);
}
