#pragma once
// The wind: a fixed amount added to every shot's impulse (windValue × windForceReductionMultiplier),
// and its display (a direction icon and the strength).
#include "engine/core/Component.h"

class CanvasManager02Script;

class Wind02Script : public Component {
public:
    /// Not used.
    float minValue = -10;
    float maxValue = 20;
    /// Share of the wind value added to the impulse.
    float windForceReductionMultiplier = 0.2f;
    /// Scene configuration: positive blows toward the targets, negative against them.
    float windValue = 0;
    CanvasManager02Script* canvasManager02 = nullptr;

    void Start() override { ChangeWindValue(); }
    /// Shows the icon of the wind's direction and its strength.
    void ChangeWindValue();
};
