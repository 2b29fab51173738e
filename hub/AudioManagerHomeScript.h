#pragma once
// The hub's sound bank. Playing a source activates its object (the source plays when activated),
// waits the clip's length and deactivates it again.
#include <vector>

#include "engine/core/Component.h"

class AudioSource;

class AudioManagerHomeScript : public Component {
public:
    /// A button appears.
    AudioSource* audioH_00AperturaTasto = nullptr;
    /// The butterfly arrives.
    AudioSource* audioH_01ArrivoFarfalla = nullptr;
    /// A button is pressed.
    AudioSource* audioH_02ChiusuraTasto = nullptr;
    /// The roll spins.
    AudioSource* audioH_03GiroRuota = nullptr;
    /// A panel opens.
    AudioSource* audioH_04AperturaPannello = nullptr;
    /// The robot appears.
    AudioSource* audioH_05AperturaRobot = nullptr;

    /// The registered sound bank of the hub, or null.
    static AudioManagerHomeScript* instance;

    void Awake() override;
    void OnDestroy() override;
    /// Plays one source.
    void PlayAudio(AudioSource* source);
    /// Plays the first source of the list that is not playing; nothing when all are.
    void PlayAudioList(const std::vector<AudioSource*>& sources);
    /// The play task itself, for components that run it as its owner.
    FrameTask Play(AudioSource* source);
};
