#pragma once
// The headless frame loop: no window, frames of a fixed step (1/60 s unless a scene or a flag
// sets another), so runs are repeatable.

class HeadlessLoop {
public:
    /// Seconds per frame.
    static inline double frameStep = 1.0 / 60.0;
    /// Sets the frame step from a frame rate (ignored when not positive).
    static void SetTargetFrameRate(int framesPerSecond) {
        if (framesPerSecond > 0) frameStep = 1.0 / framesPerSecond;
    }
    /// Runs `count` frames.
    static void RunFrames(long long count);
    /// Runs frames until at least `seconds` of unscaled time have passed; returns the frames run.
    static long long RunFor(double seconds);
};
