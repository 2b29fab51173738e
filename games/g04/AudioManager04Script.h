#pragma once
// The tilting maze's sounds: the frame's background track, the coins (a list, so that coins taken
// close together overlap), the diamond, the ball in a hole and the goal's victory. No fade-out.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager04Script : public AudioManagerXXScript {
public:
    /// A coin taken.
    std::vector<AudioSource*> audioG1_01Coin;
    /// A diamond taken.
    AudioSource* audioG1_03Diamante = nullptr;
    /// The ball fell into a hole.
    AudioSource* audioG1_03PallinaInBuca = nullptr;
    /// The goal: the frame's victory source under this game's name.
    AudioSource*& audioG1_04Vittoria = audioG1_01Vittoria;
};
