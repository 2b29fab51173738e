/*
 * Common ground for the scene tests: loading a scene, advancing frames, and reading or comparing
 * rendered pixels. A reset hook registered at start-up returns graphics, shader globals, render
 * settings, screen and input to their defaults, so tests do not inherit each other's state.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/Shader.h"
#include "tests/engine/render/ScreenshotCompare.h"
#include "tests/support/TestMain.h"

namespace {
void ResetSceneLayer() {
    Graphics::Reset();
    Shader::ResetGlobals();
    RenderSettings::Reset();
    Screen::Reset();
    Input::Reset();
}
// The comma expression registers the hook during static initialisation and then yields true; the
// variable exists only to make that call happen.
const bool kRegistered = (RegisterTestReset(&ResetSceneLayer), true);

}  // namespace

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60.0f);
}

Scene& LoadScene(const std::string& name, const std::function<void(Scene&)>& build) {
    (void)kRegistered;
    return SceneManager::LoadSceneNow(name, build);
}

bool RequireGl() {
    const char* no = std::getenv("GIOSTRA_NO_GL");
    // Only the exact value 1 skips quietly. Otherwise a missing context fails the test and also
    // returns false, so the caller must stop in both cases.
    if (no && std::string(no) == "1") return false;
    auto r = Screenshot::OffscreenRenderer();
    EXPECT_TRUE(r) << "no OpenGL 3.3 core context: " << r.Error()
                   << " (set GIOSTRA_NO_GL=1 to skip on purpose)";
    return static_cast<bool>(r);
}

testing::AssertionResult MatchesSceneReference(const giostra::render::PixelBuffer& actual,
                                               const std::string& name,
                                               const giostra::render::ImageTolerance& tolerance) {
    // Each binary that links this names its own reference folder (see its CMakeLists.txt).
    return MatchesReference(actual, name, tolerance);
}

Pixel PixelAt(const giostra::render::PixelBuffer& p, int x, int y) {
    const std::uint8_t* c = p.At(x, y);
    return {c[0], c[1], c[2]};
}

int Distance(Pixel a, Pixel b) {
    // Sum of the channel differences: 0 for equal pixels, 765 between black and white.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

glm::ivec2 ShotPoint(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    // Shots are half the screen's size with y counted downward: on 1080 × 1920, screen point (540,
    // 1440) becomes (270, 240). A main camera must exist.
    return {static_cast<int>(s.x / 2), static_cast<int>((Screen::height - s.y) / 2)};
}
