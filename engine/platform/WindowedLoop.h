#pragma once
// The windowed frame loop on SDL2: a portrait window (540 × 960 by default, resizable) on which
// the 1080 × 1920 reference canvas is scaled (the Screen size follows the window's drawable
// pixels), the real clock, the core's fixed physics step inside each frame, and frame pacing at
// the display's rate (vsync) or at a target frame rate a scene sets.
//
// Input: the mouse is the first touch (left button = touch 0); SDL touch fingers are touches too;
// keys by their lower-case SDL names ("left", "space", "a", "escape", "return"). Acceleration comes
// from an SDL accelerometer when the machine has one (in g, the phone convention: flat and face up
// reads (0, 0, -1)). Without one the arrow keys tilt a virtual phone lying face up: Left/Right
// tilt towards -x/+x, Up/Down towards +y/-y, up to 0.6 g on each axis, easing there in about a
// quarter of a second and back when released; z keeps the vector at 1 g.
//
// The window opens the audio device (Audio::OpenDevice) and turns video decoding on
// (Video::SetDecoding(true)); without a window both stay silent / clock-only.
#include <functional>
#include <string>

#include "engine/core/Math.h"

/// How the window opens.
struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Giostra";
    bool resizable = true;
};

/// The virtual phone the arrow keys tilt when there is no accelerometer.
struct DesktopTilt {
    /// Largest tilt on x and y, in g.
    static constexpr float kMaxTilt = 0.6f;
    /// Seconds to go from flat to full tilt.
    static constexpr float kEaseSeconds = 0.25f;
    Vector2 tilt{0};
    /// Moves towards the keys' tilt by `dt` seconds and returns the acceleration vector.
    Vector3 Step(bool left, bool right, bool up, bool down, float dt);
};

class WindowedLoop {
public:
    /// True when a display can show a window (the program can say "no display; use --headless").
    static bool HasDisplay();
    /// The one line a program prints when there is no display.
    static constexpr const char* kNoDisplayMessage = "no display; use --headless";

    /// Opens the window and runs frames until it is closed or RequestQuit is called; `afterFrame`
    /// runs after each frame is shown (a driver script, a test). Returns 0, or 1 when the window
    /// or its OpenGL context could not be made (the reason is logged).
    static int Run(const WindowSettings& settings = {}, const std::function<void()>& afterFrame = {});
    /// Ends the loop after the current frame.
    static void RequestQuit();
    static bool IsRunning();

    /// Frames per second to pace at; 0 or less follows the display (vsync). Also sets the
    /// headless loop's step, so a scene's choice holds in both ways of running.
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    /// A window point (SDL: points from the top-left) as Screen pixels (from the bottom-left).
    static Vector2 WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize);
};
