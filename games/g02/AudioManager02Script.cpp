/*
 * Chooses sounds by shot distance; a distance of exactly 40 still gets the short release sound.
 */
#include "games/g02/AudioManager02Script.h"

void AudioManager02Script::PlayAudioScoccareFreccia(float distance) {
    PlayAudio(distance > 40 ? audioG1_03ScoccareFrecciaTiroLungo : audioG1_02ScoccareFrecciaTiroCorto);
}

void AudioManager02Script::PlayAudioArrivoFrecciaCorto(float, AudioSource* audio) {
    PlayAudio(audio);
}

void AudioManager02Script::PlayAudioArrivoFrecciaLungo(float distanceTravelled, float distancePrediction) {
    // For a prediction of 80, more than 72 must have been travelled.
    if (distancePrediction > 60 && distanceTravelled > 0.9f * distancePrediction) isSoundArrivoFreccia = true;
}

void AudioManager02Script::BtnAudioG1_11ChiusuraTasto() {
    PlayAudio(audioG1_11ChiusuraTasto);
}
