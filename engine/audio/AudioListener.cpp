/*
 * Keeps the component on its scene's AudioSystem listener list while enabled, tolerating a missing
 * system on disable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

void AudioListener::OnEnable() {
    scene()->GetSystem<AudioSystem>().AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = scene()->FindSystem<AudioSystem>()) system->RemoveListener(this);
}
