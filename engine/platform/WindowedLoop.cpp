/*
 * Runs the game in an SDL2 window drawn with OpenGL. Run brings up video, window, context and
 * renderer in that order, then repeats one cycle: pass queued events to Input, measure the time,
 * set the acceleration, tick the engine, draw, present and, where the display does not set the
 * pace, sleep. Flags at file level carry requests into the loop, which picks up a quit or a new
 * target rate while it runs. The Window object owns what was opened and releases it on every way
 * out of Run. Pointer positions reach Input in drawable pixels, counted from the bottom left.
 */
#include "engine/platform/WindowedLoop.h"

#include "engine/sdl/SdlLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/video/VideoPlayer.h"

namespace gr = giostra::render;

namespace {
bool gQuit = false;
bool gRunning = false;
// Zero means no target: the loop then follows the display's refresh rate.
int gTargetFrameRate = 0;

// Longest frame the clock reports after a stall (a dragged window, a debugger stop), so the game
// does not leap ahead; the core already limits how much physics catches up.
constexpr double kLongestFrame = 0.25;

// SDL's "Left Shift" becomes "left shift". The cast matters because tolower is undefined for
// negative values, which bytes of non-ASCII names have where char is signed.
std::string KeyName(SDL_Keycode key) {
    std::string name = Sdl().SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them. Extra
// buttons give -1, which the caller drops.
int MouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL finger ids are arbitrary numbers; touches get the smallest id not in use (the mouse's
// touch 0 counts as in use while its button is held).
class FingerIds {
public:
    // With touches 0 and 1 down, lifting 0 frees that id for the next finger while the other keeps
    // 1. The search ends because the map holds finitely many ids.
    int Take(SDL_FingerID finger, bool mouseHeld) {
        for (int id = mouseHeld ? 1 : 0;; ++id) {
            bool used = false;
            for (const auto& [f, i] : ids_) used = used || i == id;
            if (!used) return ids_[finger] = id;
        }
    }
    // Gives -1 for a finger whose touch-down was not recorded; the caller then ignores its
    // movement and lift.
    int Find(SDL_FingerID finger) const {
        auto it = ids_.find(finger);
        return it == ids_.end() ? -1 : it->second;
    }
    void Release(SDL_FingerID finger) { ids_.erase(finger); }

private:
    std::map<SDL_FingerID, int> ids_;
};

// Null is no failure of the window: Run then takes the tilt from the arrow keys.
SDL_Sensor* OpenAccelerometer() {
    if (Sdl().SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < Sdl().SDL_NumSensors(); ++i)
        if (Sdl().SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return Sdl().SDL_SensorOpen(i);
    return nullptr;
}

struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<gr::GlContext> context;
    std::unique_ptr<gr::Renderer> renderer;
    SDL_Sensor* accelerometer = nullptr;

    // Also runs when Run gives up halfway, so members may still be null.
    ~Window() {
        // The scene layer lets go of its uploads while the renderer is still there.
        if (renderer) Graphics::SetRenderer(nullptr);
        // Reverse order of creation: the renderer needs its context to free GL objects, and the
        // context needs its window.
        renderer.reset();
        context.reset();
        if (accelerometer) Sdl().SDL_SensorClose(accelerometer);
        if (window) Sdl().SDL_DestroyWindow(window);
        // SDL counts subsystem starts, so this gives back the loop's own use and leaves video
        // running for another holder.
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_SENSOR);
    }
};

Vector2 WindowSize(SDL_Window* w) {
    int x = 0, y = 0;
    Sdl().SDL_GetWindowSize(w, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Pixels, not window units: on a high-density display a window 800 units wide may have a drawable
// of 1600.
Vector2 DrawableSize(SDL_Window* w) {
    int x = 0, y = 0;
    Sdl().SDL_GL_GetDrawableSize(w, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Screen and the renderer must get the same size, or layout and touch positions would no longer
// match what is drawn.
void FollowWindowSize(Window& w) {
    const Vector2 d = DrawableSize(w.window);
    Screen::SetResolution(static_cast<int>(d.x), static_cast<int>(d.y));
    w.renderer->ResizeScreen(static_cast<int>(d.x), static_cast<int>(d.y));
}

void HandleEvent(const SDL_Event& ev, Window& w, FingerIds& fingers) {
    // Sizes are asked for at each event, so positions stay right after a resize within the same
    // batch.
    auto toScreen = [&](int x, int y) {
        return WindowedLoop::WindowToScreen({static_cast<float>(x), static_cast<float>(y)},
                                            WindowSize(w.window), DrawableSize(w.window));
    };
    switch (ev.type) {
        case SDL_QUIT:
            gQuit = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this kind for any change of size, by the user or by the program.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize(w);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMousePosition(toScreen(ev.motion.x, ev.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; the mouse copies SDL makes of them are dropped.
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonOf(ev.button.button);
            if (button < 0) break;
            // The position goes first, so the button acts where the click happened and not at the
            // last reported movement.
            Input::InjectMousePosition(toScreen(ev.button.x, ev.button.y));
            Input::InjectMouseButton(button, ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 d = DrawableSize(w.window);
            // Finger positions run from 0 to 1 with y downwards. A y of 0.25 on a drawable 2000
            // high becomes 1500 from the bottom.
            const Vector2 p(ev.tfinger.x * d.x, (1 - ev.tfinger.y) * d.y);
            if (ev.type == SDL_FINGERDOWN) {
                const int id =
                    fingers.Take(ev.tfinger.fingerId, Input::GetMouseButton(0) && Input::touchCount() == 0);
                Input::InjectTouch(id, TouchPhase::Began, p);
            } else {
                const int id = fingers.Find(ev.tfinger.fingerId);
                if (id < 0) break;
                Input::InjectTouch(id, ev.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p);
                // Released after the Ended phase has gone out under the id; from here a new finger
                // may get it.
                if (ev.type == SDL_FINGERUP) fingers.Release(ev.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes the system send further key-down events; dropping them leaves one
            // down and one up per press.
            if (ev.key.repeat) break;
            Input::InjectKey(KeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

// Swap interval: 1 (vsync) when following the display, 0 when pacing to a target ourselves.
// Returns whether the display paces us.
bool ApplySwapInterval(int target) {
    if (target > 0) {
        Sdl().SDL_GL_SetSwapInterval(0);
        return false;
    }
    // When the driver refuses vsync this is false, and Run sleeps between frames instead of
    // running flat out.
    return Sdl().SDL_GL_SetSwapInterval(1) == 0;
}

int DisplayRate(SDL_Window* w) {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it does not know it, which would otherwise become a division by
    // zero in the pacing.
    if (Sdl().SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// The clock is read again after each sleep: with 10 ms left it sleeps 9, then loops through the
// rest. A deadline already past returns at once.
void SleepUntil(Uint64 deadline) {
    const double freq = static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 now = Sdl().SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        const double ms = static_cast<double>(deadline - now) * 1000.0 / freq;
        // Sleep most of the way, then spin the last millisecond: sleeps overshoot.
        if (ms > 1.5) Sdl().SDL_Delay(static_cast<Uint32>(ms - 1));
    }
}
}  // namespace

// Opposite keys cancel out, and with no key held the tilt eases back to zero.
Vector3 DesktopTilt::Step(bool left, bool right, bool up, bool down, float dt) {
    const Vector2 want(((right ? 1.f : 0.f) - (left ? 1.f : 0.f)) * kMaxTilt,
                       ((up ? 1.f : 0.f) - (down ? 1.f : 0.f)) * kMaxTilt);
    // A full tilt from rest takes kEaseSeconds, and going from one side to the other takes twice
    // that. A negative dt moves nothing.
    const float maxStep = kMaxTilt / kEaseSeconds * std::max(dt, 0.f);
    tilt.x = math::MoveTowards(tilt.x, want.x, maxStep);
    tilt.y = math::MoveTowards(tilt.y, want.y, maxStep);
    // Completes the vector to length 1, like gravity: a tilt of (0.6, 0) gives z = -0.8, and rest
    // gives (0, 0, -1). The max keeps the root defined if both axes together exceed 1.
    const float z = std::sqrt(std::max(0.f, 1 - tilt.x * tilt.x - tilt.y * tilt.y));
    return {tilt.x, tilt.y, -z};
}

// Scales to pixels and flips y. In an 800 × 600 window with a 1600 × 1200 drawable, (100, 50)
// becomes (200, 1100). A window size of zero falls back to a scale of 1 instead of dividing by it.
Vector2 WindowedLoop::WindowToScreen(Vector2 p, Vector2 windowSize, Vector2 drawableSize) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
    return {p.x * sx, drawableSize.y - p.y * sy};
}

bool WindowedLoop::HasDisplay() {
    if (!Sdl().error.empty()) return false;  // no SDL2 on this machine: nothing to show a window with
    // Video is shut down again only if this check started it, so asking while a window is open
    // does not disturb it.
    const bool wasUp = Sdl().SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = Sdl().SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // SDL's stand-in drivers show nothing to anyone.
    const bool shows =
        !name.empty() && name != "dummy" && name != "offscreen" && Sdl().SDL_GetNumVideoDisplays() > 0;
    if (!wasUp) Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

void WindowedLoop::RequestQuit() {
    gQuit = true;
}
bool WindowedLoop::IsRunning() {
    return gRunning;
}

// Also sets the headless step, so both loops share a rate; zero or less returns that step to 1/60
// s. A running window loop applies the change at its next frame.
void WindowedLoop::SetTargetFrameRate(int fps) {
    gTargetFrameRate = fps > 0 ? fps : 0;
    HeadlessLoop::frameStep = 1.0 / (fps > 0 ? fps : 60);
}

int WindowedLoop::targetFrameRate() {
    return gTargetFrameRate;
}

// Returns 1 when the loop is already running or start-up fails, and 0 after a normal quit. It
// blocks until then.
int WindowedLoop::Run(const WindowSettings& settings, const std::function<void()>& afterFrame) {
    if (gRunning) {
        LogError("WindowedLoop: already running");
        return 1;
    }
    if (const std::string& missing = Sdl().error; !missing.empty()) {
        LogError("WindowedLoop: no video: " + missing);
        return 1;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("WindowedLoop: no video: ") + Sdl().SDL_GetError());
        return 1;
    }
    // Declared only after SDL is up: each return below runs its destructor, which shuts the
    // subsystems down again.
    Window w;
    // Has to come before the window is created, since SDL reads the GL attributes at that moment.
    gr::SetSdlGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w.window = Sdl().SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!w.window) {
        LogError(std::string("WindowedLoop: cannot open the window: ") + Sdl().SDL_GetError());
        return 1;
    }
    auto ctx = gr::CreateSdlContext(w.window);
    if (!ctx) {
        LogError("WindowedLoop: " + ctx.Error());
        return 1;
    }
    w.context = std::move(*ctx);
    const Vector2 drawable = DrawableSize(w.window);
    auto renderer =
        gr::CreateGlRenderer(*w.context, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    if (!renderer) {
        LogError("WindowedLoop: " + renderer.Error());
        return 1;
    }
    w.renderer = std::move(*renderer);
    Graphics::SetRenderer(w.renderer.get());
    FollowWindowSize(w);
    Graphics::UseFontMetrics(true);
    w.accelerometer = OpenAccelerometer();
    Audio::OpenDevice();
    Video::SetDecoding(true);
    Input::Install();
    Screenshot::RegisterCommand();

    FingerIds fingers;
    DesktopTilt tilt;
    // Matches no stored target, as those are 0 or more, so the first frame always sets the swap
    // interval.
    int appliedTarget = -1;
    bool displayPaces = false;
    // Clears a request left from an earlier run, which would end this one at once. A quit asked
    // for before this point has no effect.
    gQuit = false;
    gRunning = true;
    const double freq = static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
    Uint64 last = Sdl().SDL_GetPerformanceCounter();
    while (!gQuit) {
        const Uint64 frameStart = Sdl().SDL_GetPerformanceCounter();
        if (appliedTarget != gTargetFrameRate) {
            appliedTarget = gTargetFrameRate;
            displayPaces = ApplySwapInterval(appliedTarget);
        }
        SDL_Event ev;
        while (Sdl().SDL_PollEvent(&ev)) HandleEvent(ev, w, fingers);
        // Leaves without ticking or drawing one more frame after a quit event.
        if (gQuit) break;

        const Uint64 now = Sdl().SDL_GetPerformanceCounter();
        const double dt = std::min(static_cast<double>(now - last) / freq, kLongestFrame);
        // Takes the real time, not the limited one: after a stall of 3 s the game advances 0.25 s
        // and the rest is dropped, not made up later.
        last = now;
        if (w.accelerometer) {
            float a[3] = {0, 0, 0};
            // The sensor reports the push against gravity in m/s². Negated and divided by g, a
            // device lying flat gives about (0, 0, -1), the same as DesktopTilt at rest. A failed
            // read keeps the previous value.
            if (Sdl().SDL_SensorGetData(w.accelerometer, a, 3) == 0)
                Input::SetAcceleration(Vector3(-a[0], -a[1], -a[2]) / SDL_STANDARD_GRAVITY);
        } else {
            const Uint8* keys = Sdl().SDL_GetKeyboardState(nullptr);
            Input::SetAcceleration(tilt.Step(keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_RIGHT],
                                             keys[SDL_SCANCODE_UP], keys[SDL_SCANCODE_DOWN],
                                             static_cast<float>(dt)));
        }

        Engine::Tick(static_cast<float>(dt));
        w.renderer->BeginTarget({});
        if (Scene* scene = SceneManager::GetActiveScene())
            Graphics::RenderScene(*scene);
        else
            w.renderer->Clear({0, 0, 0, 1});
        w.renderer->Present();
        // Called once the frame has been presented; a RequestQuit from here ends the loop after
        // this frame's pacing.
        if (afterFrame) afterFrame();

        // Without vsync (a target rate, or a driver that ignores the swap interval) we pace ourselves.
        if (appliedTarget > 0 || !displayPaces) {
            const int rate = appliedTarget > 0 ? appliedTarget : DisplayRate(w.window);
            // Counted from the start of the frame, so its work is part of the period: at 60 fps, 5
            // ms of work leaves about 11.7 ms to wait. A late frame is not made up by shortening
            // the next.
            SleepUntil(frameStart + static_cast<Uint64>(freq / rate));
        }
    }
    gRunning = false;
    return 0;
}
