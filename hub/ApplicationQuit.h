#pragma once
// The module's request to end: the host regains control. The program's frame loop reads it.
class ApplicationQuit {
public:
    /// Set once something asked the application to quit.
    static inline bool requested = false;
    /// Asks the platform to quit after this frame.
    static void Quit() { requested = true; }
};
