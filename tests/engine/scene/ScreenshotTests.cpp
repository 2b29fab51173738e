// Real renders of scenes built from scene objects, through the scene layer, on the offscreen
// OpenGL context, compared with stored references; and pixel checks of what a reference alone
// would not pin down (masks, fills, alpha, material swaps, orientation).
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/render/Image.h"
#include "engine/render/TestScenes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/Shader.h"
#include "engine/scene/TestScenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace gr = giostra::render;

namespace {
gr::PixelBuffer Shot() {
    auto shot = Screenshot::Capture();
    EXPECT_TRUE(shot) << shot.Error();
    return shot ? *shot : gr::PixelBuffer{};
}

// The screen pixel (x from the left, y from the top of a 540 × 960 shot) at the centre of a UI object.
glm::ivec2 ShotPoint(const GameObject* o) {
    const Vector2 c = RectTransform::Of(o)->screenCenter();  // 1080 × 1920 screen
    return {int(c.x / 2), int((1920 - c.y) / 2)};
}

bool Near(Pixel a, Pixel b, int tol = 10) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

TEST(SceneScreenshot, UiScene) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Scene& scene = LoadScene("ui", [](Scene& s) { BuildUiTestScene(s, 8); });
    Frames(2);
    gr::PixelBuffer shot = Shot();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(MatchesSceneReference(shot, "scene_ui"));

    // The header is at the top of the picture (rows count from the top).
    EXPECT_TRUE(Near(PixelAt(shot, 20, 20), {0x2B, 0x3A, 0x67}, 4));
    // The filled bar: 65 % from the left is green fill, beyond it the bar's background.
    GameObject* bar = scene.FindPath("Canvas/pnlPannello/barPunti");
    ASSERT_TRUE(bar);
    const Rect barRect = RectTransform::Of(bar)->screenRect();
    const int y = int((1920 - barRect.center().y) / 2);
    const Pixel filled = PixelAt(shot, int((barRect.x + barRect.width * 0.3f) / 2), y);
    const Pixel empty = PixelAt(shot, int((barRect.x + barRect.width * 0.85f) / 2), y);
    EXPECT_GT(filled.g, filled.r + 20) << "fill colour";
    EXPECT_FALSE(Near(filled, empty, 20));
    // The list's mask: rows outside the viewport are cut. Row 3 is beyond the viewport's bottom edge
    // (the view is 440 units high, rows 120 apart, scrolled by 70), so it shows the view's frame there.
    GameObject* viewport = scene.FindPath("Canvas/scrollClassifica/Viewport");
    ASSERT_TRUE(viewport);
    const Rect view = RectTransform::Of(viewport)->screenRect();
    GameObject* firstRow = scene.FindPath("Canvas/scrollClassifica/Viewport/Content/row0");
    const Rect row0 = RectTransform::Of(firstRow)->screenRect();
    ASSERT_GT(row0.yMax(), view.yMax()) << "row 0 reaches above the viewport";
    const Pixel inside = PixelAt(shot, int(view.center().x / 2), int((1920 - (view.yMax() - 4)) / 2));
    const Pixel above = PixelAt(shot, int(view.center().x / 2), int((1920 - (view.yMax() + 8)) / 2));
    EXPECT_TRUE(Near(inside, {0xF7, 0xF3, 0xEC}, 6)) << inside.r << "," << inside.g << "," << inside.b;
    EXPECT_FALSE(Near(above, {0xF7, 0xF3, 0xEC}, 3)) << "masked out above the viewport";
}

TEST(SceneScreenshot, CanvasGroupAlphaBlendsTheBadge) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Scene& scene = LoadScene("ui", [](Scene& s) { BuildUiTestScene(s, 3); });
    Frames(1);
    GameObject* badge = scene.FindPath("Canvas/badge");
    ASSERT_TRUE(badge);
    const glm::ivec2 p = ShotPoint(badge) + glm::ivec2(-30, 0);  // beside the label, on the panel colour
    const Pixel half = PixelAt(Shot(), p.x, p.y);
    badge->GetComponent<CanvasGroup>()->alpha = 1;
    const Pixel full = PixelAt(Shot(), p.x, p.y);
    badge->GetComponent<CanvasGroup>()->alpha = 0;
    const Pixel none = PixelAt(Shot(), p.x, p.y);
    EXPECT_TRUE(Near(none, {0x2B, 0x3A, 0x67}, 4)) << "header shows through";
    // Half alpha lands half-way between the header and the opaque badge.
    EXPECT_NEAR(half.r, (full.r + none.r) / 2, 8);
    EXPECT_NEAR(half.g, (full.g + none.g) / 2, 8);
    EXPECT_NEAR(half.b, (full.b + none.b) / 2, 8);
}

TEST(SceneScreenshot, WorldSceneAndMaterialSwaps) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Scene& scene = LoadScene("world", BuildWorldTestScene);
    Frames(36);  // 0.6 s: the bursts are under way, bubbles rising
    gr::PixelBuffer shot = Shot();
    EXPECT_TRUE(MatchesSceneReference(shot, "scene_world"));

    // Sky above, ground below: the camera is the right way up.
    EXPECT_TRUE(Near(PixelAt(shot, 10, 10), {0x9F, 0xC9, 0xEB}, 4));
    EXPECT_FALSE(Near(PixelAt(shot, 10, 950), {0x9F, 0xC9, 0xEB}, 20));

    // Swapping the torus's texture at run time changes the torus and nothing else.
    auto* torus = scene.FindPath("Torus")->GetComponent<MeshRenderer>();
    const auto oldTexture = torus->sharedMaterial->mainTexture;
    gr::PixelBuffer alt = gr::MakeStripes(256, 64, 4, {0.26f, 0.63f, 0.28f, 1}, {0.99f, 0.85f, 0.21f, 1});
    torus->sharedMaterial->mainTexture = giostra::TextureRef::Owning(
        std::make_shared<giostra::Texture>(alt.width, alt.height, alt.rgba, "alt"));
    gr::ImageComparison cmp = gr::CompareImages(Shot(), shot, {});
    EXPECT_GT(cmp.differingFraction, 0.01);
    EXPECT_LT(cmp.differingFraction, 0.12);
    torus->sharedMaterial->mainTexture = oldTexture;
    EXPECT_TRUE(gr::CompareImages(Shot(), shot, {}).matches) << "swapped back";

    // An instance material tints one object; the shared one stays as it was for the others.
    auto* cube = scene.FindPath("Cube")->GetComponent<MeshRenderer>();
    auto shared = cube->sharedMaterial;
    cube->material().color = {0, 1, 0, 1};
    EXPECT_TRUE(cube->HasInstanceMaterial());
    EXPECT_NE(cube->sharedMaterial, shared);
    EXPECT_EQ(shared->color, Color::FromBytes(0xE5, 0x39, 0x35));
    const glm::vec3 at = Camera::main()->WorldToScreenPoint(scene.FindPath("Cube")->transform().position() +
                                                            Vector3(0, 0.45f, 0));
    const Pixel green = PixelAt(Shot(), int(at.x / 2), int((1920 - at.y) / 2));
    EXPECT_GT(green.g, green.r + 40);
}

TEST(SceneScreenshot, GlobalCurvatureReachesTheRenderer) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Scene& scene = LoadScene("world", BuildWorldTestScene);
    auto* ground = scene.FindPath("Ground")->GetComponent<MeshRenderer>();
    ground->sharedMaterial->curvedWorld = true;
    Frames(1);
    const gr::PixelBuffer flat = Shot();
    Shader::SetGlobalVector("_Curvature", {0, 0.02f, 0, 0});
    EXPECT_EQ(Shader::GetGlobalVector("_Curvature"), Vector4(0, 0.02f, 0, 0));
    const gr::PixelBuffer bent = Shot();
    EXPECT_EQ(Graphics::renderer()->GlobalVector("_Curvature"), glm::vec4(0, 0.02f, 0, 0));
    EXPECT_FALSE(gr::CompareImages(bent, flat, {}).matches) << "the ground bends";
}

TEST(SceneScreenshot, DriverCommandWritesTheFrame) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    LoadScene("world", BuildWorldTestScene);
    Frames(3);
    Screenshot::RegisterCommand();
    const char* bin = std::getenv("GIOSTRA_BINARY_DIR");
    const std::filesystem::path dir = std::filesystem::path(bin ? bin : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "scene_driver_command.png").string();
    std::filesystem::remove(file);
    EXPECT_EQ(AutomationDriver::Execute("screenshot " + file), "ok");
    auto saved = gr::ReadPng(file);
    ASSERT_TRUE(saved) << saved.Error();
    EXPECT_EQ(saved->width, 540);
    EXPECT_EQ(saved->height, 960);
    EXPECT_EQ(saved->rgba, Shot().rgba);
    // A folder that does not exist answers an error and writes nothing.
    const std::string bad = (dir / "no such folder" / "x.png").string();
    EXPECT_EQ(AutomationDriver::Execute("screenshot " + bad).rfind("error: screenshot:", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_EQ(AutomationDriver::Execute("screenshot"), "error: usage: screenshot FILE");
}
