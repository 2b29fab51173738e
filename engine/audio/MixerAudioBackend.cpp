#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"

namespace {
constexpr int kFirstChannels = 16;

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &channels);
    backend->frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    backend->channelCount_ = Mix_AllocateChannels(kFirstChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
        if (voice.tail) Mix_FreeChunk(voice.tail);
    voices_.clear();
    for (auto& [clip, cached] : cache_)
        if (cached.chunk) Mix_FreeChunk(cached.chunk);
    cache_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::PruneCache() {
    // A clip that is gone keeps its samples only while a voice still plays them.
    for (auto it = cache_.begin(); it != cache_.end();) {
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& v) { return v.second.full == it->second.chunk; });
        if (it->second.owner.expired() && !inUse) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, std::string& error) {
    auto it = cache_.find(&clip);
    if (it != cache_.end() && !it->second.owner.expired()) {
        if (!it->second.chunk) error = "cannot be decoded";
        return it->second.chunk;
    }
    PruneCache();
    Mix_Chunk* chunk = nullptr;
    if (!clip.pcm().empty()) {
        const std::vector<uint8_t> wav = EncodeWav(clip.pcm(), clip.channels(), clip.frequency());
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (!clip.path().empty()) {
        chunk = Mix_LoadWAV(clip.path().c_str());
    }
    if (!chunk) error = clip.path().empty() && clip.pcm().empty() ? "has no samples" : Mix_GetError();
    // A failure is remembered too, so a broken clip is reported once and not decoded again on every play.
    cache_[&clip] = Cached{clip.weak_from_this(), chunk};
    return chunk;
}

std::string MixerAudioBackend::Preload(const AudioClip& clip) {
    std::string error;
    ChunkFor(clip, error);
    return error;
}

double MixerAudioBackend::DecodedSeconds(const AudioClip& clip) {
    std::string error;
    Mix_Chunk* chunk = ChunkFor(clip, error);
    return chunk && BytesPerSecond() > 0 ? static_cast<double>(chunk->alen) / BytesPerSecond() : 0.0;
}

int MixerAudioBackend::FreeChannel() {
    for (int channel = 0; channel < channelCount_; ++channel)
        if (!channelOwner_.contains(channel)) return channel;
    const int first = channelCount_;
    channelCount_ = Mix_AllocateChannels(channelCount_ * 2);
    return first < channelCount_ ? first : -1;
}

void MixerAudioBackend::StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) {
    const bool known = cache_.contains(&clip);
    std::string error;
    Mix_Chunk* full = ChunkFor(clip, error);
    if (!full) {
        if (!known) LogWarning("Audio: clip \"" + clip.name + "\" cannot be played: " + error);
        return;
    }
    const int channel = FreeChannel();
    if (channel < 0) return;
    Voice v;
    v.channel = channel;
    v.full = full;
    v.loop = loop;
    Mix_Chunk* first = full;
    if (offset > 0) {
        const Uint32 frames = static_cast<Uint32>(offset * frequency_);
        const Uint32 skip = std::min<Uint32>(frames * static_cast<Uint32>(frameBytes_), full->alen);
        if (skip >= full->alen && !loop) return;
        if (skip > 0 && skip < full->alen) {
            v.tail = Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip);
            first = v.tail;
        }
    }
    Mix_Volume(channel, MixerVolume(gain));
    // From an offset the tail plays once and Update carries on with the whole clip looping.
    const int loops = loop && !v.tail ? -1 : 0;
    if (Mix_PlayChannel(channel, first, loops) < 0) {
        if (v.tail) Mix_FreeChunk(v.tail);
        return;
    }
    channelOwner_[channel] = voice;
    voices_[voice] = v;
}

void MixerAudioBackend::ReleaseVoice(Voice& voice) {
    Mix_HaltChannel(voice.channel);
    if (voice.tail) Mix_FreeChunk(voice.tail);
    voice.tail = nullptr;
    channelOwner_.erase(voice.channel);
}

void MixerAudioBackend::StopVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ReleaseVoice(it->second);
    voices_.erase(it);
}

void MixerAudioBackend::PauseVoice(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetVoiceGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, MixerVolume(gain));
}

void MixerAudioBackend::Update() {
    for (auto& [id, voice] : voices_) {
        if (!voice.loop || !voice.tail || voice.paused || Mix_Playing(voice.channel)) continue;
        Mix_FreeChunk(voice.tail);
        voice.tail = nullptr;
        Mix_PlayChannel(voice.channel, voice.full, -1);
    }
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.channel;
}

int MixerAudioBackend::ChannelVolume(int voice) const {
    const int channel = ChannelOf(voice);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

bool MixerAudioBackend::IsSounding(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}
