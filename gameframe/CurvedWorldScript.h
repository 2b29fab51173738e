#pragma once
// The world-curvature parameter: every frame it sets the global shader vector "_Curvature"
// that the curved-world materials bend by.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Global shader vectors of the process, by property name. The renderer copies them into its
/// own globals when it draws a frame (until the scene renderer reads them from here directly).
class ShaderGlobals {
public:
    static void SetGlobalVector(const std::string& name, Vector4 value);
    /// (0, 0, 0, 0) when never set.
    static Vector4 GetGlobalVector(const std::string& name);
    static void Clear();
};

class CurvedWorldScript : public Component {
public:
    Vector3 Curvature{0, 0.0009f, 0};
    /// The shader property the vector is written to (looked up when enabled).
    std::string CurvatureID;

    void OnEnable() override;
    void Update() override;
};
