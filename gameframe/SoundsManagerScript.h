#pragma once
// The sound bank: named sounds with their clips (the built-in "GameAssets"), a one-shot player on
// one persistent-per-scene object, and a positional player that throttles the update sound to
// once every 0.5 s.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WeakRef.h"

class GameObject;

class SoundsManagerScript {
public:
    enum class Sound : int32_t { nameSound01 = 0, nameSound02 = 1, nameSound03 = 2, nameSoundUpdate = 3 };

    /// When each throttled sound last played; none until Initialize.
    static inline std::optional<std::map<Sound, double>> soundTimerDictionary;
    static inline WeakRef<GameObject> oneShotGameObject;
    static inline WeakRef<AudioSource> oneShotAudioSource;

    /// Seconds the update sound waits between two plays.
    static constexpr double kUpdateInterval = 0.5;

    /// Starts the throttle: the update sound counts as played at time 0.
    static void Initialize();
    /// Plays the sound once on the "One Shot Sound" object of the active scene (made on first use).
    static void PlaySound(Sound sound);
    /// Plays the sound on a new positional "Sound" object that is destroyed after the clip.
    static void PlaySoundUpdate(Sound sound);
    /// Every sound may play, except that the update sound plays at most once per 0.5 s after Initialize.
    static bool CanPlaySound(Sound sound);
    /// The clip of the first pair naming the sound, or none.
    static std::shared_ptr<AudioClip> GetAudioClip(Sound sound);
    /// Forgets the throttle (test resets).
    static void ResetForTests();
};

/// The clip pairs of the sound bank, loaded from the built-in resources on first use.
class GameAssetsScript {
public:
    struct SoundAudioClip {
        SoundsManagerScript::Sound sound;
        std::shared_ptr<AudioClip> audioClip;
    };
    std::vector<SoundAudioClip> soundAudioClips;

    /// The bank of the run (loaded once).
    static GameAssetsScript& i();
};
