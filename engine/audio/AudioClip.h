#pragma once
// AudioClip: a sound the sources play. Loading reads only the file's header (name, length,
// channels, frequency), so clips load the same with or without an audio device; the mixer
// decodes the samples the first time the clip is played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

/// The outcome of loading a clip: the clip, or a message saying why there is none.
struct AudioClipLoad {
    std::shared_ptr<AudioClip> clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// Loads a WAV (PCM or float) or Ogg Vorbis file; the name is the file name without folder and extension.
    static AudioClipLoad Load(const std::string& path);
    /// A clip from interleaved 16-bit samples held in memory (synthesised sounds, tests).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, std::vector<int16_t> interleaved,
                                              int channels, int frequency);

    std::string name;

    /// Length in seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    /// Length in seconds, in full precision (timing uses this).
    double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
    /// Sample frames per channel.
    int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// The file it came from; empty for a clip made in memory.
    const std::string& path() const { return path_; }
    /// Interleaved samples of a clip made in memory; empty for a file clip.
    const std::vector<int16_t>& pcm() const { return pcm_; }

private:
    AudioClip() = default;
    std::string path_;
    std::vector<int16_t> pcm_;
    int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
};
