/*
 * Plays and fades sounds through tasks that outlive the call that started them. An object's active
 * flag doubles as the busy mark: PlayTask sets it for the length of the clip, and the list lookup
 * skips sources that have it. Both tasks hold a weak reference, because the source can be
 * destroyed while they wait.
 */
#include "gameframe/GameAudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

void GameAudioPlayer::PlayAudio(AudioSource* source) {
    if (!source || !isActiveAndEnabled()) return;
    StartTask(PlayTask(source));
}

void GameAudioPlayer::PlayAudioList(const std::vector<AudioSource*>& sources) {
    for (AudioSource* source : sources)
        if (source && !source->gameObject()->activeSelf()) {
            PlayAudio(source);
            return;
        }
}

void GameAudioPlayer::FadeOut(AudioSource* source) {
    if (!source || !isActiveAndEnabled()) return;
    StartTask(FadeTask(source));
}

FrameTask GameAudioPlayer::PlayTask(AudioSource* source) {
    WeakRef<AudioSource> alive(source);
    source->gameObject()->SetActive(true);
    // A source without a clip waits 0 seconds.
    co_await WaitSeconds(source->clip ? source->clip->length() : 0.0f);
    if (alive) source->gameObject()->SetActive(false);
}

FrameTask GameAudioPlayer::FadeTask(AudioSource* source) {
    WeakRef<AudioSource> alive(source);
    const float v = source->volume;
    float elapsed = 0;
    while (alive && elapsed < kFadeOutSeconds) {
        co_await NextFrame();
        // The loop's own test came before the wait, so the source is checked again before its
        // volume is written.
        if (!alive) co_return;
        elapsed += Time::deltaTime;
        // Scales from the starting volume, not the current one: 0.8 after 0.125 s gives 0.8 × 0.75
        // = 0.6. A long last frame makes the factor negative, hence the clamp, whose upper bound
        // must not fall below 0.
        source->volume = std::clamp(v * (1 - elapsed / kFadeOutSeconds), 0.0f, std::max(v, 0.0f));
    }
    if (!alive) co_return;
    source->volume = 0;
    source->Stop();
}
