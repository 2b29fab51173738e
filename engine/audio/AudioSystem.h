#pragma once
// The scene's audio service: the sources that sound now and the listeners. Once a frame (late,
// after every component moved) it ends clips whose length is over and sends each voice its gain.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class AudioSource;
class AudioListener;

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene&) {}

    /// The listener spatial sources are heard from, or null.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    /// Sources with a clip or one-shot sounding (or paused).
    const std::vector<AudioSource*>& sounding() const { return sounding_; }
    /// 0…1 distance factor of a spatial source at `position` heard from the listener.
    float Attenuation(const AudioSource& source, Vector3 position) const;

    void LateUpdate() override;
    void OnComponentDestroyed(Component* component) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void AddSounding(AudioSource* source);
    void RemoveSounding(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

    std::vector<AudioSource*> sounding_;
    std::vector<AudioListener*> listeners_;
};
