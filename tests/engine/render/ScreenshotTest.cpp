// Real renders on an offscreen OpenGL 3.3 core context (EGL on Mesa), compared with stored
// references; and pixel checks of what the references cannot pin down by eye.
#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScenes.h"
#include "tests/engine/render/ScreenshotCompare.h"

using namespace giostra::render;

namespace {

bool NoGlWanted() {
    const char* v = std::getenv("GIOSTRA_NO_GL");
    return v && std::string(v) == "1";
}

// One context and renderer for the whole binary: making a context costs more than a test. It is
// never destroyed: tearing EGL down unloads Mesa's driver, and the driver's own small leaks then
// reach the leak checker with no module name to suppress them by (see LeakSuppressions.cpp).
struct Gl {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

Gl& SharedGl() {
    static Gl& gl = *[] {
        auto* g = new Gl;
        auto ctx = CreateOffscreenContext();
        if (!ctx) {
            g->error = ctx.Error();
            return g;
        }
        g->context = std::move(*ctx);
        auto r = CreateGlRenderer(*g->context, 540, 960);
        if (!r) {
            g->error = r.Error();
            return g;
        }
        g->renderer = std::move(*r);
        return g;
    }();
    return gl;
}

class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        if (NoGlWanted()) GTEST_SKIP() << "GIOSTRA_NO_GL=1: screenshot tests not run";
        Gl& gl = SharedGl();
        ASSERT_TRUE(gl.renderer) << "no OpenGL 3.3 core context: " << gl.error
                                 << " (set GIOSTRA_NO_GL=1 to skip on purpose)";
        r = gl.renderer.get();
        r->ResizeScreen(540, 960);
        r->BeginTarget({});
        r->SetGlobalVector("_Curvature", glm::vec4(0));
    }
    static const std::uint8_t* Pixel(const PixelBuffer& p, int x, int yFromTop) { return p.At(x, yFromTop); }
    static void ExpectColor(const PixelBuffer& p, int x, int y, glm::ivec3 rgb, int tol = 3) {
        const std::uint8_t* c = Pixel(p, x, y);
        EXPECT_NEAR(c[0], rgb.r, tol) << "at " << x << "," << y;
        EXPECT_NEAR(c[1], rgb.g, tol) << "at " << x << "," << y;
        EXPECT_NEAR(c[2], rgb.b, tol) << "at " << x << "," << y;
    }
    Renderer* r = nullptr;
};

}  // namespace

TEST_F(Screenshot, UiScene) {
    UiTestScene scene(*r);
    ASSERT_TRUE(scene.Ready()) << scene.Error();
    scene.Draw();
    PixelBuffer shot = r->ReadPixels();
    EXPECT_TRUE(MatchesReference(shot, "ui_scene"));
    // The list's mask (canvas y 90 … 540): the first row's red dot (canvas y 520 … 590) is cut
    // at the mask's top edge. Canvas units are two pixels; screen rows count from the top.
    ExpectColor(shot, 77, (1920 - 530) / 2, {0xE5, 0x39, 0x35}, 6);  // inside the mask
    ExpectColor(shot, 77, (1920 - 575) / 2, {0xF3, 0xEE, 0xE6}, 6);  // above it: the background
}

TEST_F(Screenshot, WorldScene) {
    WorldTestScene scene(*r);
    scene.Advance(0.6f);
    scene.Draw();
    PixelBuffer shot = r->ReadPixels();
    EXPECT_TRUE(MatchesReference(shot, "world_scene"));

    // Swapping the torus material's texture at run time changes the torus and nothing else.
    scene.UseAlternateTorusTexture(true);
    scene.Draw();
    ImageComparison cmp = CompareImages(r->ReadPixels(), shot, {});
    EXPECT_FALSE(cmp.matches);
    EXPECT_GT(cmp.differingFraction, 0.01);
    EXPECT_LT(cmp.differingFraction, 0.15);
}

TEST_F(Screenshot, ViewportsSpritesAndCurvature) {
    MeshHandle road = r->CreateMesh(MakePlane(6, 80, 80));
    TextureHandle checker = r->CreateTexture(
        MakeChecker(64, 4, {0.3f, 0.3f, 0.35f, 1}, {0.85f, 0.85f, 0.8f, 1}), {true, true, true});
    TextureHandle tile = r->CreateTexture(MakeRoundedRect(64, 12, {1, 1, 1, 1}, {0.1f, 0.1f, 0.2f, 1}, 4));
    ASSERT_TRUE(road && checker && tile);
    r->Clear({0, 0, 0, 1});

    // Top half: a road bent by the global curvature, as the lane runner sets it.
    WorldPass top;
    top.camera.viewport = {0, 0.5f, 1, 0.5f};
    top.camera.position = {0, 2.5f, -40};
    top.camera.rotation = LookRotation({0, -0.15f, 1});
    top.camera.clearColor = {0.55f, 0.78f, 0.95f, 1};
    MeshDraw d;
    d.mesh = road;
    d.material.mainTexture = checker;
    d.material.tiling = {3, 40};
    d.material.curvedWorld = true;
    top.meshes.push_back(d);
    r->SetGlobalVector("_Curvature", {0, 0.004f, 0, 0});
    r->DrawWorld(top);

    // Bottom half: an orthographic board of sprites; sorting order beats distance.
    WorldPass bottom;
    bottom.camera.viewport = {0, 0, 1, 0.5f};
    bottom.camera.orthographic = true;
    bottom.camera.orthographicSize = 3;
    bottom.camera.clearColor = {0.95f, 0.92f, 0.86f, 1};
    const Color colors[] = {{0.9f, 0.25f, 0.2f, 1}, {0.2f, 0.55f, 0.9f, 1}, {0.25f, 0.7f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i) {
        SpriteDraw s;
        s.texture = tile;
        s.size = {2, 2};
        s.color = colors[i];
        // Each next sprite is nearer the camera but has a lower order: drawn under the previous.
        s.model = glm::translate(glm::mat4(1),
                                 {-1.2f + 1.2f * float(i), 0.4f * float(i) - 0.4f, 5 - 2.0f * float(i)});
        s.sortingOrder = 3 - i;
        bottom.sprites.push_back(s);
    }
    r->DrawWorld(bottom);
    PixelBuffer shot = r->ReadPixels();
    EXPECT_TRUE(MatchesReference(shot, "viewports_sprites_curve"));
    // The automation's screenshot writes the same pixels.
    std::string file = std::string(std::getenv("GIOSTRA_BINARY_DIR") ? std::getenv("GIOSTRA_BINARY_DIR") : ".") +
                       "/screenshots/viewports_sprites_curve.saved.png";
    ASSERT_TRUE(SaveScreenshot(*r, file));
    auto saved = ReadPng(file);
    ASSERT_TRUE(saved) << saved.Error();
    EXPECT_EQ(saved->rgba, shot.rgba);

    // Overlap of sprites 0 and 1 (orders 3 and 2) shows sprite 0's red.
    glm::vec3 overlap = WorldToScreenPoint(bottom.camera, {-0.6f, -0.2f, 3}, {540, 960});
    const std::uint8_t* c = shot.At(int(overlap.x), 960 - int(overlap.y));
    EXPECT_GT(c[0], 180);
    EXPECT_LT(c[2], 100);

    // Without the curvature the far road reaches higher up the top half.
    auto roadTopRow = [&](const PixelBuffer& p) {
        for (int y = 0; y < 480; ++y) {
            const std::uint8_t* px = p.At(270, y);
            if (std::abs(px[0] - 140) > 12 || std::abs(px[2] - 242) > 12) return y;  // first non-sky pixel
        }
        return 480;
    };
    int curvedTop = roadTopRow(shot);
    r->SetGlobalVector("_Curvature", glm::vec4(0));
    r->DrawWorld(top);
    int flatTop = roadTopRow(r->ReadPixels());
    EXPECT_GT(curvedTop, flatTop + 20) << "curved " << curvedTop << " flat " << flatTop;

    r->DestroyMesh(road);
    r->DestroyTexture(checker);
    r->DestroyTexture(tile);
}

TEST_F(Screenshot, TextureOrientationRenderTexturesAndMasks) {
    // A 2 × 2 texture: red top-left, green top-right, blue bottom-left, white bottom-right.
    PixelBuffer px = MakePixels(2, 2, {1, 1, 1, 1});
    const std::uint8_t colors[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) std::copy(colors[i], colors[i] + 4, px.At(i % 2, i / 2));
    TextureHandle tex = r->CreateTexture(px, {false, false, false});
    ASSERT_TRUE(tex);

    // Drawn into a render texture, which is then drawn on screen as a raw image.
    RenderTextureHandle rt = r->CreateRenderTexture(64, 64);
    ASSERT_TRUE(rt);
    r->BeginTarget(rt);
    r->Clear({0, 0, 0, 1});
    UiBatch b;
    b.AddRawImage({0, 0, 64, 64}, tex);
    r->DrawUi(b, {64, 64});
    PixelBuffer inRt = r->ReadPixels();
    ASSERT_EQ(inRt.width, 64);
    ExpectColor(inRt, 5, 5, {255, 0, 0});  // top-left of the image at the top-left
    ExpectColor(inRt, 60, 60, {255, 255, 255});

    r->BeginTarget({});
    r->Clear({0, 0, 0, 1});
    b.Clear();
    b.AddRawImage({0, 0, 540, 960}, r->ColorTexture(rt));
    b.PushMask({100, 100, 200, 200});
    b.AddQuad({0, 0, 540, 960}, {1, 0, 1, 1});  // only the mask's square shows
    b.PopMask();
    r->DrawUi(b, {540, 960});
    PixelBuffer screen = r->ReadPixels();
    ExpectColor(screen, 10, 10, {255, 0, 0});
    ExpectColor(screen, 530, 10, {0, 255, 0});
    ExpectColor(screen, 10, 950, {0, 0, 255});
    ExpectColor(screen, 200, 960 - 200, {255, 0, 255});  // inside the mask
    ExpectColor(screen, 90, 960 - 200, {0, 0, 255});     // left of it: the image
    ExpectColor(screen, 200, 960 - 310, {0, 0, 255});    // above it

    // A destroyed texture draws as white instead of failing.
    r->DestroyTexture(tex);
    EXPECT_EQ(r->TextureSize(tex), glm::ivec2(0));
    EXPECT_FALSE(r->UpdateTexture(tex, px));
    b.Clear();
    b.AddRawImage({0, 0, 540, 960}, tex, {0.5f, 0.5f, 0.5f, 1});
    r->DrawUi(b, {540, 960});
    ExpectColor(r->ReadPixels(), 270, 480, {128, 128, 128}, 2);
    r->DestroyRenderTexture(rt);
    EXPECT_FALSE(r->ColorTexture(rt));
}

TEST(WindowContext, SdlWindowRendersThroughTheSameRenderer) {
    if (NoGlWanted()) GTEST_SKIP() << "GIOSTRA_NO_GL=1: window context not tried";
    // Our offscreen display, made first and kept, holds Mesa's driver loaded after SDL lets go.
    SharedGl();
    // SDL's offscreen video driver gives a real GL window context without a display server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SetSdlGlAttributes();
    SDL_Window* window =
        SDL_CreateWindow("giostra", 0, 0, 270, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto context = CreateSdlContext(window);
        ASSERT_TRUE(context) << context.Error();
        auto renderer = CreateGlRenderer(**context, 270, 480);
        ASSERT_TRUE(renderer) << renderer.Error();
        Renderer& w = **renderer;
        EXPECT_EQ(w.TargetSize(), glm::ivec2(270, 480));
        w.Clear({0, 0, 0, 1});
        UiBatch b;
        b.AddQuad({0, 0, 540, 960}, {0, 0.5f, 1, 1});  // left half of a 1080 × 960 canvas
        w.DrawUi(b, {1080, 960});
        PixelBuffer p = w.ReadPixels();
        EXPECT_NEAR(p.At(10, 10)[2], 255, 1);
        EXPECT_NEAR(p.At(260, 10)[2], 0, 1);
        w.Present();
        renderer->reset();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Leave the shared offscreen context current for the other tests.
    if (SharedGl().context) SharedGl().context->MakeCurrent();
}

TEST(EsContext, ScenesDrawTheSameOnOpenGlEs30) {
    if (NoGlWanted()) GTEST_SKIP() << "GIOSTRA_NO_GL=1: ES context not tried";
    SharedGl();  // keeps the driver loaded; see above
    // The phone's API: the same shaders with a "#version 300 es" line, the same GL calls.
    auto context = CreateOffscreenContext(GlApi::Es30);
    ASSERT_TRUE(context) << context.Error();
    EXPECT_TRUE((*context)->IsEs());
    EXPECT_NE((*context)->Describe().find("OpenGL ES"), std::string::npos) << (*context)->Describe();
    {
        auto renderer = CreateGlRenderer(**context, 540, 960);
        ASSERT_TRUE(renderer) << renderer.Error();
        ImageTolerance tolerance{12, 0.01};
        {
            WorldTestScene world(**renderer);
            world.Advance(0.6f);
            world.Draw();
            EXPECT_TRUE(MatchesReference((*renderer)->ReadPixels(), "world_scene", tolerance, "es"));
        }
        {
            UiTestScene ui(**renderer);
            ASSERT_TRUE(ui.Ready()) << ui.Error();
            ui.Draw();
            EXPECT_TRUE(MatchesReference((*renderer)->ReadPixels(), "ui_scene", tolerance, "es"));
        }
    }
    context->reset();
    if (SharedGl().context) SharedGl().context->MakeCurrent();
}
