#pragma once
// The can knockdown's sounds: the background track (left to play: nothing fades it), the throw,
// the ball on a can and on the counter, the cans' knocks (muted for the first 2 s, while the cans
// settle at the start), and the falls of special and scoring cans. Nothing plays the frame's
// victory sound or fades the track out in this game.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class AudioManager05Script : public AudioManagerXXScript {
public:
    AudioSource* audioG1_01LancioPallina = nullptr;
    AudioSource* audioG1_02BarattoliColpiti = nullptr;
    AudioSource* audioG1_03PallaColpisceBancone = nullptr;
    std::vector<AudioSource*> audioG1_04CollisioniVarie;
    AudioSource* audioG1_05CadutaBarattoloBonus = nullptr;
    std::vector<AudioSource*> audioG1_06CadutaBarattoloSemplice;

    /// Volume of the cans' knocks once the start's settling is over.
    static constexpr float kCollisionVolume = 0.3f;
    /// Seconds the knocks stay muted at the start.
    static constexpr float kMutedSeconds = 2;

    /// Mutes the knocks and turns them up after 2 s.
    void Start() override;
};
