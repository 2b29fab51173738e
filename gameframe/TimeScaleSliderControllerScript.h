#pragma once
// A debugging slider for the game speed: its value 0 … 1 sets the time scale 0 … 4.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class TimeScaleSliderControllerScript : public Component {
public:
    Slider* timeScaleSlider = nullptr;

    void Start() override;
    /// Time scale = clamp(v, 0, 1) × 4, written to the log.
    void OnSliderValueChanged(float v);
};
