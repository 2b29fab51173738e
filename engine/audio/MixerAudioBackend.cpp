/*
 * Plays voices through SDL2_mixer, which is loaded at run time when a device is first opened.
 * ChunkFor decodes a clip once into the device's format and caches the result; each voice then
 * takes a mixer channel and plays that chunk, or a tail of it when starting from an offset. Tails
 * borrow the cached chunk's memory, so a chunk must outlive the voices that use it. A voice holds
 * its channel until StopVoice, even after its sound has run out, and Update moves looping voices
 * from their tail to the whole clip.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/sdl/SdlLibrary.h"

namespace {
// Channels asked for at opening; FreeChannel doubles the number when all are taken.
constexpr int kFirstChannels = 16;

// The mixer's functions this backend calls. SDL2_mixer and the decoders it links (FLAC, MP3,
// Opus, MOD, MIDI with its sound fonts: about seventy libraries) are opened when a device is
// first opened, so a start that plays no sound never maps them.
// One entry a line (clang-format would run them together).
// clang-format off
#define GIOSTRA_MIXER_FUNCTIONS(X) \
    X(Mix_Init) \
    X(Mix_Quit) \
    X(Mix_OpenAudio) \
    X(Mix_CloseAudio) \
    X(Mix_QuerySpec) \
    X(Mix_AllocateChannels) \
    X(Mix_LoadWAV_RW) \
    X(Mix_LoadWAV) \
    X(Mix_QuickLoad_RAW) \
    X(Mix_FreeChunk) \
    X(Mix_PlayChannel) \
    X(Mix_HaltChannel) \
    X(Mix_Pause) \
    X(Mix_Resume) \
    X(Mix_Playing) \
    X(Mix_Paused) \
    X(Mix_Volume)
// clang-format on

struct MixerLibrary {
// Each listed function becomes a pointer member of the same name, typed from the header's
// declaration. decltype does not evaluate it, so this creates no link dependency on the library.
#define GIOSTRA_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    GIOSTRA_MIXER_FUNCTIONS(GIOSTRA_MIXER_POINTER)
#undef GIOSTRA_MIXER_POINTER
    std::unique_ptr<SharedLibrary> library;
    std::string error;  // why it could not be opened, empty when it was
};

// The library, opened on the first call and kept (a failure too: it is reported on every open).
const MixerLibrary& Mixer() {
    // A function-local static is initialised once, even if several threads make the first call
    // together.
    static const MixerLibrary mixer = [] {
        MixerLibrary m;
        m.library = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0"}, m.error);
        if (!m.library) return m;
// Binding stops at the first error, which keeps that message from being replaced by later ones.
#define GIOSTRA_MIXER_BIND(name) \
    if (m.error.empty()) m.library->Bind(m.name, #name, m.error);
        GIOSTRA_MIXER_FUNCTIONS(GIOSTRA_MIXER_BIND)
#undef GIOSTRA_MIXER_BIND
        return m;
    }();
    return mixer;
}

// Maps 0…1 to the mixer's 0…128, rounded: a gain of 0.5 gives 64.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// Brings things up in order: the two libraries, SDL audio, the mixer, the device. On failure it
// undoes the steps already taken, sets error and returns null.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (!Sdl().error.empty()) {
        error = Sdl().error;
        return nullptr;
    }
    const MixerLibrary& mix = Mixer();
    if (!mix.error.empty()) {
        error = mix.error;
        return nullptr;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = Sdl().SDL_GetError();
        return nullptr;
    }
    Mixer().Mix_Init(MIX_INIT_OGG);
    if (Mixer().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // SDL_mixer reports its errors through SDL's own error text. It is copied before the
        // shutdown calls, which could change it.
        error = Sdl().SDL_GetError();
        Mixer().Mix_Quit();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The object exists only once the device is open, so the destructor can shut everything down
    // without asking how far opening got.
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was requested, so offsets are computed from its actual
    // format. 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    Mixer().Mix_QuerySpec(&backend->frequency_, &format, &channels);
    backend->frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    backend->channelCount_ = Mixer().Mix_AllocateChannels(kFirstChannels);
    return backend;
}

// Channels halt before their memory goes, and tails are freed before the chunks they point into.
// Chunks must be freed before the mixer closes.
MixerAudioBackend::~MixerAudioBackend() {
    Mixer().Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
        if (voice.tail) Mixer().Mix_FreeChunk(voice.tail);
    voices_.clear();
    for (auto& [clip, cached] : cache_)
        if (cached.chunk) Mixer().Mix_FreeChunk(cached.chunk);
    cache_.clear();
    Mixer().Mix_CloseAudio();
    Mixer().Mix_Quit();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::PruneCache() {
    // A clip that is gone keeps its samples only while a voice still plays them.
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Voices are matched by their whole chunk, which also covers one still playing a tail, as
        // the tail lies in the same memory.
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& v) { return v.second.full == it->second.chunk; });
        if (it->second.owner.expired() && !inUse) {
            if (it->second.chunk) Mixer().Mix_FreeChunk(it->second.chunk);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// The cache is keyed by the clip's address, and the weak owner reference tells a living clip from
// a dead one whose address has been reused. Returns null and sets error on failure, also when the
// failure was remembered. The cache keeps ownership of the chunk.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, std::string& error) {
    auto it = cache_.find(&clip);
    if (it != cache_.end() && !it->second.owner.expired()) {
        if (!it->second.chunk) error = "cannot be decoded";
        return it->second.chunk;
    }
    PruneCache();
    Mix_Chunk* chunk = nullptr;
    if (!clip.pcm().empty()) {
        // Wrapping the samples as a WAV lets the mixer convert them to the device's format. The
        // bytes need to live only through the load call, and the final 1 makes it close the
        // SDL_RWops.
        const std::vector<uint8_t> wav = EncodeWav(clip.pcm(), clip.channels(), clip.frequency());
        chunk = Mixer().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (!clip.path().empty()) {
        chunk = Mixer().Mix_LoadWAV(clip.path().c_str());
    }
    if (!chunk) error = clip.path().empty() && clip.pcm().empty() ? "has no samples" : Sdl().SDL_GetError();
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
    // The chunk's length is in bytes of the device's format: at 176400 bytes per second, 352800
    // bytes last 2 seconds.
    return chunk && BytesPerSecond() > 0 ? static_cast<double>(chunk->alen) / BytesPerSecond() : 0.0;
}

// Goes by ownership, not by whether a channel is still sounding. When 16 are taken it asks for 32
// and returns 16, the first new one, or -1 if the number did not grow.
int MixerAudioBackend::FreeChannel() {
    for (int channel = 0; channel < channelCount_; ++channel)
        if (!channelOwner_.contains(channel)) return channel;
    const int first = channelCount_;
    channelCount_ = Mixer().Mix_AllocateChannels(channelCount_ * 2);
    return first < channelCount_ ? first : -1;
}

void MixerAudioBackend::StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) {
    // Checked before ChunkFor, which adds an entry even for a failure; afterwards every clip would
    // look known and the warning would never appear.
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
        // Cut to whole frames before scaling to bytes, so playback cannot begin in the middle of a
        // frame: 0.5 seconds at 44100 Hz and 4 bytes gives 22050 frames, or 88200 bytes.
        const Uint32 frames = static_cast<Uint32>(offset * frequency_);
        const Uint32 skip = std::min<Uint32>(frames * static_cast<Uint32>(frameBytes_), full->alen);
        // A one-time sound past its end needs no voice. A loop at its end gets no tail and starts
        // over with the whole clip.
        if (skip >= full->alen && !loop) return;
        if (skip > 0 && skip < full->alen) {
            // Makes a chunk that points into the full one without copying samples; freeing it
            // later leaves those samples alone.
            v.tail = Mixer().Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip);
            first = v.tail;
        }
    }
    // Set before playing, so that the sound does not begin at the volume the channel's last user
    // left.
    Mixer().Mix_Volume(channel, MixerVolume(gain));
    // From an offset the tail plays once and Update carries on with the whole clip looping.
    const int loops = loop && !v.tail ? -1 : 0;
    if (Mixer().Mix_PlayChannel(channel, first, loops) < 0) {
        if (v.tail) Mixer().Mix_FreeChunk(v.tail);
        return;
    }
    // Registered only after playback has started; on the earlier exits the id stays unknown, and
    // later calls with it do nothing.
    channelOwner_[channel] = voice;
    voices_[voice] = v;
}

// Stops the channel before freeing the tail it may be reading, then makes the channel available
// again. The caller removes the voice's entry from the map.
void MixerAudioBackend::ReleaseVoice(Voice& voice) {
    Mixer().Mix_HaltChannel(voice.channel);
    if (voice.tail) Mixer().Mix_FreeChunk(voice.tail);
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
        Mixer().Mix_Pause(it->second.channel);
    else
        Mixer().Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetVoiceGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end())
        Mixer().Mix_Volume(it->second.channel, MixerVolume(gain));
}

void MixerAudioBackend::Update() {
    for (auto& [id, voice] : voices_) {
        // Only a looping voice whose tail has run out goes on from here. The mixer is not told
        // about the loop while the tail plays, so the change happens at the first Update after it
        // ends.
        if (!voice.loop || !voice.tail || voice.paused || Mixer().Mix_Playing(voice.channel)) continue;
        Mixer().Mix_FreeChunk(voice.tail);
        // Clearing the pointer makes the switch happen once and prevents a second free on release.
        voice.tail = nullptr;
        Mixer().Mix_PlayChannel(voice.channel, voice.full, -1);
    }
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.channel;
}

int MixerAudioBackend::ChannelVolume(int voice) const {
    const int channel = ChannelOf(voice);
    // A volume of -1 asks the mixer for the current value without changing it.
    return channel < 0 ? -1 : Mixer().Mix_Volume(channel, -1);
}

bool MixerAudioBackend::IsSounding(int voice) const {
    const int channel = ChannelOf(voice);
    // The mixer counts a paused channel as playing, so the pause has to be tested separately.
    return channel >= 0 && Mixer().Mix_Playing(channel) && !Mixer().Mix_Paused(channel);
}
