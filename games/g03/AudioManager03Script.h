#pragma once
// The quiz's sounds: the background music (playing from the scene start) and the sounds of a
// right and a wrong answer.
#include "gameframe/GameAudioPlayer.h"

class AudioManager03Script : public GameAudioPlayer {
public:
    AudioSource* audioG1_00Sottofondo = nullptr;
    AudioSource* audioG1_02RispostaCorretta = nullptr;
    AudioSource* audioG1_03RispostaErrata = nullptr;
};
