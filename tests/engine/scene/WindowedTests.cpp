// The windowed loop's pure parts (tilt mapping, window → screen points, display detection), and
// a few real frames in a window when a display is there (under Xvfb: DISPLAY set).
#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/render/Image.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/TestScenes.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/scene/SceneTestSupport.h"

// The second and third flags push x and y up, the first and fourth push them down. Gravity keeps
// length 1, so z shrinks towards zero as the phone tilts but stays negative.
TEST(Windowed, ArrowKeysTiltAVirtualPhoneLyingFaceUp) {
    DesktopTilt tilt;
    EXPECT_EQ(tilt.Step(false, false, false, false, 0.016f), Vector3(0, 0, -1)) << "flat on the table";
    Vector3 a{};
    for (int i = 0; i < 10; ++i) a = tilt.Step(false, true, true, false, 0.025f);  // a quarter second
    EXPECT_NEAR(a.x, DesktopTilt::kMaxTilt, 1e-5f);
    EXPECT_NEAR(a.y, DesktopTilt::kMaxTilt, 1e-5f);
    EXPECT_NEAR(glm::length(a), 1, 1e-5f) << "still 1 g";
    EXPECT_LT(a.z, 0);
    // Ten steps of 0.025 s reached the full tilt; half that time without keys takes back half of
    // it.
    a = tilt.Step(false, false, false, false, 0.125f);
    EXPECT_NEAR(a.x, DesktopTilt::kMaxTilt / 2, 1e-5f) << "easing back";
    // From half tilt one way to full tilt the other is 1.5 times the maximum, well under a
    // second's travel, so the result also shows that a long step stops at the limit.
    a = tilt.Step(true, false, false, true, 1.0f);
    EXPECT_NEAR(a.x, -DesktopTilt::kMaxTilt, 1e-5f);
    EXPECT_NEAR(a.y, -DesktopTilt::kMaxTilt, 1e-5f);
}

TEST(Windowed, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    // Window y counts down from the top and screen y up from the bottom, so the window's origin
    // lands at the full height, 960.
    EXPECT_EQ(WindowedLoop::WindowToScreen({0, 0}, {540, 960}, {540, 960}), Vector2(0, 960));
    EXPECT_EQ(WindowedLoop::WindowToScreen({540, 960}, {540, 960}, {540, 960}), Vector2(540, 0));
    // A high-density display: twice the pixels of the window's points.
    EXPECT_EQ(WindowedLoop::WindowToScreen({100, 200}, {540, 960}, {1080, 1920}), Vector2(200, 1520));
}

TEST(Windowed, TargetFrameRateAlsoSetsTheHeadlessStep) {
    WindowedLoop::SetTargetFrameRate(30);
    EXPECT_EQ(WindowedLoop::targetFrameRate(), 30);
    EXPECT_DOUBLE_EQ(HeadlessLoop::frameStep, 1.0 / 30);
    // Zero is kept as the rate, yet the headless step returns to 1/60 s rather than dividing by
    // it. Ending here also leaves that step in place for later cases, since the setting is static.
    WindowedLoop::SetTargetFrameRate(0);
    EXPECT_EQ(WindowedLoop::targetFrameRate(), 0);
    EXPECT_DOUBLE_EQ(HeadlessLoop::frameStep, 1.0 / 60);
}

TEST(Windowed, NoDisplayWithoutADisplayServer) {
    const char* display = std::getenv("DISPLAY");
    // Copied before the variables are removed, because the pointer from getenv may not survive a
    // change to the environment.
    const std::string saved = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // An EXPECT, not an ASSERT: a failure must still reach the lines that restore the variables,
    // which the windowed case below reads.
    EXPECT_FALSE(WindowedLoop::HasDisplay());
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_STREQ(WindowedLoop::kNoDisplayMessage, "no display; use --headless");
}

TEST(Windowed, RunsFramesInAWindowAndTakesAScreenshot) {
    if (!std::getenv("DISPLAY") || !WindowedLoop::HasDisplay())
        GTEST_SKIP() << "no display (run under xvfb-run to open a window)";
    // Video stays up for the rest of the process: shutting it down unloads the GL driver and SDL's
    // D-Bus connection, whose own small leaks would then reach the leak checker unnamed.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    LoadScene("ui", [](Scene& s) { BuildUiTestScene(s, 4); });
    const char* bin = std::getenv("GIOSTRA_BINARY_DIR");
    const std::string file = std::string(bin ? bin : ".") + "/screenshots/scene_windowed.png";
    int frames = 0;
    std::string answer;
    Vector2 screenDuringRun;
    bool metrics = false;
    // The callback counts frames and, in the third, collects what can only be seen while the loop
    // runs: the screen size, the text metrics in use and the screenshot's answer. The quit request
    // must take effect before a fourth call, which the frame count confirms.
    const int rc = WindowedLoop::Run({}, [&] {
        if (++frames == 3) {
            screenDuringRun = {float(Screen::width), float(Screen::height)};
            metrics = Graphics::UsesFontMetrics();
            answer = AutomationDriver::Execute("screenshot " + file);
            WindowedLoop::RequestQuit();
        }
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(screenDuringRun, Vector2(540, 960)) << "the screen follows the window";
    EXPECT_TRUE(metrics) << "windowed runs lay text out with the real faces";
    EXPECT_EQ(answer, "ok");
    auto saved = giostra::render::ReadPng(file);
    ASSERT_TRUE(saved) << saved.Error();
    EXPECT_EQ(saved->width, 540);
    EXPECT_FALSE(WindowedLoop::IsRunning());
    // The renderer belongs to the run, so nothing may keep using it after Run returns.
    EXPECT_EQ(Graphics::renderer(), nullptr) << "the window's renderer is let go";
}
