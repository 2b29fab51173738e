#pragma once
// The frame loop of the process. One Tick is one frame, in this order:
//   1. the clock advances (scaled by Time::timeScale);
//   2. frame hooks: BeforeFrame (web requests, input), then the scene's systems' EarlyUpdate (UI events);
//   3. Start of components enabled since the last frame;
//   4. physics steps of Time::fixedDeltaTime while scaled time is owed (FixedUpdate, then the systems' step);
//   5. Update, then systems' Update;
//   6. timed calls, then FrameTasks whose wait is over;
//   7. LateUpdate, then systems' LateUpdate; frame hooks AfterLateUpdate (drawing);
//   8. end of frame: due destroys, then a pending scene load.
#include <functional>

enum class FramePhase { BeforeFrame, AfterLateUpdate };

class Engine {
public:
    /// Runs one frame of `unscaledDelta` seconds.
    static void Tick(float unscaledDelta);
    /// Registers a process-wide hook; returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);
    /// Ends the active scene, clears hooks and resets the clock (tests, a fresh run).
    static void Reset();
};
