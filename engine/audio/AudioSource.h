#pragma once
// AudioSource: plays a clip from its object. Activating the object plays it (with playOnAwake,
// the default); deactivating the object or disabling the source stops it.
//
// Sounds run on unscaled time: a time scale of 0 (a paused play) freezes the game's waits but
// not its sounds, so a clip always lasts its real length. The frame clock is the source's clock
// on every backend: isPlaying turns false on the first frame at which the clip's length has
// passed since Play, and a looping clip plays until stopped.
//
// Spatial sounds (spatialBlend above 0) are attenuated by their distance from the scene's
// AudioListener: full volume up to minDistance, then Linear falls to silence at maxDistance,
// and Inverse falls as minDistance / distance, holding its value beyond maxDistance.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class AudioClip;

enum class AudioRolloffMode { Inverse, Linear };

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// 0…1 (values outside are clamped when sounding).
    float volume = 1;
    bool mute = false;
    bool loop = false;
    /// Plays whenever the source becomes enabled on an active object.
    bool playOnAwake = true;
    /// 0 plays flat, 1 fully by distance from the listener.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Inverse;
    /// Kept for scenes that set it; no Doppler shift is applied.
    float dopplerLevel = 1;

    /// Plays the clip from its start (or from the time set while stopped); restarts a playing clip.
    void Play();
    /// Stops and rewinds.
    void Stop();
    /// Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Sounding now: started, not paused, and (unless looping) its length not yet over.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip (0 when stopped).
    float time() const;
    /// Moves the play position (clamped into the clip); while stopped it is where the next Play starts.
    void SetTime(float seconds);
    /// Plays another clip once over this source, at volume × volumeScale; it does not count as isPlaying.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    /// Gain sent to the output: volume, mute, the listener's volume and the distance attenuation.
    float audibleVolume() const;
    /// The backend voice of the main clip (0 when none), for tests and tools.
    int voiceId() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        int voice = 0;
        std::shared_ptr<AudioClip> clip;
        double startedAt = 0;
        float volumeScale = 1;
    };
    double Elapsed() const;
    bool ReachedEnd() const;
    void StartVoice(double offset);
    void EndVoice();
    /// Called once a frame by the scene's AudioSystem while something sounds; false when nothing is left.
    bool Tick(float attenuation);

    State state_ = State::Stopped;
    double offset_ = 0;     // clip position at startedAt_ (or held while paused / stopped)
    double startedAt_ = 0;  // unscaled time of the last start or resume
    int voice_ = 0;
    float attenuation_ = 1;
    std::vector<OneShot> oneShots_;
};
