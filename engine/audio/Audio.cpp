/*
 * Keeps the process's single audio output: a backend, a flag telling whether it is the silent one,
 * and the voice counter. Replacing the backend destroys the previous one, so a reference from
 * Backend must not be held across a switch.
 */
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    bool silent = true;
    int nextVoice = 1;
};
AudioState& S() {
    static AudioState state;
    return state;
}
}  // namespace

AudioBackend& Audio::Backend() {
    return *S().backend;
}

bool Audio::OpenDevice() {
    // A device already open is kept, so calling again does not cut off its voices.
    if (!S().silent) return true;
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Log("Audio: no audio device (" + error + "), sounds are silent");
        return false;
    }
    S().backend = std::move(mixer);
    S().silent = false;
    return true;
}

void Audio::UseSilentBackend() {
    S().backend = std::make_unique<SilentAudioBackend>();
    S().silent = true;
}

bool Audio::IsSilent() {
    return S().silent;
}

int Audio::NewVoiceId() {
    return S().nextVoice++;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the move, which leaves the pointer null.
    S().silent = dynamic_cast<SilentAudioBackend*>(backend.get()) != nullptr;
    S().backend = std::move(backend);
}
