/*
 * Fades the volume of the menu or game source over time, switching the source's object on or off
 * at both ends. Both public calls go through Music, which starts nothing for a null source or an
 * inactive manager.
 */
#include "gameframe/AudioManagerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AudioManagerScript::Awake() {
    if (!instance) instance = this;
}

void AudioManagerScript::MusicMenu(bool isFront, float a, float b, float time, bool isEnd) {
    Music(audioSourceMenu, isFront, a, b, time, isEnd);
}

void AudioManagerScript::MusicGame(bool isFront, float a, float b, float time, bool isEnd) {
    Music(audioSourceGame, isFront, a, b, time, isEnd);
}

void AudioManagerScript::Music(AudioSource* source, bool isFront, float a, float b, float time, bool isEnd) {
    if (source && isActiveAndEnabled()) StartTask(StartFade(source, isFront, a, b, time, isEnd));
}

FrameTask AudioManagerScript::StartFade(AudioSource* source, bool isFront, float a, float b, float time,
                                        bool isEnd) {
    // Fade runs as a task of its own, so this one ends after a frame without waiting for it.
    StartTask(Fade(source, isFront, a, b, time, isEnd));
    co_await NextFrame();
}

FrameTask AudioManagerScript::Fade(AudioSource* source, bool isFront, float a, float b, float time,
                                   bool isEnd) {
    WeakRef<AudioSource> alive(source);
    source->gameObject()->SetActive(isFront);
    float progress = 0;
    while (alive) {
        // A fade of no length lands on its end value at once.
        progress = time > 0 ? std::min(1.0f, progress + Time::deltaTime / time) : 1.0f;
        source->volume = a + (b - a) * progress;
        if (progress >= 1) {
            source->gameObject()->SetActive(isEnd);
            co_return;
        }
        co_await NextFrame();
    }
}
