#pragma once
// The match-three sounds: the frame's background track and victory sound, the pops of cleared
// pieces (a list, so pops overlap) and the board's first appearance.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager10Script : public AudioManagerXXScript {
public:
    std::vector<AudioSource*> audioG1_02ScoppioElemento;
    AudioSource* audioG1_03ComparsaElementoInizio = nullptr;
};
