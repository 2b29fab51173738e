#pragma once
// The bubble game's sounds: the frame's background track and victory sound (under this game's
// name), the pops of good and bad bubbles (lists, so pops overlap) and the product bonus.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager07Script : public AudioManagerXXScript {
public:
    /// A bubble with points > 0 that is not a product.
    std::vector<AudioSource*> audioG1_01BollaCorretta;
    /// A bubble with points ≤ 0.
    std::vector<AudioSource*> audioG1_02BollaErrata;
    /// The victory sound: the frame's reference under this game's name.
    AudioSource*& audioG1_03Vittoria = audioG1_01Vittoria;
    /// A product bubble.
    AudioSource* audioG1_04ProdottoBonus = nullptr;
};
