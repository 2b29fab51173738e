#pragma once
// The backend without a device: remembers each voice (clip, offset, loop, gain, paused) and makes
// no sound. The sources' clocks give the timing, so a clip is "playing" exactly as long as on a device.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct SilentVoice {
    const AudioClip* clip = nullptr;
    double offset = 0;
    bool loop = false;
    float gain = 0;
    bool paused = false;
};

class SilentAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    void StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) override;
    void StopVoice(int voice) override { voices_.erase(voice); }
    void PauseVoice(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    /// The voice, or null once it was stopped.
    const SilentVoice* FindVoice(int voice) const;

private:
    std::unordered_map<int, SilentVoice> voices_;
};
