/*
 * Replays a sound by toggling its object, using a play number per source so that overlapping waits
 * do not cut each other short.
 */
#include "games/g01/AudioManager01Script.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

void AudioManager01Script::PlayOneShot(AudioSource* source) {
    GIOSTRA_ASSERT(source, "AudioManager01Script: a sound source is not wired");
    if (!source || !isActiveAndEnabled()) return;
    StartTask(OneShotTask(source, ++plays_[source]));
}

FrameTask AudioManager01Script::OneShotTask(AudioSource* source, int play) {
    WeakRef<AudioSource> alive(source);
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    co_await WaitSeconds(source->clip ? source->clip->length() : 0.0f);
    // Two plays in quick succession carry 1 and 2; when the first wait ends the count is 2, so it
    // leaves the object on.
    if (alive && plays_[source] == play) source->gameObject()->SetActive(false);
}
