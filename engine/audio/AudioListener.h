#pragma once
// AudioListener: the ears of the scene (usually on the camera). Spatial sources are attenuated by
// their distance from the first enabled listener; without one they play at full volume.
// The process-wide volume and mute apply to every source.
#include "engine/core/Component.h"

class AudioListener : public Component {
public:
    /// Master volume, 0…1.
    static inline float volume = 1;
    /// Silences every source (their clocks keep running).
    static inline bool mute = false;

    void OnEnable() override;
    void OnDisable() override;
};
