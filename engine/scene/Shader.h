#pragma once
// Global shader values: set once, read by every shader that declares them (the curved world's
// "_Curvature"). They are kept here and handed to whichever renderer draws the next frame.
#include <string>

#include "engine/core/Math.h"

class Shader {
public:
    /// Sets a global vector by name.
    static void SetGlobalVector(const std::string& name, Vector4 value);
    /// The global vector, (0, 0, 0, 0) when never set.
    static Vector4 GetGlobalVector(const std::string& name);
    /// Forgets every global (tests, a fresh run).
    static void ResetGlobals();
};
