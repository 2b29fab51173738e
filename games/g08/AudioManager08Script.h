#pragma once
// The word game's sounds: the frame's background track and victory sound (which the game calls
// audioG1_03Vittoria), a tile going into a slot, the word check, the help offered and used.
#include "gameframe/AudioManagerXXScript.h"

class AudioManager08Script : public AudioManagerXXScript {
public:
    AudioSource* audioG1_01LetteraNellaCasella = nullptr;
    AudioSource* audioG1_02CheckParola = nullptr;
    /// The victory sound, the frame's own source under the game's name.
    AudioSource*& audioG1_03Vittoria = audioG1_01Vittoria;
    AudioSource* audioG1_04ComparsaSuggerimento = nullptr;
    AudioSource* audioG1_05UtilizzoSuggerimento = nullptr;
};
