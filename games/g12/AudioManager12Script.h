#pragma once
// The fruit-picking sounds: the frame's background track and victory sound, and the game's own;
// the lists let a sound overlap itself up to their length.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager12Script : public AudioManagerXXScript {
public:
    /// A stone was grabbed.
    std::vector<AudioSource*> audioG1_02Errore_pietra;
    /// A fruit was grabbed.
    std::vector<AudioSource*> audioG1_03Prendere_frutti;
    /// An object pops up.
    std::vector<AudioSource*> audioG1_04Uscita_oggetti;
    /// The countdown before the play.
    AudioSource* audioG1_05CountdownIniziale = nullptr;
    /// The hand moves.
    std::vector<AudioSource*> audioG1_06Movimento_mano;
};
