/*
 * Keeps a table of voices by id and plays nothing; pausing an id that is not in the table, or
 * setting its gain, does nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

void SilentAudioBackend::StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) {
    // Starting an id again replaces its whole entry, which also ends a pause.
    voices_[voice] = SilentVoice{&clip, offset, loop, gain, false};
}

void SilentAudioBackend::PauseVoice(int voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::SetVoiceGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

const SilentVoice* SilentAudioBackend::FindVoice(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}
