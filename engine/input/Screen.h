#pragma once
// The size of the screen (or window) in pixels. Input positions use it: origin bottom-left, y up.

class Screen {
public:
    /// Width in pixels.
    static inline int width = 1080;
    /// Height in pixels.
    static inline int height = 1920;
    /// Changes the screen size (the window was resized, a test wants another phone).
    static void SetResolution(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    /// Back to the 1080 × 1920 portrait phone.
    static void Reset() { SetResolution(1080, 1920); }
};
