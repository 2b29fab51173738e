#pragma once
// How a game scene plays its sounds: a source plays when its object is activated, and goes
// back to rest (inactive) once its clip is over; a list of like sources lets a sound overlap
// itself. A game's audio manager derives from it and holds the sources.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class GameAudioPlayer : public Component {
public:
    /// Activates the source's object, waits its clip's length and deactivates it again.
    void PlayAudio(AudioSource* source);
    /// Plays the first source whose object is inactive; nothing when every one is busy.
    void PlayAudioList(const std::vector<AudioSource*>& sources);
    /// Fades `source` from its volume to 0 over 0.5 s of game time, then stops it.
    void FadeOut(AudioSource* source);

    /// Seconds of a fade-out.
    static constexpr float kFadeOutSeconds = 0.5f;

private:
    FrameTask PlayTask(AudioSource* source);
    FrameTask FadeTask(AudioSource* source);
};
