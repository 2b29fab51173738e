// The SDL2_mixer backend on SDL's dummy and disk audio drivers: no sound card is needed, and the
// disk driver writes what the mixer really mixed to a file we can read back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/audio/AudioFile.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/video/MediaFixtures.h"

namespace {
// Takes the directory name from the running test, so each test here writes its files under its own
// name. It must be called from inside a test body, since GoogleTest has no current test outside
// one.
std::string MixerCaseDir() {
    return TestMediaDir(testing::UnitTest::GetInstance()->current_test_info()->name());
}

/// Opens the device on an SDL driver chosen by name; skips when that driver is not built in.
MixerAudioBackend* OpenOn(const char* driver) {
    // SDL reads this variable when its audio starts, so it has to be set before the device is
    // opened. The last argument replaces a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (!Audio::OpenDevice()) return nullptr;
    return dynamic_cast<MixerAudioBackend*>(&Audio::Backend());
}

// Declared first in each test, so it is destroyed last and also runs when an ASSERT or a skip
// returns early. The device is given up before the variables are cleared, and the next test starts
// without a forced driver.
struct DriverReset {
    ~DriverReset() {
        Audio::UseSilentBackend();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

/// Largest absolute 16-bit sample in a raw file of the device format.
int Peak(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    // Steps through whole pairs only: an odd last byte is ignored, and a missing or empty file
    // gives a peak of 0.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x00, 0x40 becomes 0x4000, or 16384. Without the unsigned casts a low
        // byte of 0xFF would extend to -1 and overwrite the high byte.
        const auto s =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        // Widened to int first, so that -32768 has an absolute value of 32768.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}
}  // namespace

TEST(MixerBackend, WithoutADeviceItLogsOneLineAndStaysSilentKeepingTime) {
    DriverReset reset;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_TRUE(Audio::IsSilent());
    ASSERT_EQ(LogSink::Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(LogSink::Lines()[0].text.rfind("Audio: no audio device (", 0), 0u) << LogSink::Lines()[0].text;

    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "sfx", ClipOfLength(0.5));
    source->gameObject()->SetActive(true);
    // The clip lasts 30 frames of 1/60 s. After 29 frames (0.483 s) it still plays, and one more
    // reaches its end, so time is kept without a device.
    RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(MixerBackend, LoadsWavOggAndMemoryClipsAndRejectsBrokenOnesOnce) {
    DriverReset reset;
    MixerAudioBackend* mixer = OpenOn("dummy");
    if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    const std::string dir = MixerCaseDir();
    ASSERT_EQ(WriteWavFile(dir + "/a.wav", ToneSamples(0.2, 22050, 1), 1, 22050), "");
    ASSERT_EQ(EncodeTestOgg(dir + "/b.ogg", 0.3, 44100, 2), "");
    for (const char* file : {"/a.wav", "/b.ogg"}) {
        AudioClipLoad load = AudioClip::Load(dir + file);
        ASSERT_TRUE(load) << load.error;
        EXPECT_EQ(mixer->Preload(*load.clip), "") << file;
        // The tolerance of 2 ms is about 44 samples at 22050 Hz.
        EXPECT_NEAR(mixer->DecodedSeconds(*load.clip), load.clip->lengthSeconds(), 0.002)
            << file << ": the header's length agrees with the decoded sound";
    }
    EXPECT_EQ(mixer->Preload(*AudioClip::FromPcm("memory", ToneSamples(0.1, 8000, 1), 1, 8000)), "");

    // A header that measures but samples that do not decode: measured, then refused by the mixer once.
    std::vector<uint8_t> bad = EncodeWav(ToneSamples(0.1, 8000, 1), 1, 8000);
    // Offset 34 is the low byte of the bits-per-sample field in a plain 44-byte WAV header. The
    // sizes and rates around it stay intact, which lets the clip load with a length.
    bad[34] = 13;  // 13 bits per sample
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(dir + "/bad.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
    AudioClipLoad badLoad = AudioClip::Load(dir + "/bad.wav");
    ASSERT_TRUE(badLoad);
    Scene& scene = EmptyScene();
    AudioSource* source = SourceObject(scene, "bad", badLoad.clip);
    LogSink::Clear();
    source->gameObject()->SetActive(true);
    // Activation has already tried to play the clip, so this is a second attempt. The count below
    // shows that it adds no second warning.
    source->Play();
    int warnings = 0;
    for (const LogLine& line : LogSink::Lines())
        if (line.text.find("clip \"bad\" cannot be played") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(source->isPlaying()) << "the clock runs even when the device cannot play the clip";
}

TEST(MixerBackend, EachSoundingSourceGetsItsOwnChannelWithItsVolume) {
    DriverReset reset;
    MixerAudioBackend* mixer = OpenOn("dummy");
    if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    Scene& scene = EmptyScene();
    auto clip = AudioClip::FromPcm("tone", ToneSamples(2, 22050, 1), 1, 22050);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        // Appended: g++ 12 sees a false overlap in "s" + std::to_string(i).
        AudioSource* s = SourceObject(scene, std::string("s").append(std::to_string(i)), clip);
        s->volume = 0.5f;
        s->gameObject()->SetActive(true);
        sources.push_back(s);
    }
    std::set<int> channels;
    for (AudioSource* s : sources) channels.insert(mixer->ChannelOf(s->voiceId()));
    // The set folds duplicates together, so two sources sharing a channel would leave fewer than
    // 40 entries.
    EXPECT_EQ(channels.size(), 40u) << "more channels than the first 16 are allocated";
    EXPECT_FALSE(channels.contains(-1));
    // SDL2_mixer's full volume is 128, so 0.5 gives 64 and the 0.25 set below gives 32.
    EXPECT_EQ(mixer->ChannelVolume(sources[0]->voiceId()), 64);
    sources[0]->volume = 0.25f;
    RunFrames(1);
    EXPECT_EQ(mixer->ChannelVolume(sources[0]->voiceId()), 32) << "volume follows each frame";

    // Read before Stop, because a stopped voice reports -1 and the number could no longer be
    // compared.
    const int channel = mixer->ChannelOf(sources[3]->voiceId());
    sources[3]->Stop();
    EXPECT_EQ(mixer->ChannelOf(sources[3]->voiceId()), -1);
    AudioSource* next = SourceObject(scene, "next", clip);
    next->gameObject()->SetActive(true);
    EXPECT_EQ(mixer->ChannelOf(next->voiceId()), channel) << "a stopped source's channel is reused";
    // One voice stopped and one started, so 40 - 1 + 1 leaves 40.
    EXPECT_EQ(mixer->VoiceCount(), 40);
}

TEST(MixerBackend, ALoopStartedPartWayGoesOnWithTheWholeClipAndPauseHoldsIt) {
    DriverReset reset;
    MixerAudioBackend* mixer = OpenOn("dummy");
    if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    Scene& scene = EmptyScene();
    AudioSource* source =
        SourceObject(scene, "loop", AudioClip::FromPcm("tone", ToneSamples(0.2, 44100, 2), 2, 44100));
    source->loop = true;
    // Keeps activation from starting the clip at 0, so that Play begins at the time set below.
    source->playOnAwake = false;
    source->gameObject()->SetActive(true);
    source->SetTime(0.15f);
    source->Play();
    EXPECT_TRUE(mixer->IsSounding(source->voiceId()));
    // The device plays in real time: over half a second of frames the 0.05 s tail ends and the
    // whole clip takes over, sounding after every frame.
    for (int frame = 0; frame < 25; ++frame) {
        // Real sleep is needed because the device does not follow the engine's frames: 25 sleeps
        // of 20 ms give it at least 0.5 s, ten times the tail.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        RunFrames(1);
        ASSERT_TRUE(mixer->IsSounding(source->voiceId())) << "frame " << frame;
    }
    source->Pause();
    EXPECT_FALSE(mixer->IsSounding(source->voiceId()));
    source->UnPause();
    EXPECT_TRUE(mixer->IsSounding(source->voiceId()));
    source->Stop();
    EXPECT_FALSE(mixer->IsSounding(source->voiceId()));
}

TEST(MixerBackend, TheDiskDriverReceivesTheToneOnlyWhenAudible) {
    DriverReset reset;
    const std::string dir = MixerCaseDir();
    auto clip = AudioClip::FromPcm("tone", ToneSamples(1, 44100, 2, 0.5f), 2, 44100);
    int peaks[2] = {};
    const float volumes[2] = {1.f, 0.f};
    // Both runs differ only in volume. The loud one proves that the tone can reach the file, which
    // gives the zero peak of the second its meaning.
    for (int run = 0; run < 2; ++run) {
        const std::string raw = dir + "/out" + std::to_string(run) + ".raw";
        // Set before the device opens, because the disk driver takes its output path at that
        // moment. Each run gets its own file.
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        if (!OpenOn("disk")) GTEST_SKIP() << "SDL's disk audio driver does not open here";
        Scene& scene = EmptyScene();
        AudioSource* source = SourceObject(scene, "tone", clip);
        source->volume = volumes[run];
        source->gameObject()->SetActive(true);
        // The disk driver writes in real time: let it take a few buffers.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // Leaves the disk driver before its output file is measured and read.
        Audio::UseSilentBackend();
        // Peak returns 0 for an empty file too, so without this check the silent run could pass
        // with nothing written.
        ASSERT_GT(std::filesystem::file_size(raw), 0u);
        peaks[run] = Peak(raw);
    }
    // Half scale is about 16384, so 8000 leaves a wide margin.
    EXPECT_GT(peaks[0], 8000) << "a half-scale tone reaches the device";
    EXPECT_EQ(peaks[1], 0) << "volume 0 sends silence";
}
