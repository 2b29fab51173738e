#pragma once
// The snake game's sounds: the frame's background track and victory sound, the hit sound (a list,
// so hits overlap), the gift box, the fruit (a list) and the start countdown.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager11Script : public AudioManagerXXScript {
public:
    std::vector<AudioSource*> audioG1_02Errore_bomba;
    AudioSource* audioG1_03Pacco_regalo = nullptr;
    std::vector<AudioSource*> audioG1_04Raccolta_frutto;
    AudioSource* audioG1_05CountdownIniziale = nullptr;
};
