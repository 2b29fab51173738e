#pragma once
// The lane runner's sounds. Its one-shot play restarts a source that is still sounding (a quick
// second strike is heard from its start) and only the latest play of a source puts it to rest.
#include <unordered_map>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager01Script : public AudioManagerXXScript {
public:
    /// A bonus item struck.
    AudioSource* audioG1_01BonusPubblicita = nullptr;
    /// A green, blue or yellow item struck.
    AudioSource* audioG1_02Anelli = nullptr;
    /// A red item struck.
    AudioSource* audioG1_03QuadratoRosso = nullptr;
    /// An enemy met.
    AudioSource* audioG1_04OstacoloColpito = nullptr;
    /// Its object is active while the turbo button is held.
    AudioSource* audioG1_05Turbo = nullptr;
    /// The finish.
    AudioSource* audioG1_06Traguardo = nullptr;

    /// Deactivates and reactivates the source's object (restarting it), waits its clip's length
    /// and deactivates it, unless a later play of the same source has begun meanwhile.
    void PlayOneShot(AudioSource* source);

private:
    FrameTask OneShotTask(AudioSource* source, int play);
    std::unordered_map<AudioSource*, int> plays_;
};
