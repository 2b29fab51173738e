#pragma once
// The coin drop sounds: the background track (left playing: this game has no fade-out and no
// victory sound), the coins taken (lists, so that quick pick-ups overlap), the ball reaching a
// slot and the next-ball button closing.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager06Script : public AudioManagerXXScript {
public:
    /// A green, blue or yellow coin is taken.
    std::vector<AudioSource*> audioG1_01Collisioni;
    /// The ball reaches a slot.
    AudioSource* audioG1_02ArrivoPallina = nullptr;
    /// A diamond is taken.
    std::vector<AudioSource*> audioG1_03Diamante;
    /// A red coin is taken.
    std::vector<AudioSource*> audioG1_04CoinRosso;
    /// The next-ball button closes.
    AudioSource* audioG1_05ChiusuraTasto = nullptr;
};
