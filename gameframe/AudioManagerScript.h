#pragma once
// The music fader: fades the menu or the game music between two volumes over a time, showing or
// hiding the source's object at the start and at the end.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class AudioManagerScript : public Component {
public:
    static inline WeakRef<AudioManagerScript> instance;
    AudioSource* audioSourceMenu = nullptr;
    AudioSource* audioSourceGame = nullptr;

    /// Registers the first instance; a later one leaves it in place.
    void Awake() override;
    /// Fades the menu music from `a` to `b` over `time` s: the object is shown first if `isFront`
    /// (hidden otherwise) and left active as `isEnd` when the fade is over.
    void MusicMenu(bool isFront, float a, float b, float time, bool isEnd);
    /// The same on the game music.
    void MusicGame(bool isFront, float a, float b, float time, bool isEnd);

private:
    void Music(AudioSource* source, bool isFront, float a, float b, float time, bool isEnd);
    FrameTask StartFade(AudioSource* source, bool isFront, float a, float b, float time, bool isEnd);
    FrameTask Fade(AudioSource* source, bool isFront, float a, float b, float time, bool isEnd);
};
