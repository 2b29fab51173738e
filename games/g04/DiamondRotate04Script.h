#pragma once
// A diamond turning about its own up axis.
#include "engine/core/Component.h"

class DiamondRotate04Script : public Component {
public:
    /// Degrees per second.
    float velocitaRotazione = 30;

    void Update() override;
};
