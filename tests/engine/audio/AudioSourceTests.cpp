/*
 * Drives AudioSource through the silent backend, stepping the engine by frames of 1/60 s so that
 * the end of a clip can be pinned to an exact frame. Sources start on inactive objects, and
 * activating the object is what usually starts playback. The tests then compare two views: what
 * the source reports (isPlaying, time, audibleVolume) and what the backend holds (voice count,
 * gain, offset, loop). Settings that affect the start, such as loop or playOnAwake, have to be in
 * place before activation, because playing begins at once and not on the next frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {
// The reference cast throws std::bad_cast if another backend is active. The reset registered in
// the test support installs the silent one.
SilentAudioBackend& Silent() {
    return dynamic_cast<SilentAudioBackend&>(Audio::Backend());
}

// The game's way of playing a sound: activate the source's object, wait the clip's length, deactivate.
class OneShotPlayer : public Component {
public:
    // Stays -1 until a Play task has run to its end.
    long long deactivatedOnFrame = -1;
    // StartTask runs this up to the wait before it returns, so the source is already playing when
    // the caller goes on. The source needs a clip, as its length is read here.
    FrameTask Play(AudioSource* source) {
        source->gameObject()->SetActive(true);
        // This wait follows scaled game time while the sound follows real time, so the two end
        // together only at a time scale of 1.
        co_await WaitSeconds(source->clip->length());
        source->gameObject()->SetActive(false);
        deactivatedOnFrame = Time::frameCount;
    }
    /// The first source whose object is inactive plays; none when all are busy.
    AudioSource* PlayList(const std::vector<AudioSource*>& list) {
        for (AudioSource* s : list)
            if (!s->gameObject()->activeInHierarchy()) {
                // The object is active as soon as this returns, so a second call in the same frame
                // passes over it and takes the next source.
                StartTask(Play(s));
                return s;
            }
        return nullptr;
    }
};

// The player sits on an object of its own, apart from the sources it switches on and off.
OneShotPlayer* Player(Scene& scene) {
    return scene.CreateObject("player")->AddComponent<OneShotPlayer>();
}
}  // namespace

TEST(AudioSource, ActivatingTheObjectPlaysAndTheSourceIsFreeAfterTheClipLength) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "sfx", ClipOfLength(0.5));
    OneShotPlayer* player = Player(scene);
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);

    const long long start = Time::frameCount;
    player->StartTask(player->Play(source));
    EXPECT_TRUE(source->isPlaying()) << "activation plays at once";
    EXPECT_EQ(Audio::Backend().VoiceCount(), 1);
    // 29 frames are 0.483 s of the 0.5 s clip, and the next frame reaches 30/60 = 0.5 s.
    RunFrames(29);
    EXPECT_TRUE(source->isPlaying()) << "29 frames of 1/60 s are less than 0.5 s";
    EXPECT_NEAR(source->time(), 29 / 60.0, 1e-4);
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying()) << "the clip ends on frame 30";
    EXPECT_EQ(player->deactivatedOnFrame, start + 30) << "the game's wait ends on the same frame";
    EXPECT_FALSE(source->gameObject()->activeSelf());
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
    // The audio system's own list of sounding sources must empty along with the backend's voices.
    EXPECT_EQ(scene.GetSystem<AudioSystem>().sounding().size(), 0u);
}

TEST(AudioSource, AListOfLikeSourcesOverlapsUpToItsLengthThenPlaysNothing) {
    Scene& scene = EmptyScene();
    auto clip = ClipOfLength(0.2);
    std::vector<AudioSource*> list = {SourceObject(scene, "a", clip), SourceObject(scene, "b", clip)};
    OneShotPlayer* player = Player(scene);
    RunFrames(1);
    EXPECT_EQ(player->PlayList(list), list[0]);
    // The second source starts 3 frames after the first, so the two end on different frames.
    RunFrames(3);
    EXPECT_EQ(player->PlayList(list), list[1]);
    EXPECT_EQ(player->PlayList(list), nullptr) << "all busy";
    EXPECT_EQ(Audio::Backend().VoiceCount(), 2);
    RunFrames(9);  // 12 frames = 0.2 s after the first
    // The second source has had 9 of its 12 frames by now, so it still sounds.
    EXPECT_FALSE(list[0]->isPlaying());
    EXPECT_TRUE(list[1]->isPlaying());
    EXPECT_EQ(player->PlayList(list), list[0]) << "the first is free again";
}

TEST(AudioSource, SoundsIgnoreTheTimeScaleWhileGameWaitsFreeze) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "sfx", ClipOfLength(0.5));
    OneShotPlayer* player = Player(scene);
    RunFrames(1);
    player->StartTask(player->Play(source));
    // The scale is set after the task has started, so its wait is already pending and simply stops
    // advancing.
    Time::timeScale = 0;
    RunFrames(30);
    EXPECT_FALSE(source->isPlaying()) << "half a second of real time has passed";
    EXPECT_TRUE(source->gameObject()->activeSelf()) << "the scaled wait is frozen, the object stays on";
    Time::timeScale = 1;
    // None of the 0.5 s wait was used up at scale 0, so it needs all 30 frames now.
    RunFrames(30);
    EXPECT_FALSE(source->gameObject()->activeSelf());
}

TEST(AudioSource, LoopKeepsPlayingAndWrapsUntilStopped) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "music", ClipOfLength(0.5));
    source->loop = true;
    source->gameObject()->SetActive(true);
    // 45 frames are 0.75 s, one full pass of 0.5 s plus 0.25 s into the second.
    RunFrames(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-4);
    // Ten more seconds are 20 further passes. A source that restarted its clip could leave extra
    // voices behind, which the count below would show.
    RunFrames(600);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Audio::Backend().VoiceCount(), 1) << "one voice loops; no restarts";
    EXPECT_TRUE(Silent().FindVoice(source->voiceId())->loop);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
    // The object is still active after Stop, and a further frame must not start the clip again.
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, DeactivatingStopsAndReactivatingRestartsFromTheBeginning) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "count", ClipOfLength(1.0));
    source->loop = true;
    source->gameObject()->SetActive(true);
    // Half a second in, so a time of 0 after reactivation can only come from a restart.
    RunFrames(30);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);

    // Without playOnAwake activation only enables the source.
    AudioSource* manual = SourceObject(scene, "manual", ClipOfLength(1.0));
    // This has to come before activation, which is when the flag is read.
    manual->playOnAwake = false;
    manual->gameObject()->SetActive(true);
    EXPECT_FALSE(manual->isPlaying());
    manual->Play();
    EXPECT_TRUE(manual->isPlaying());
}

TEST(AudioSource, PauseHoldsTheTimeAndUnPauseGoesOn) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "sfx", ClipOfLength(0.5));
    source->gameObject()->SetActive(true);
    RunFrames(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // A paused voice stays in the backend and can still be looked up, unlike a stopped one.
    EXPECT_TRUE(Silent().FindVoice(source->voiceId())->paused);
    // Two seconds is four times the clip's length, so a clock that kept running would have ended
    // the clip.
    RunFrames(120);
    EXPECT_NEAR(source->time(), 0.2, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 12 frames before the pause and 17 after it make 29, one short of the clip's 30.
    RunFrames(17);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying()) << "0.2 s before the pause and 0.3 s after it";
}

TEST(AudioSource, SettingTheTimeMovesThePlayPosition) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "sfx", ClipOfLength(0.5));
    source->playOnAwake = false;
    source->gameObject()->SetActive(true);
    // Nothing is playing yet, so the position is stored in the source and handed to the voice as
    // its start offset by Play.
    source->SetTime(0.3f);
    EXPECT_FLOAT_EQ(source->time(), 0.3f) << "kept for the next Play";
    source->Play();
    EXPECT_DOUBLE_EQ(Silent().FindVoice(source->voiceId())->offset, 0.3f);
    // Six frames carry the position from 0.3 s to 0.4 s, so the move below goes to the place
    // already reached and leaves 0.1 s, or six frames.
    RunFrames(6);
    source->SetTime(0.4f);
    // The voice id is read again after the move, because restarting may give the source a
    // different voice.
    EXPECT_NEAR(Silent().FindVoice(source->voiceId())->offset, 0.4, 1e-6)
        << "the voice restarts at the new place";
    RunFrames(5);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying()) << "0.1 s were left after the move";
    source->SetTime(5.f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f) << "clamped into the clip";
}

TEST(AudioSource, MisuseLogsAndPlaysNothing) {
    Scene& scene = EmptyScene();
    AudioSource* inactive = SourceObject(scene, "off", ClipOfLength(0.5));
    // SourceObject leaves the object inactive, so this call has to be refused.
    inactive->Play();
    EXPECT_FALSE(inactive->isPlaying());
    AudioSource* empty = SourceObject(scene, "empty", nullptr);
    empty->gameObject()->SetActive(true);
    EXPECT_FALSE(empty->isPlaying()) << "playOnAwake without a clip stays quiet";
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(LogSink::Contains("AudioSource.Play: the source on \"off\" is not active"));
    EXPECT_TRUE(LogSink::Contains("AudioSource.Play: the source on \"empty\" has no clip"));
    // Loop is set on purpose: a clip of length 0 never advances, so wrapping it would have no end.
    AudioSource* zero = SourceObject(scene, "zero", ClipOfLength(0, "nothing"));
    zero->loop = true;
    zero->gameObject()->SetActive(true);
    EXPECT_FALSE(zero->isPlaying()) << "an empty clip cannot loop for ever";
    EXPECT_TRUE(LogSink::Contains("AudioSource.Play: the clip \"nothing\" on \"zero\" is empty"));
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
}

TEST(AudioSource, PlayOneShotOverlapsTheSourceAndEndsAfterItsOwnLength) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "bank", ClipOfLength(1.0));
    source->playOnAwake = false;
    source->gameObject()->SetActive(true);
    source->volume = 0.3f;
    // Both one-shots start in the same frame and each gets a voice of its own, so neither cuts off
    // the other.
    source->PlayOneShot(ClipOfLength(0.1));
    source->PlayOneShot(ClipOfLength(0.1), 0.5f);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
    EXPECT_EQ(Audio::Backend().VoiceCount(), 2);
    // 5 frames are 0.083 s, within the 0.1 s clips, and the sixth reaches their end.
    RunFrames(5);
    EXPECT_EQ(Audio::Backend().VoiceCount(), 2);
    RunFrames(1);
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
}

TEST(AudioSource, SpatialSourcesFadeWithDistanceFromTheListener) {
    Scene& scene = EmptyScene();
    GameObject* ears = scene.CreateObject("camera");
    ears->AddComponent<AudioListener>();
    ears->transform().localPosition = Vector3(0, 0, 0);
    struct Case {
        AudioRolloffMode mode;
        float blend;
        float distance;
        // The factor from distance and blend alone. The source's volume of 0.8 is multiplied in
        // later.
        float expected;
    };
    // With distances 1 to 11, Linear gives 1 - (d - 1) / 10, so 6 gives 0.5 and anything from 11
    // on gives 0. Inverse gives 1 / d and holds its value past 11, so 40 gives 1/11 rather than
    // silence. Below 1 both stay at 1. Blend mixes the result with an unattenuated 1: half blend
    // at 11 is 0.5 * 1 + 0.5 * 0 = 0.5, and blend 0 ignores distance.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 1, 0.5f, 1},       {AudioRolloffMode::Linear, 1, 1, 1},
        {AudioRolloffMode::Linear, 1, 6, 0.5f},       {AudioRolloffMode::Linear, 1, 11, 0},
        {AudioRolloffMode::Linear, 1, 40, 0},         {AudioRolloffMode::Linear, 0.5f, 11, 0.5f},
        {AudioRolloffMode::Linear, 0, 40, 1},         {AudioRolloffMode::Inverse, 1, 0.5f, 1},
        {AudioRolloffMode::Inverse, 1, 2, 0.5f},      {AudioRolloffMode::Inverse, 1, 4, 0.25f},
        {AudioRolloffMode::Inverse, 1, 40, 1 / 11.f},
    };
    for (const Case& c : cases) {
        AudioSource* source = SourceObject(scene, "spatial", ClipOfLength(10));
        source->loop = true;
        source->spatialBlend = c.blend;
        source->minDistance = 1;
        source->maxDistance = 11;
        source->rolloffMode = c.mode;
        source->volume = 0.8f;
        source->transform().localPosition = Vector3(0, c.distance, 0);
        // Everything above is set before this, because the gain is checked below without a frame
        // in between: the voice must start at its final gain, with no loud first frame.
        source->gameObject()->SetActive(true);
        const float expected = 0.8f * c.expected;
        EXPECT_NEAR(source->audibleVolume(), expected, 1e-5) << "distance " << c.distance;
        EXPECT_NEAR(Silent().FindVoice(source->voiceId())->gain, expected, 1e-5) << "first gain sent";
        GameObject::Destroy(source->gameObject());
        RunFrames(1);
    }

    // Moving the source (or the listener) changes the gain on the next frame.
    AudioSource* moving = SourceObject(scene, "moving", ClipOfLength(10));
    moving->spatialBlend = 1;
    moving->minDistance = 1;
    moving->maxDistance = 11;
    moving->rolloffMode = AudioRolloffMode::Linear;
    moving->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Silent().FindVoice(moving->voiceId())->gain, 1);
    // 6 units from the listener at the origin gives 1 - 5 / 10 = 0.5.
    moving->transform().localPosition = Vector3(6, 0, 0);
    RunFrames(1);
    EXPECT_NEAR(Silent().FindVoice(moving->voiceId())->gain, 0.5f, 1e-5);
    // The listener now stands where the source is, so the distance is 0 and the gain returns to 1.
    ears->transform().localPosition = Vector3(6, 0, 0);
    RunFrames(1);
    EXPECT_NEAR(Silent().FindVoice(moving->voiceId())->gain, 1, 1e-5);
    // Without a listener spatial sources play at their own volume.
    GameObject::Destroy(ears);
    RunFrames(2);
    // Far beyond maxDistance, where a listener would have brought the gain to 0.
    moving->transform().localPosition = Vector3(100, 0, 0);
    RunFrames(1);
    EXPECT_NEAR(Silent().FindVoice(moving->voiceId())->gain, 1, 1e-5);
}

TEST(AudioSource, ListenerVolumeAndMuteScaleEverySourceWhileClocksRun) {
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "music", ClipOfLength(0.5));
    source->volume = 0.5f;
    source->gameObject()->SetActive(true);
    // Listener volume and mute are static and outlive the scene, so the registered reset puts them
    // back between tests.
    AudioListener::volume = 0.5f;
    RunFrames(1);
    // Source volume times listener volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Silent().FindVoice(source->voiceId())->gain, 0.25f);
    AudioListener::mute = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(Silent().FindVoice(source->voiceId())->gain, 0);
    EXPECT_TRUE(source->isPlaying());
    // With the two frames above this makes 30, the clip's full 0.5 s.
    RunFrames(28);
    EXPECT_FALSE(source->isPlaying()) << "muted clips still end on time";
    AudioListener::mute = false;
    source->mute = true;
    source->Play();
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0);
    source->mute = false;
    // The clamp applies to the source's volume before the listener's 0.5 is multiplied in, so 7
    // gives 1 * 0.5.
    source->volume = 7;
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.5f) << "volume is clamped to 1";
}

TEST(AudioSource, FadingTheVolumeEachFrameReachesTheBackend) {
    Scene& scene = EmptyScene();
    AudioSource* music = SourceObject(scene, "music", ClipOfLength(10));
    music->loop = true;
    music->gameObject()->SetActive(true);
    // The volume falls by 1/30 a frame: 0.5 at frame 15 and 0 at frame 30. The voice must still
    // exist at gain 0, since the lookup is dereferenced on the last pass too.
    for (int frame = 1; frame <= 30; ++frame) {
        music->volume = 1 - frame / 30.f;
        RunFrames(1);
        EXPECT_NEAR(Silent().FindVoice(music->voiceId())->gain, music->volume, 1e-6);
    }
    music->Stop();
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
}

TEST(AudioSource, EndingTheSceneStopsItsVoices) {
    Scene& scene = EmptyScene();
    AudioSource* music = SourceObject(scene, "music", ClipOfLength(10));
    music->loop = true;
    music->gameObject()->SetActive(true);
    // A non-looping voice joins the looping one, so the scene change is checked for both kinds.
    SourceObject(scene, "sfx", ClipOfLength(1))->gameObject()->SetActive(true);
    EXPECT_EQ(Audio::Backend().VoiceCount(), 2);
    // The count must be 0 as soon as the new scene is loaded, with no frame run. The old scene's
    // pointers are not used after this.
    SceneManager::LoadSceneNow("next", [](Scene&) {});
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
}
