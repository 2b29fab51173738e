#pragma once
// The frame's audio manager: the background track, faded out at the end of a play, and the
// victory sound. A game's copy derives from it and adds its own sources.
#include "gameframe/GameAudioPlayer.h"

class AudioManagerXXScript : public GameAudioPlayer {
public:
    /// The background track.
    AudioSource* audioG1_00Sottofondo = nullptr;
    /// The victory sound.
    AudioSource* audioG1_01Vittoria = nullptr;

    /// Fades the background track out over 0.5 s and stops it.
    void StartFadeOutSottofondo() { FadeOut(audioG1_00Sottofondo); }
};
