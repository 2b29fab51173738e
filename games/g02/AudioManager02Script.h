#pragma once
// The archery sounds: release, arrival, hit and miss sounds, the too-weak sounds (a list, so that
// a burst of weak releases overlaps) and the summary's counting sound.
#include <vector>

#include "gameframe/AudioManagerXXScript.h"

class GameManager02Script;

class AudioManager02Script : public AudioManagerXXScript {
public:
    /// Release sound; not driven by code (the scene may bind it).
    AudioSource* audioG1_01CaricoTiro = nullptr;
    /// Release, predicted distance ≤ 40 scene units.
    AudioSource* audioG1_02ScoccareFrecciaTiroCorto = nullptr;
    /// Release, predicted distance > 40 scene units.
    AudioSource* audioG1_03ScoccareFrecciaTiroLungo = nullptr;
    /// An arrow arriving on a ring.
    AudioSource* audioG1_04ArrivoFrecciaTiroCorto = nullptr;
    AudioSource* audioG1_05ArrivoFrecciaTiroLungo = nullptr;
    /// The centre ring hit.
    AudioSource* audioG1_06BersaglioColpitoCentro = nullptr;
    /// Another ring hit.
    AudioSource* audioG1_07BersaglioColpitoNonCentro = nullptr;
    /// The target missed.
    AudioSource* audioG1_08BersaglioMancato = nullptr;
    AudioSource* audioG1_09Drone = nullptr;
    /// An arrow arriving on the grass.
    AudioSource* audioG1_10ArrivoFrecciaErba = nullptr;
    /// Button close sound, bound to buttons in the scene.
    AudioSource* audioG1_11ChiusuraTasto = nullptr;
    /// Too-weak release sounds.
    std::vector<AudioSource*> audioG1_12LancioTroppoDebole;
    /// The summary's counting sound: it sounds while its object is active.
    AudioSource* audioP2_02ConteggioRisultato = nullptr;
    /// Cleared on every press and shot; nothing reads it.
    bool isSoundArrivoFreccia = false;
    GameManager02Script* gameManager02 = nullptr;

    /// The long release sound beyond 40 scene units of predicted distance, the short one otherwise.
    void PlayAudioScoccareFreccia(float distance);
    /// Plays `audio` once (the distance is not used).
    void PlayAudioArrivoFrecciaCorto(float distancePrediction, AudioSource* audio);
    /// Marks a long arrival: a prediction beyond 60 with more than 0.9 of it travelled.
    void PlayAudioArrivoFrecciaLungo(float distanceTravelled, float distancePrediction);
    /// The button close sound, once.
    void BtnAudioG1_11ChiusuraTasto();
};
