/*
 * Plays a clip and any number of one-shots by keeping time itself and steering backend voices to
 * match. The position is a stored offset plus the unscaled time since the last start, so the
 * backend is never asked whether a sound is over. Play and PlayOneShot put the source on the
 * AudioSystem's sounding list; the system then calls Tick each frame, which settles ended clips,
 * refreshes gains and reports whether anything is left. Between the clip's end and that Tick the
 * state still says Playing, so the methods here test ReachedEnd as well.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// Frame deltas summed in floating point fall a hair short: a clip of exactly N frames ends on frame N.
constexpr double kEpsilon = 1e-6;

// Null when the component has no scene or the scene has no audio system; callers then skip the
// step.
AudioSystem* FindAudioSystem(const Component& c) {
    return c.scene() ? c.scene()->FindSystem<AudioSystem>() : nullptr;
}
}  // namespace

// Not wrapped for loops: an offset of 2 started at time 10 reads 5 at time 13, even if the clip
// lasts 4 seconds.
double AudioSource::Elapsed() const {
    return state_ == State::Playing ? offset_ + (Time::unscaledTime - startedAt_) : offset_;
}

bool AudioSource::ReachedEnd() const {
    return state_ == State::Playing && !loop && clip && Elapsed() + kEpsilon >= clip->lengthSeconds();
}

bool AudioSource::isPlaying() const {
    return state_ == State::Playing && !ReachedEnd();
}

float AudioSource::time() const {
    // An ended clip reads 0 at once, the same value it has after Tick has stopped it.
    if (!clip || ReachedEnd()) return state_ == State::Playing ? 0.f : static_cast<float>(offset_);
    const double length = clip->lengthSeconds();
    double t = Elapsed();
    // 12.5 seconds into a looping clip of 5 seconds gives 2.5.
    if (loop && length > 0) t = std::fmod(t, length);
    return static_cast<float>(t);
}

float AudioSource::audibleVolume() const {
    if (mute || AudioListener::mute) return 0;
    const float base = std::clamp(volume, 0.f, 1.f) * std::clamp(AudioListener::volume, 0.f, 1.f);
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    // Blends between flat and fully attenuated: a blend of 0.5 with an attenuation of 0.2 gives
    // 0.5 + 0.1 = 0.6 of the base volume.
    return base * (1 - blend + blend * attenuation_);
}

void AudioSource::StartVoice(double offset) {
    // Refreshed first, so that the voice starts at the gain for its present place and not at that
    // of an earlier Tick.
    if (AudioSystem* system = FindAudioSystem(*this))
        attenuation_ = system->Attenuation(*this, transform().position());
    voice_ = Audio::NewVoiceId();
    Audio::Backend().StartVoice(voice_, *clip, offset, loop, audibleVolume());
}

void AudioSource::EndVoice() {
    if (voice_) Audio::Backend().StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource.Play: the source on \"" + gameObject()->Path() + "\" is not active");
        return;
    }
    if (!clip) {
        LogWarning("AudioSource.Play: the source on \"" + gameObject()->Path() + "\" has no clip");
        return;
    }
    if (clip->lengthSeconds() <= 0) {
        LogWarning("AudioSource.Play: the clip \"" + clip->name + "\" on \"" + gameObject()->Path() +
                   "\" is empty");
        return;
    }
    // Only a stopped source honours its stored offset; playing or paused ones restart at 0. This
    // must be read before the state changes below.
    const double from = state_ == State::Stopped ? offset_ : 0.0;
    EndVoice();
    state_ = State::Playing;
    offset_ = from;
    startedAt_ = Time::unscaledTime;
    scene()->GetSystem<AudioSystem>().AddSounding(this);
    StartVoice(from);
}

void AudioSource::Stop() {
    EndVoice();
    for (const OneShot& shot : oneShots_) Audio::Backend().StopVoice(shot.voice);
    oneShots_.clear();
    state_ = State::Stopped;
    offset_ = 0;
    if (AudioSystem* system = FindAudioSystem(*this)) system->RemoveSounding(this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // A clip that ended this frame is settled as stopped, since pausing it would hold a sound that
    // is already over.
    if (ReachedEnd()) {
        Tick(attenuation_);
        return;
    }
    // Taken while the state is still Playing, because Elapsed ignores the clock in the other
    // states. For a loop it stores the wrapped position.
    offset_ = time();
    state_ = State::Paused;
    if (voice_) Audio::Backend().PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    startedAt_ = Time::unscaledTime;
    // There is no voice to resume if SetTime moved the position during the pause, so a new one
    // starts at the stored offset.
    if (voice_)
        Audio::Backend().PauseVoice(voice_, false);
    else
        StartVoice(offset_);
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    const double length = clip->lengthSeconds();
    const double t = std::clamp(static_cast<double>(seconds), 0.0, length);
    // Settles an ended clip first, so the new position is kept for the next Play. It has to come
    // before the assignment, as Tick resets the offset to 0.
    if (state_ == State::Playing && ReachedEnd()) Tick(attenuation_);
    offset_ = t;
    if (state_ == State::Playing) {
        EndVoice();
        startedAt_ = Time::unscaledTime;
        StartVoice(t);
    } else if (state_ == State::Paused) {
        EndVoice();  // UnPause starts a voice at the new place
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource.PlayOneShot: the source on \"" + gameObject()->Path() + "\" is not active");
        return;
    }
    if (!oneShot) {
        LogWarning("AudioSource.PlayOneShot: no clip given on \"" + gameObject()->Path() + "\"");
        return;
    }
    if (AudioSystem* system = FindAudioSystem(*this))
        attenuation_ = system->Attenuation(*this, transform().position());
    // Each shot has its own voice and start time and shares ownership of its clip, so Play, Pause
    // and SetTime leave it sounding; Stop ends it.
    OneShot shot{Audio::NewVoiceId(), std::move(oneShot), Time::unscaledTime, std::max(0.f, volumeScale)};
    Audio::Backend().StartVoice(shot.voice, *shot.clip, 0, false, audibleVolume() * shot.volumeScale);
    oneShots_.push_back(std::move(shot));
    scene()->GetSystem<AudioSystem>().AddSounding(this);
}

// Returns true for a paused source too, which keeps it on the sounding list until it is stopped.
bool AudioSource::Tick(float attenuation) {
    attenuation_ = attenuation;
    AudioBackend& backend = Audio::Backend();
    if (ReachedEnd()) {
        EndVoice();
        state_ = State::Stopped;
        offset_ = 0;
    }
    const float gain = audibleVolume();
    if (state_ == State::Playing && voice_) backend.SetVoiceGain(voice_, gain);
    // One-shots end by the same clock as the main clip. The others get the source's current gain
    // times their own scale, so volume changes reach sounds already under way.
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (Time::unscaledTime - shot.startedAt + kEpsilon >= shot.clip->lengthSeconds()) {
            backend.StopVoice(shot.voice);
            return true;
        }
        backend.SetVoiceGain(shot.voice, gain * shot.volumeScale);
        return false;
    });
    return state_ != State::Stopped || !oneShots_.empty();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}
