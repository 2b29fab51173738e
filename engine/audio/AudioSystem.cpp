/*
 * Tracks the scene's sounding sources and enabled listeners as raw pointers and drives them once a
 * frame. LateUpdate hands each source its distance attenuation through Tick, drops those with
 * nothing left, then lets the backend update. Both lists hold a pointer at most once.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

float AudioSystem::Attenuation(const AudioSource& source, Vector3 position) const {
    const AudioListener* ear = listener();
    if (!ear || source.spatialBlend <= 0) return 1;
    // The floor keeps the range above zero, and maxDistance is raised to at least minDistance.
    const float minDistance = std::max(source.minDistance, 1e-4f);
    const float maxDistance = std::max(source.maxDistance, minDistance);
    const float distance = glm::length(position - ear->transform().position());
    if (distance <= minDistance) return 1;
    if (source.rolloffMode == AudioRolloffMode::Linear) {
        // The distance is already beyond minDistance here, so an empty range means silence and
        // avoids a division by zero.
        if (maxDistance <= minDistance) return 0;
        // With a range of 1 to 5, a distance of 2 gives 3 / 4 = 0.75.
        return std::clamp((maxDistance - distance) / (maxDistance - minDistance), 0.f, 1.f);
    }
    return minDistance / std::min(distance, maxDistance);
}

void AudioSystem::LateUpdate() {
    // Copy: a source that ends may be removed while we walk.
    const std::vector<AudioSource*> sources = sounding_;
    for (AudioSource* source : sources)
        if (!source->Tick(Attenuation(*source, source->transform().position()))) RemoveSounding(source);
    Audio::Backend().Update();
}

// Clears both lists so that neither keeps a pointer to a destroyed component.
void AudioSystem::OnComponentDestroyed(Component* component) {
    std::erase_if(sounding_, [component](AudioSource* s) { return static_cast<Component*>(s) == component; });
    std::erase_if(listeners_,
                  [component](AudioListener* l) { return static_cast<Component*>(l) == component; });
}

void AudioSystem::AddSounding(AudioSource* source) {
    if (std::find(sounding_.begin(), sounding_.end(), source) == sounding_.end()) sounding_.push_back(source);
}

void AudioSystem::RemoveSounding(AudioSource* source) {
    std::erase(sounding_, source);
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Order matters: the front entry is the one heard, and the next takes over when it leaves.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    std::erase(listeners_, listener);
}
