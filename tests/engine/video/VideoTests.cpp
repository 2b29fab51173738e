/*
 * Checks video clips and players by encoding small videos, stepping the engine in ticks of 1/60 s
 * and comparing time, events, pictures and sound with numbers worked out beforehand. The standard
 * clip has 30 pictures at 25 fps, so it lasts 1.2 s or 72 ticks, and many tick counts below rest
 * on that. ColourOf both paints the pictures and predicts them, so a shown picture can be
 * recognised from two pixels. Decoding and the audio backend are global settings: the registered
 * reset selects clock-only playing and silent sound, and a test that needs pictures turns decoding
 * on before it prepares its player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/MediaFixtures.h"
#include "tests/support/TestMain.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Tick(dt);
}

// These settings are static and outlive a test. Without the reset, a test that turned decoding on
// would change how players in later tests behave.
void ResetVideoState() {
    Video::SetDecoding(false);
    Audio::UseSilentBackend();
    AudioListener::volume = 1;
    AudioListener::mute = false;
}
// The comma expression registers the reset while the program's static variables are set up, before
// the tests run. The constant exists only to make that call happen.
const bool kVideoResetRegistered = (RegisterTestReset(&ResetVideoState), true);

// Each call empties the running test's folder, so the tests that need several files call it once
// and keep the path.
std::string CaseDir() {
    return TestMediaDir(testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Frame i carries its index in five bits: bits 0–2 in the left half's red, green and blue, bits 3–4
// in the right half's red and green; every two frames differ by far more than coding error.
Rgb ColourOf(int frame, bool right) {
    // Frame 13 is 01101 in binary, so its left half is (220, 40, 220) and its right half (220, 40,
    // 128). Five bits tell 32 frames apart; frame 32 would look like frame 0 again.
    auto level = [frame](int bit) { return static_cast<uint8_t>((frame >> bit) & 1 ? 220 : 40); };
    return right ? Rgb{level(3), level(4), 128} : Rgb{level(0), level(1), level(2)};
}

/// The standard fixture: 30 frames at 25 fps (1.2 s), 64 × 48.
std::string MakeVideo(const std::string& dir, const std::string& file = "clip.mp4", bool withAudio = false) {
    TestVideoSpec spec;
    spec.colour = ColourOf;
    spec.withAudio = withAudio;
    const std::string path = dir + "/" + file;
    const std::string error = EncodeTestVideo(path, spec);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the path is still returned.
    EXPECT_EQ(error, "") << path;
    return path;
}

// Counts an event and notes the engine frame of its latest firing. The listener keeps a pointer to
// this object, so it must stay where it is for as long as the event can fire.
struct Counter {
    int count = 0;
    long long lastFrame = -1;
    void Hook(VideoEvent& event) {
        event.AddListener([this](VideoPlayer&) {
            ++count;
            lastFrame = Time::frameCount;
        });
    }
};

VideoPlayer* PlayerObject(const std::string& path, bool playOnAwake = false) {
    Scene* scene = SceneManager::GetActiveScene();
    // An active scene is reused, so two players made in one test share its ticks and can be
    // compared frame by frame.
    if (!scene) scene = &SceneManager::LoadSceneNow("video", [](Scene&) {});
    GameObject* object = scene->CreateObject("video");
    // The object is kept inactive while the fields are set, so that its activation at the end
    // already sees the clip and playOnAwake.
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    VideoClipLoad load = VideoClip::Load(path);
    EXPECT_TRUE(load) << load.error;
    player->clip = load.clip;
    player->playOnAwake = playOnAwake;
    object->SetActive(true);
    return player;
}

void ExpectColour(const RgbaFrameBuffer& buffer, int x, int y, Rgb want, const std::string& what) {
    const uint8_t* p = buffer.At(x, y);
    // Converting to YUV and back and lossy coding shift colours slightly. 12 is still far below
    // the gap of 180 between the two levels.
    constexpr int kTolerance = 12;
    EXPECT_NEAR(p[0], want.r, kTolerance) << what << " red";
    EXPECT_NEAR(p[1], want.g, kTolerance) << what << " green";
    EXPECT_NEAR(p[2], want.b, kTolerance) << what << " blue";
    // The video carries no alpha, so the value is exact: pictures have to be written opaque.
    EXPECT_EQ(p[3], 255) << what << " alpha";
}

void ExpectFrameShown(const VideoPlayer& player, int frame) {
    const RgbaFrameBuffer& buffer = *player.targetTexture;
    const std::string what = "frame " + std::to_string(frame);
    // The points lie in the middle of each half, away from the border where scaling and coarse
    // colour sampling mix the two colours. In a 64 x 48 picture they are (16, 24) and (48, 24).
    ExpectColour(buffer, buffer.width / 4, buffer.height / 2, ColourOf(frame, false), what + " left");
    ExpectColour(buffer, buffer.width * 3 / 4, buffer.height / 2, ColourOf(frame, true), what + " right");
}
}  // namespace

TEST(VideoClip, ContainerGivesFrameCountRateLengthSizeAndAudioTracks) {
    const std::string dir = CaseDir();
    struct Case {
        const char* file;
        bool withAudio;
    };
    // Both containers are tried with and without sound, since their facts can come from different
    // readers.
    for (Case c : {Case{"a.mp4", false}, Case{"b.avi", false}, Case{"c.mp4", true}, Case{"d.avi", true}}) {
        const std::string path = MakeVideo(dir, c.file, c.withAudio);
        VideoClipLoad load = VideoClip::Load(path);
        ASSERT_TRUE(load) << c.file << ": " << load.error;
        const VideoClip& clip = *load.clip;
        // The clip takes its name from the file without folder and extension, here one letter.
        EXPECT_EQ(clip.name, std::string(c.file).substr(0, 1));
        EXPECT_EQ(clip.frameCount(), 30) << c.file;
        EXPECT_DOUBLE_EQ(clip.frameRate(), 25) << c.file;
        EXPECT_NEAR(clip.length(), 1.2, 1e-9) << c.file;
        EXPECT_EQ(clip.width(), 64);
        EXPECT_EQ(clip.height(), 48);
        EXPECT_EQ(clip.audioTrackCount(), c.withAudio ? 1 : 0) << c.file;
    }
}

TEST(VideoClip, FilesThatAreNotVideoGiveAClearError) {
    const std::string dir = CaseDir();
    // A sound file is a container that opens properly, so it reaches the later check for a video
    // stream. The text file, in spite of its extension, already fails at opening.
    ASSERT_EQ(WriteWavFile(dir + "/sound.wav", std::vector<int16_t>(800), 1, 8000), "");
    { std::ofstream(dir + "/text.mp4") << "not a video at all"; }
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c : {Case{dir + "/absent.mp4", "cannot open"}, Case{dir + "/text.mp4", "cannot open"},
                          Case{dir + "/sound.wav", "has no video stream"}}) {
        VideoClipLoad load = VideoClip::Load(c.path);
        EXPECT_FALSE(load) << c.path;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.path), std::string::npos) << "the error names the file";
    }
}

TEST(VideoPlayer, ClockOnlyPlaysTheClipLengthAndFiresTheEndOnce) {
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()));
    Counter prepared, ended;
    prepared.Hook(player->prepareCompleted);
    ended.Hook(player->loopPointReached);
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(prepared.count, 0) << "delivered on the player's next frame";
    EXPECT_EQ(player->targetTexture->width, 64);
    EXPECT_EQ(player->targetTexture->height, 48);
    RunFrames(1);
    EXPECT_EQ(prepared.count, 1);

    // The end is expected 72 ticks after this frame number, as 1.2 s * 60 = 72.
    const long long start = Time::frameCount;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    // 30 ticks are 0.5 s, and 0.5 * 25 = 12.5 is rounded down to picture 12.
    RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_EQ(player->frame(), 12);
    RunFrames(41);
    EXPECT_TRUE(player->isPlaying()) << "71 frames of 1/60 s are less than 1.2 s";
    EXPECT_EQ(ended.count, 0);
    // The 72nd tick reaches 1.2 s, so the end has to come on exactly this one.
    RunFrames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(ended.lastFrame, start + 72);
    EXPECT_DOUBLE_EQ(player->time(), 1.2);
    // At 1.2 s the sum 1.2 * 25 gives 30, one past the last picture, so the frame number is held
    // at 29.
    EXPECT_EQ(player->frame(), 29) << "the last picture stays";
    // Many more ticks pass after the end, to show that a stopped player does not report it again.
    RunFrames(120);
    EXPECT_EQ(ended.count, 1) << "once per end";
    EXPECT_EQ(prepared.count, 1);
    // In clock-only mode the player keeps time and fires events from the clip's facts alone.
    EXPECT_EQ(player->picturesDecoded(), 0);

    player->Play();
    EXPECT_DOUBLE_EQ(player->time(), 0) << "playing again after the end starts over";
    RunFrames(72);
    EXPECT_EQ(ended.count, 2);
}

TEST(VideoPlayer, LoopingFiresTheEndOncePerLoopAndPlaysOn) {
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()));
    player->isLooping = true;
    Counter ended;
    ended.Hook(player->loopPointReached);
    player->Play();
    // Three whole loops end on this very tick, so the time is back at 0. A loop that lost time at
    // its restart would be behind here.
    RunFrames(72 * 3);
    EXPECT_EQ(ended.count, 3);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0, 1e-6);
    RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
}

TEST(VideoPlayer, PauseAndFrozenGameTimeHoldTheTimeUnlessPlayingOnUnscaledTime) {
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()));
    // The second player opens the same file by its path. Calling CaseDir again would delete it.
    VideoPlayer* unscaled = PlayerObject(player->clip->path());
    unscaled->timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;
    player->Play();
    unscaled->Play();
    RunFrames(15);
    player->Pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->isPaused());
    RunFrames(60);
    EXPECT_NEAR(player->time(), 0.25, 1e-6);
    player->Play();
    RunFrames(15);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    // The unscaled player was never paused, so it ran 15 + 60 + 15 = 90 ticks or 1.5 s. The other
    // one counted only 30 ticks, which makes 0.5 s.
    EXPECT_DOUBLE_EQ(unscaled->time(), 1.2) << "90 frames: past the end, stopped on it";
    EXPECT_FALSE(unscaled->isPlaying());
    unscaled->isLooping = true;
    // This player had ended, so Play starts it over. The 0.5 s added below then stays short of the
    // loop point and can be checked by a simple sum.
    unscaled->Play();

    Time::timeScale = 0;
    const double before = unscaled->time();
    RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6) << "game time is frozen";
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(unscaled->time(), before + 0.5, 1e-6);
    Time::timeScale = 0.5f;
    // 30 ticks at half speed add 0.25 s to the 0.5 s already played.
    RunFrames(30);
    EXPECT_NEAR(player->time(), 0.75, 1e-6);
}

TEST(VideoPlayer, SeekingToFrameZeroOrATimeMovesAtOnce) {
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()));
    Counter ended;
    ended.Hook(player->loopPointReached);
    player->Play();
    RunFrames(40);
    // No tick is run before the checks: frame and time must follow the seek at once, and the
    // player must go on playing.
    player->SetFrame(0);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_DOUBLE_EQ(player->time(), 0);
    EXPECT_TRUE(player->isPlaying());
    RunFrames(1);
    EXPECT_NEAR(player->time(), 1 / 60.0, 1e-6);
    // 1.0 s * 25 fps is picture 25.
    player->SetTime(1.0);
    EXPECT_EQ(player->frame(), 25);
    player->SetTime(99);
    EXPECT_DOUBLE_EQ(player->time(), 1.2) << "clamped into the clip";
    // The clamped seek puts the player on its end while it plays. Two ticks are run so that a
    // second report would be noticed.
    RunFrames(2);
    EXPECT_EQ(ended.count, 1);

    // The stop, frame 0, play, pause sequence of a panel that restarts its video.
    player->Stop();
    // The player is stopped here, so this seek must not prevent the Play that follows. Pause comes
    // before a tick has passed, so the time has to stay at 0.
    player->SetFrame(0);
    player->Play();
    player->Pause();
    RunFrames(30);
    EXPECT_DOUBLE_EQ(player->time(), 0);
    EXPECT_TRUE(player->isPaused());
}

TEST(VideoPlayer, DeactivatingStopsAndReactivatingPlaysFromTheStart) {
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()), /*playOnAwake=*/true);
    EXPECT_TRUE(player->isPlaying()) << "activation plays";
    RunFrames(20);
    // After 20 ticks the time is about 0.33 s. Seeing 0 shows that deactivation stops the player
    // instead of pausing it.
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0);
    player->gameObject()->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0);
}

namespace {
// Plays a player from inside a frame, before the player's own Update runs.
class EarlyStarter : public Component {
public:
    VideoPlayer* player = nullptr;
    long long playedOnFrame = -1;
    void Update() override {
        // Plays only once, on the first Update, and keeps that frame's number so the test can tell
        // that it happened.
        if (playedOnFrame < 0) {
            player->Play();
            playedOnFrame = Time::frameCount;
        }
    }
};
}  // namespace

TEST(VideoPlayer, TimeStartsCountingOnTheFrameAfterPlayWhereverPlayIsCalled) {
    Scene& scene = SceneManager::LoadSceneNow("video", [](Scene&) {});
    // This object is made before the player's, so its Update comes first and Play is called ahead
    // of the player's own Update in the same tick. PlayerObject then adds the player to this same
    // scene.
    auto* starter = scene.CreateObject("starter")->AddComponent<EarlyStarter>();
    starter->player = PlayerObject(MakeVideo(CaseDir()));
    RunFrames(1);
    ASSERT_GE(starter->playedOnFrame, 0);
    EXPECT_DOUBLE_EQ(starter->player->time(), 0) << "the player's Update of the same frame does not count it";
    // Counting starts with the next tick, so 30 more give 0.5 s. Had the first tick counted too,
    // the time would be 31 / 60, about 0.517 s.
    RunFrames(30);
    EXPECT_NEAR(starter->player->time(), 0.5, 1e-6);
}

TEST(VideoPlayer, ClockOnlyAndDecodingAgreeOnLengthAndTheDecoderShowsEveryPicture) {
    const std::string path = MakeVideo(CaseDir());
    VideoPlayer* clock = PlayerObject(path);
    // Prepared while decoding is still off, which makes this the clock-only player. The second one
    // is prepared after the switch and decodes.
    clock->Prepare();
    Video::SetDecoding(true);
    VideoPlayer* decoded = PlayerObject(path);
    decoded->Prepare();
    ASSERT_TRUE(decoded->isPrepared()) << decoded->lastError();
    Counter clockEnd, decodedEnd;
    clockEnd.Hook(clock->loopPointReached);
    decodedEnd.Hook(decoded->loopPointReached);
    clock->Play();
    decoded->Play();
    // The set begins with the version from Prepare, which already shows picture 0. Repeated
    // versions are dropped, so its size counts the different pictures.
    std::set<uint64_t> versions = {decoded->targetTexture->version};
    const uint64_t clockVersion = clock->targetTexture->version;
    // 100 ticks go 28 past the end, enough to show a late picture or a second end. At 25 fps a
    // picture stays for two or three ticks, so none is skipped.
    for (int i = 0; i < 100; ++i) {
        RunFrames(1);
        versions.insert(decoded->targetTexture->version);
    }
    EXPECT_EQ(clockEnd.count, 1);
    EXPECT_EQ(decodedEnd.count, 1);
    // Both ends have to fall on the same engine frame, so game logic tied to the end runs alike
    // with and without decoding.
    EXPECT_EQ(clockEnd.lastFrame, decodedEnd.lastFrame);
    EXPECT_EQ(versions.size(), 30u) << "one new picture per video frame, played at 60 frames a second";
    EXPECT_EQ(decoded->picturesDecoded(), 30);
    EXPECT_EQ(clock->targetTexture->version, clockVersion) << "the clock-only player draws nothing";
    ExpectFrameShown(*decoded, 29);
}

TEST(VideoPlayer, DecodedPicturesHaveTheEncodedColoursAfterSeeksBothWays) {
    Video::SetDecoding(true);
    const std::string dir = CaseDir();
    for (const char* file : {"clip.avi", "clip.mp4"}) {
        SCOPED_TRACE(file);
        VideoPlayer* player = PlayerObject(MakeVideo(dir, file));
        player->Prepare();
        ASSERT_TRUE(player->isPrepared()) << player->lastError();
        ASSERT_EQ(player->targetTexture->width, 64);
        ASSERT_EQ(player->targetTexture->height, 48);
        ExpectFrameShown(*player, 0);
        // The order mixes jumps ahead, jumps back, the last picture and the first. Key frames are
        // 10 pictures apart, so going from 14 to 13 means decoding forward again from an earlier
        // key frame.
        for (int frame : {7, 25, 3, 29, 0, 14, 13}) {
            player->SetFrame(frame);
            ExpectFrameShown(*player, frame);
        }
    }
}

TEST(VideoPlayer, PicturesAreScaledIntoATargetOfAnotherSize) {
    Video::SetDecoding(true);
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir()));
    // A target set before Prepare keeps its own size. Without one the player provides a target of
    // the clip's size, as the other tests check.
    player->targetTexture = std::make_shared<RgbaFrameBuffer>();
    player->targetTexture->Resize(108, 192);  // the screen's shape, not the clip's
    // The seek comes before Prepare, so the player has to remember it and show picture 10 first,
    // not picture 0.
    player->SetFrame(10);
    player->Prepare();
    EXPECT_EQ(player->targetTexture->width, 108);
    EXPECT_EQ(player->targetTexture->height, 192);
    ExpectFrameShown(*player, 10);

    // A target given later, while the player is held, gets the current picture on the next frame.
    player->Pause();
    auto later = std::make_shared<RgbaFrameBuffer>();
    later->Resize(32, 32);
    player->targetTexture = later;
    // One tick is needed because the new target is noticed in the player's update, not when the
    // field is set.
    RunFrames(1);
    EXPECT_EQ(later->version, 2u);
    ExpectFrameShown(*player, 10);
}

TEST(VideoPlayer, TheAudioTrackSoundsThroughTheAudioOutputAndHonoursMute) {
    Video::SetDecoding(true);
    VideoPlayer* player = PlayerObject(MakeVideo(CaseDir(), "clip.mp4", /*withAudio=*/true));
    // Muted before the sound track is opened, so the setting has to be kept and applied when the
    // voice starts.
    player->SetDirectAudioMute(0, true);
    player->Prepare();
    ASSERT_TRUE(player->audioClip());
    // AAC works in blocks of 1024 samples, about 23 ms at 44100 Hz, and may add padding, so the
    // length is only near that of the video.
    EXPECT_NEAR(player->audioClip()->lengthSeconds(), 1.2, 0.05);
    // The reset selected the silent backend, whose voices can be inspected. The cast throws if
    // another backend is active.
    auto& silent = dynamic_cast<SilentAudioBackend&>(Audio::Backend());
    player->Play();
    // A voice number of 0 means that no sound is playing.
    ASSERT_NE(player->audioVoice(), 0);
    EXPECT_FLOAT_EQ(silent.FindVoice(player->audioVoice())->gain, 0) << "muted before it played";
    RunFrames(6);
    player->SetDirectAudioMute(0, false);
    EXPECT_FALSE(player->GetDirectAudioMute(0));
    EXPECT_FLOAT_EQ(silent.FindVoice(player->audioVoice())->gain, 1);
    Time::timeScale = 0;
    RunFrames(2);
    EXPECT_TRUE(silent.FindVoice(player->audioVoice())->paused) << "frozen game time holds the sound";
    Time::timeScale = 1;
    RunFrames(1);
    EXPECT_FALSE(silent.FindVoice(player->audioVoice())->paused);
    player->SetTime(0.6);
    EXPECT_NEAR(silent.FindVoice(player->audioVoice())->offset, 0.6, 1e-9) << "the sound follows a seek";
    player->Pause();
    // Pausing the player gives its voice up altogether, whereas frozen game time above only held
    // it. Play has to start a new one.
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0);
    player->Play();
    // Playing goes on from 0.6 s with 0.6 s left, and 80 ticks are about 1.33 s, well past the
    // end.
    RunFrames(80);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Audio::Backend().VoiceCount(), 0) << "the sound ends with the clip";

    // Clock only: no sound at all, the flag is still kept.
    Video::SetDecoding(false);
    // A new player is made for this part, prepared after decoding was turned off.
    VideoPlayer* quiet = PlayerObject(player->clip->path());
    quiet->SetDirectAudioMute(0, true);
    quiet->Play();
    EXPECT_EQ(quiet->audioVoice(), 0);
    EXPECT_TRUE(quiet->GetDirectAudioMute(0));
    EXPECT_EQ(quiet->audioTrackCount(), 1);
}

TEST(VideoPlayer, AUrlIsOpenedOnPrepareAndABadOneReportsAnError) {
    const std::string path = MakeVideo(CaseDir());
    Scene& scene = SceneManager::LoadSceneNow("video", [](Scene&) {});
    VideoPlayer* byUrl = nullptr;
    {
        SceneBuild build(scene);  // hooks wait until the fields are set, as in a scene builder
        byUrl = scene.CreateObject("byUrl")->AddComponent<VideoPlayer>();
        byUrl->playOnAwake = false;
        byUrl->url = path;
    }
    EXPECT_EQ(byUrl->frameCount(), 0) << "nothing is known before it is opened";
    // Play opens the file itself when Prepare has not been called, and the frame count is known
    // right after it.
    byUrl->Play();
    EXPECT_TRUE(byUrl->isPlaying());
    EXPECT_EQ(byUrl->frameCount(), 30);

    VideoPlayer* broken = nullptr;
    {
        SceneBuild build(scene);
        broken = scene.CreateObject("broken")->AddComponent<VideoPlayer>();
        broken->playOnAwake = false;
        broken->url = path + ".missing";
    }
    Counter errors;
    // The listener must be in place before Play, because opening fails inside that call and the
    // error is counted without a tick.
    errors.Hook(broken->errorReceived);
    broken->Play();
    EXPECT_FALSE(broken->isPrepared());
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_EQ(errors.count, 1);
    EXPECT_NE(broken->lastError().find("cannot open"), std::string::npos);
    // A find result of 0 requires the log line to begin with this text, so the message must name
    // its component first.
    bool logged = false;
    for (const LogLine& line : LogSink::Lines())
        logged |= line.level == LogLevel::Error && line.text.find("VideoPlayer: cannot open") == 0;
    EXPECT_TRUE(logged);
    // Further ticks show that the failed player does not start later by itself.
    RunFrames(3);
    EXPECT_FALSE(broken->isPlaying());
}

TEST(VideoPlayer, SwappingTheClipAfterPreparingOpensTheNewOne) {
    const std::string dir = CaseDir();
    VideoPlayer* player = PlayerObject(MakeVideo(dir, "a.mp4"));
    player->Prepare();
    // Encoded directly because MakeVideo produces the standard length. Ten pictures at the default
    // 25 fps last 0.4 s.
    TestVideoSpec shorter;
    shorter.frames = 10;
    shorter.colour = ColourOf;
    ASSERT_EQ(EncodeTestVideo(dir + "/b.mp4", shorter), "");
    // The player is already prepared with the first clip, so Play has to notice the change and
    // open this one.
    player->clip = VideoClip::Load(dir + "/b.mp4").clip;
    player->Play();
    EXPECT_EQ(player->frameCount(), 10);
    Counter ended;
    ended.Hook(player->loopPointReached);
    // 0.4 s is 24 ticks. With the old clip's 1.2 s the end would not have come by now and the
    // count would be 0.
    RunFrames(24);
    EXPECT_EQ(ended.count, 1) << "0.4 s: the new clip's length";
}
