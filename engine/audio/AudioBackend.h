#pragma once
// Where sound goes. Sources keep their own clock (so timing is the same with or without a device)
// and tell the backend which voices sound, from where in the clip and how loud. Two backends:
// the SDL2_mixer device and a silent one; headless runs and machines without an audio device use
// the silent one, and game code never knows which is in use.
#include <memory>
#include <string_view>

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    /// Starts voice `voice` (a fresh id from Audio::NewVoiceId) on `clip` at `offset` seconds, gain 0…1.
    virtual void StartVoice(int voice, const AudioClip& clip, double offset, bool loop, float gain) = 0;
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void StopVoice(int voice) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
    /// Once a frame, after the sources have set their gains.
    virtual void Update() {}
    /// Voices started and not stopped.
    virtual int VoiceCount() const = 0;
};

/// The process's audio output.
class Audio {
public:
    /// The backend in use (the silent one until a device is opened).
    static AudioBackend& Backend();
    /// Opens the audio device through SDL2_mixer; when none opens, logs one line and stays silent.
    static bool OpenDevice();
    /// Closes the device, if open, and goes silent (headless runs, tests).
    static void UseSilentBackend();
    static bool IsSilent();
    /// A voice id never handed out before (ids stay unique across backends).
    static int NewVoiceId();
    /// Installs a backend (tests).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};
