#pragma once
// The shell: 2 s after the scene starts its upper half opens, the pearl rises out of it, and the
// floating pearl takes its place.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// An easing curve from (0, 0) to (1, 1): the value at a time in 0 … 1.
using EasingCurve09 = std::function<float(float)>;
/// The ease-in-out curve (flat at both ends).
float EaseInOut09(float t);

class Conchiglia09Script : public Component {
public:
    /// Where the rising pearl starts and ends (world).
    Vector3 startPoint{0};
    Vector3 endPoint{0};
    /// The pearl while it rises, and the floating pearl afterwards.
    GameObject* imgPerlaTemp = nullptr;
    GameObject* imgPerla = nullptr;
    EasingCurve09 easingCurvePosition = EaseInOut09;
    /// The shell's upper half.
    GameObject* conchigliaSuperiore = nullptr;
    EasingCurve09 easingCurveRotation = EaseInOut09;

    void Start() override;

private:
    FrameTask Open();
};
