/*
 * Hooks a slider to the global time scale once at start; with no slider wired it does nothing.
 */
#include "gameframe/TimeScaleSliderControllerScript.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

void TimeScaleSliderControllerScript::Start() {
    if (!timeScaleSlider) return;
    WeakRef<TimeScaleSliderControllerScript> self(this);
    timeScaleSlider->onValueChanged.AddListener([self](float v) {
        if (auto* s = self.Get()) s->OnSliderValueChanged(v);
    });
}

void TimeScaleSliderControllerScript::OnSliderValueChanged(float v) {
    // Clamped before scaling: 0.25 gives normal speed 1, and 1.5 still gives 4.
    Time::timeScale = std::clamp(v, 0.0f, 1.0f) * 4;
    std::ostringstream line;
    line << Time::timeScale;
    LogError(line.str());
}
