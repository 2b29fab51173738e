#pragma once
// Light: the scene's sun. A directional light shines along its object's forward (+Z) axis; the
// ambient term lights every side alike. The first enabled directional light of a scene is used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;

    /// The active scene's first enabled directional light, or null.
    static Light* Sun();
};

/// Scene-wide lighting values.
class RenderSettings {
public:
    /// Light reaching every surface from all sides.
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1};
    /// Back to the default ambient light.
    static void Reset() { ambientLight = {0.35f, 0.35f, 0.4f, 1}; }
};
