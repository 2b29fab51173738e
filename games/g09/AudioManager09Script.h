#pragma once
// The ring game's sounds: the background track, a tap's jump (a list, so jumps overlap), a pass's
// chime (a list), the pufferfish, a caught sponsor bubble and the victory sound. The frame plays
// its victory sound through audioG1_01Vittoria, which the scene points at audioG1_05Vittoria.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager09Script : public AudioManagerXXScript {
public:
    std::vector<AudioSource*> audioG1_01Jump;
    std::vector<AudioSource*> audioG1_02Perla;
    AudioSource* audioG1_03PescePalla = nullptr;
    AudioSource* audioG1_04ProdottoBonus = nullptr;
    AudioSource*& audioG1_05Vittoria = audioG1_01Vittoria;
};
