#pragma once
// The aim target: every frame it stands where the pointer's place on the screen maps onto a
// 12 × 24 rectangle in front of the cans (x −6 … 6, y −8 … 16); its z stays the scene's.
#include "engine/core/Component.h"

class Target05Script : public Component {
public:
    void Update() override;

private:
    float minX = -6, maxX = 6, minY = -8, maxY = 16;
};
