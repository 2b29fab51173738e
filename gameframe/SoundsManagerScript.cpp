/*
 * Plays named sounds from a bank of clips that is loaded whole on the first lookup. Both players
 * first ask CanPlaySound, then fetch the clip; one reuses a single source, the other builds an
 * object for each play. The throttle is static and keyed by sound, so the two players share it. It
 * takes effect only after Initialize.
 */
#include "gameframe/SoundsManagerScript.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

GameAssetsScript& GameAssetsScript::i() {
    // The static's initializer runs once, on the first call; the bank is never deleted, so the
    // returned reference stays valid.
    static GameAssetsScript* bank = [] {
        auto* b = new GameAssetsScript;
        using S = SoundsManagerScript::Sound;
        const std::pair<S, const char*> names[] = {{S::nameSound01, "Audio/Games/Frame/nameSound01"},
                                                   {S::nameSound02, "Audio/Games/Frame/nameSound02"},
                                                   {S::nameSound03, "Audio/Games/Frame/nameSound03"},
                                                   {S::nameSoundUpdate, "Audio/Games/Frame/nameSoundUpdate"}};
        for (const auto& [sound, name] : names) {
            std::shared_ptr<AudioClip> clip;
            if (auto file = giostra::Resources::FindAudio(name)) {
                auto load = AudioClip::Load(file->string());
                if (load)
                    clip = load.clip;
                else
                    LogWarning("GameAssets: " + load.error);
            }
            // The pair is stored even when the file is missing or fails to load; its null clip
            // then makes both players skip the sound.
            b->soundAudioClips.push_back({sound, clip});
        }
        return b;
    }();
    return *bank;
}

void SoundsManagerScript::Initialize() {
    soundTimerDictionary = std::map<Sound, double>{{Sound::nameSoundUpdate, 0.0}};
}

void SoundsManagerScript::ResetForTests() {
    // With no map at all, CanPlaySound lets everything through until Initialize runs again.
    soundTimerDictionary.reset();
    oneShotGameObject = {};
    oneShotAudioSource = {};
}

// Not a pure query: a granted update sound is stamped with the current time, so ask once for each
// play.
bool SoundsManagerScript::CanPlaySound(Sound sound) {
    if (sound != Sound::nameSoundUpdate || !soundTimerDictionary) return true;
    auto it = soundTimerDictionary->find(sound);
    if (it == soundTimerDictionary->end()) return true;
    // The comparison is strict: after a play at 2.0 s, a call at 2.5 s is refused and one at 2.6 s
    // is granted, becoming the new reference time.
    if (Time::time - it->second > kUpdateInterval) {
        it->second = Time::time;
        return true;
    }
    return false;
}

std::shared_ptr<AudioClip> SoundsManagerScript::GetAudioClip(Sound sound) {
    for (const auto& pair : GameAssetsScript::i().soundAudioClips)
        if (pair.sound == sound) return pair.audioClip;
    return nullptr;
}

void SoundsManagerScript::PlaySound(Sound sound) {
    if (!CanPlaySound(sound)) return;
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    // One object per scene: it ends with the scene that made it and is made again in the next.
    if (!oneShotAudioSource) {
        GameObject* object = scene->CreateObject("One Shot Sound");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // Both are weak references: they do not keep the object alive, and once the source is gone
        // the test above builds a new one.
        oneShotGameObject = object;
        oneShotAudioSource = source;
    }
    if (auto clip = GetAudioClip(sound)) oneShotAudioSource->PlayOneShot(clip);
}

void SoundsManagerScript::PlaySoundUpdate(Sound sound) {
    if (!CanPlaySound(sound)) return;
    Scene* scene = SceneManager::GetActiveScene();
    auto clip = GetAudioClip(sound);
    // Checked before the object is created, so a sound without a clip leaves no empty object in
    // the scene.
    if (!scene || !clip) return;
    GameObject* object = scene->CreateObject("Sound");
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = 0.3f;
    source->maxDistance = 100;
    source->spatialBlend = 1;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->dopplerLevel = 0;
    source->Play();
    // The delayed destroy is the only cleanup, as no reference to the object is kept.
    GameObject::Destroy(object, clip->length());
}
