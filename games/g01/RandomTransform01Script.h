#pragma once
// A decoration's random look: a random turn and a random scale (0.4 to 0.8, unless it stands in
// the middle). Its parent's activation asks for it, and nothing is done: the look is the one the
// scene gives it.
#include "engine/core/Component.h"

class RandomTransform01Script : public Component {
public:
    /// A centre decoration keeps its scale.
    bool isCenter = false;

    /// Does nothing (the decoration keeps its placed look).
    void TransformActivated() {}
    /// A random turn about the y axis (no caller).
    void RandomRotation();
    /// A random scale of 0.4 to 0.8 unless `isCenter` (no caller).
    void RandomScale();
};
