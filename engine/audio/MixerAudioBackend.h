#pragma once
// The audio device through SDL2_mixer: one mixer channel per sounding voice (more are allocated
// when all are busy), clips decoded to the device format the first time they play and kept.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the default device (or the one SDL_AUDIODRIVER names); null with `error` when none opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    std::string_view Name() const override { return "SDL2_mixer"; }
    void StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;
    void Update() override;
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }

    /// Decodes a clip for the device now; returns an empty string, or why it cannot be played.
    std::string Preload(const AudioClip& clip);
    /// Seconds of sound decoded for a clip (0 when it cannot be played).
    double DecodedSeconds(const AudioClip& clip);
    /// Bytes one second of sound takes in the device format.
    int BytesPerSecond() const { return frequency_ * frameBytes_; }
    /// Mixer channel of a voice, or -1.
    int ChannelOf(int voice) const;
    /// True while the mixer is sending a voice's samples to the device.
    bool IsSounding(int voice) const;
    /// Mixer volume (0…128) of a voice's channel, or -1.
    int ChannelVolume(int voice) const;

private:
    MixerAudioBackend() = default;
    struct Cached {
        std::weak_ptr<const AudioClip> owner;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* full = nullptr;
        Mix_Chunk* tail = nullptr;  // a view from the start offset; the full clip follows when looping
        bool loop = false;
        bool paused = false;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, std::string& error);
    int FreeChannel();
    void ReleaseVoice(Voice& voice);
    void PruneCache();

    std::unordered_map<const AudioClip*, Cached> cache_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<int, int> channelOwner_;  // channel -> voice
    int channelCount_ = 0;
    int frequency_ = 0;
    int frameBytes_ = 0;
};
