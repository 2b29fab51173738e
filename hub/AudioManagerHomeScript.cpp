/*
 * Plays a sound by keeping its object active for the clip's length, so an active object stands for
 * a busy source, which is how the list play finds a free one. The first bank to awake registers
 * itself, and only that one clears the pointer when destroyed.
 */
#include "hub/AudioManagerHomeScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

AudioManagerHomeScript* AudioManagerHomeScript::instance = nullptr;

void AudioManagerHomeScript::Awake() {
    if (!instance) instance = this;
}

void AudioManagerHomeScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManagerHomeScript::PlayAudio(AudioSource* source) {
    if (!source || !gameObject()->activeInHierarchy()) return;
    StartTask(Play(source));
}

void AudioManagerHomeScript::PlayAudioList(const std::vector<AudioSource*>& sources) {
    for (AudioSource* source : sources)
        if (source && !source->gameObject()->activeSelf()) {
            PlayAudio(source);
            return;
        }
}

FrameTask AudioManagerHomeScript::Play(AudioSource* source) {
    if (!source) co_return;
    WeakRef<GameObject> object(source->gameObject());
    // A source without a clip is switched on and off again after a wait of zero.
    const float length = source->clip ? source->clip->length() : 0.0f;
    object->SetActive(true);
    // Sounds run on real time, so the wait does too.
    co_await WaitSecondsRealtime(length);
    // The source may have been destroyed during the wait, for instance with its scene.
    if (GameObject* o = object.Get()) o->SetActive(false);
}
