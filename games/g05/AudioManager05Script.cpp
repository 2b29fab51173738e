/*
 * Silences the cans' knocks through their volume alone, then a delayed call raises the same
 * sources.
 */
#include "games/g05/AudioManager05Script.h"

void AudioManager05Script::Start() {
    for (AudioSource* source : audioG1_04CollisioniVarie) source->volume = 0;
    CallLater("CollisioniVarie", kMutedSeconds, [this] {
        for (AudioSource* source : audioG1_04CollisioniVarie) source->volume = kCollisionVolume;
    });
}
