#pragma once
// The headless frame loop: no window, frames of a fixed step (1/60 s unless a scene or a flag
// sets another), so runs are repeatable.
#include <functional>

class HeadlessLoop {
public:
    /// Seconds per frame.
    static inline double frameStep = 1.0 / 60.0;
    /// Sets the frame step from a frame rate (ignored when not positive).
    static void SetTargetFrameRate(int framesPerSecond) {
        if (framesPerSecond > 0) frameStep = 1.0 / framesPerSecond;
    }
    /// Runs before every headless frame. Work that takes real time (a web request on the wire)
    /// waits here, so the fixed clock does not race past it: the program sets it to wait a little
    /// for network activity while transfers are in flight.
    static inline std::function<void()> beforeFrame;
    /// Runs `count` frames.
    static void RunFrames(long long count);
    /// Runs frames until at least `seconds` of unscaled time have passed; returns the frames run.
    static long long RunFor(double seconds);
};
