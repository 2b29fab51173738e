#pragma once
// The quiz's sounds: the background music (playing from the scene start) and the sounds of a
// right and a wrong answer.
#include "gameframe/AudioManagerXXScript.h"

class AudioManager03Script : public AudioManagerXXScript {
public:
    AudioSource* audioG1_02RispostaCorretta = nullptr;
    AudioSource* audioG1_03RispostaErrata = nullptr;
};
