#pragma once
// Helpers for the audio tests: a scene with one object per source, frames of the headless step,
// and a clip of a given length made in memory.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Tick(dt);
}

/// A silent clip of exactly `seconds` (at 1 kHz, so any length in milliseconds is exact).
inline std::shared_ptr<AudioClip> ClipOfLength(double seconds, std::string name = "clip") {
    const auto frames = static_cast<size_t>(seconds * 1000 + 0.5);
    return AudioClip::FromPcm(std::move(name), std::vector<int16_t>(frames), 1, 1000);
}

inline Scene& EmptyScene() {
    return SceneManager::LoadSceneNow("audio", [](Scene&) {});
}

/// An inactive object with a source playing `clip` when activated.
inline AudioSource* SourceObject(Scene& scene, const std::string& name, std::shared_ptr<AudioClip> clip) {
    GameObject* object = scene.CreateObject(name);
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
}

#include "tests/support/TestMain.h"

inline void ResetAudioState() {
    Audio::UseSilentBackend();
    AudioListener::volume = 1;
    AudioListener::mute = false;
}
// Every case starts with the silent backend and the listener at full volume.
inline const bool kAudioResetRegistered = (RegisterTestReset(&ResetAudioState), true);
