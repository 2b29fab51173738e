/*
 * Builds clips either from a file's header or from samples in memory. A file clip stores its path
 * and leaves pcm_ empty; a memory clip does the reverse.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/AudioFile.h"
#include "engine/core/Assert.h"

AudioClipLoad AudioClip::Load(const std::string& path) {
    AudioFileInfo info = ReadAudioFileInfo(path);
    if (!info.ok()) return {nullptr, info.error};
    // The constructor is private, out of reach for std::make_shared, hence the plain new.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    clip->samples_ = info.samples;
    clip->channels_ = info.channels;
    clip->frequency_ = info.frequency;
    return {clip, {}};
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, std::vector<int16_t> interleaved,
                                              int channels, int frequency) {
    GIOSTRA_ASSERT(channels > 0 && frequency > 0, "a clip needs channels and a sample rate");
    GIOSTRA_ASSERT(interleaved.size() % static_cast<size_t>(channels) == 0, "samples must fill whole frames");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    // Counts frames, not values: 44,100 stereo values make 22,050 frames, half a second at 44,100
    // Hz.
    clip->samples_ = static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->pcm_ = std::move(interleaved);
    return clip;
}
