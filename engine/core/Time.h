#pragma once
// The one clock of the process. The frame loop writes it; everything else reads it.

class Time {
public:
    /// Scaled seconds of this frame (inside a physics step: the fixed step).
    static inline float deltaTime = 0;
    /// Seconds of this frame, ignoring the time scale.
    static inline float unscaledDeltaTime = 0;
    /// Scaled seconds since start.
    static inline double time = 0;
    /// Seconds since start, ignoring the time scale.
    static inline double unscaledTime = 0;
    /// Scaled seconds simulated by physics steps.
    static inline double fixedTime = 0;
    /// 1 is real speed, 0 freezes scaled waits, timed calls and physics.
    static inline float timeScale = 1;
    /// Seconds of one physics step.
    static inline float fixedDeltaTime = 0.02f;
    /// Longest scaled frame the physics catches up on (so a stall does not spiral).
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Frames run since start.
    static inline long long frameCount = 0;
    /// True while physics-step hooks run.
    static inline bool inFixedStep = false;

    /// Back to the start values (tests, and a fresh headless run).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = fixedTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        inFixedStep = false;
    }
};
