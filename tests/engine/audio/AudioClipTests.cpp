/*
 * Checks how AudioClip::Load measures WAV and Ogg Vorbis files, and which error it gives for bytes
 * it cannot use. The file tests write their input into a folder named after the running test, load
 * it back and compare length, channels and rate, or the error text. Damaged WAVs start from a
 * valid encoded one that is patched, cut or extended at fixed offsets, so they depend on a 44-byte
 * header with the data chunk starting at byte 36. The last test builds a clip from samples in
 * memory instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/video/MediaFixtures.h"

namespace {
// Call this from inside a test body: current_test_info() is null when no test is running.
std::string CaseDir() {
    return TestMediaDir(testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before a test loads it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Writes v low byte first, as WAV fields are stored: 0x01020304 becomes 04 03 02 01. The vector
// must already hold at + 4 bytes, since the index is unchecked.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

TEST(AudioClip, WavHeaderGivesLengthChannelsAndFrequency) {
    const std::string dir = CaseDir();
    struct Case {
        double seconds;
        int channels;
        int frequency;
    };
    // Each length times its rate is a whole number of frames (0.25 s at 48000 is 12000), so the
    // length can be compared as an exact double. The rates differ, which keeps the file names
    // apart.
    for (Case c : {Case{1.0, 1, 22050}, Case{0.5, 2, 44100}, Case{0.25, 2, 48000}, Case{2.0, 1, 8000}}) {
        const std::string path = dir + "/tone" + std::to_string(c.frequency) + ".wav";
        ASSERT_EQ(
            WriteWavFile(path, ToneSamples(c.seconds, c.frequency, c.channels), c.channels, c.frequency), "");
        AudioClipLoad load = AudioClip::Load(path);
        ASSERT_TRUE(load) << load.error;
        // The clip's name is the file name without folder and extension.
        EXPECT_EQ(load.clip->name, "tone" + std::to_string(c.frequency));
        EXPECT_DOUBLE_EQ(load.clip->lengthSeconds(), c.seconds);
        EXPECT_FLOAT_EQ(load.clip->length(), static_cast<float>(c.seconds));
        EXPECT_EQ(load.clip->channels(), c.channels);
        EXPECT_EQ(load.clip->frequency(), c.frequency);
    }
}

TEST(AudioClip, WavWithExtraChunksOddPaddingOrAnUnsetDataSizeStillMeasures) {
    const std::string dir = CaseDir();
    // 0.5 s at 8000 Hz is 4000 mono frames of two bytes, so 8000 bytes of data follow the header.
    std::vector<uint8_t> plain = EncodeWav(ToneSamples(0.5, 8000, 1), 1, 8000);
    // A "LIST" chunk of odd size (padded to even) between the format and the data.
    std::vector<uint8_t> withList(plain.begin(), plain.begin() + 36);
    // The size field says 3 and leaves out the padding byte. A reader that skipped just 3 bytes
    // would land on the padding and miss the data chunk after it.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.end(), std::begin(list), std::end(list));
    withList.insert(withList.end(), plain.begin() + 36, plain.end());
    // A streaming writer's header: the data size left at its maximum.
    std::vector<uint8_t> unsetSize = plain;
    // Byte 40 holds the data chunk's size, right after its "data" tag at 36.
    Put32(unsetSize, 40, 0xFFFFFFFFu);
    // The data cut short: only what is there counts.
    std::vector<uint8_t> cut(plain.begin(), plain.end() - 4000);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        double seconds;
    };
    for (const Case& c :
         {Case{"list", withList, 0.5}, Case{"unset", unsetSize, 0.5}, Case{"cut", cut, 0.25}}) {
        const std::string path = dir + "/" + c.name + ".wav";
        WriteBytes(path, c.bytes);
        AudioClipLoad load = AudioClip::Load(path);
        ASSERT_TRUE(load) << c.name << ": " << load.error;
        EXPECT_DOUBLE_EQ(load.clip->lengthSeconds(), c.seconds) << c.name;
    }
}

TEST(AudioClip, FilesThatAreNotSoundGiveAClearErrorAndNoClip) {
    const std::string dir = CaseDir();
    std::vector<uint8_t> wav = EncodeWav(ToneSamples(0.1, 8000, 1), 1, 8000);
    std::vector<uint8_t> mp3InWav = wav;
    // Byte 20 is the low byte of the format tag, the first field inside the format chunk.
    mp3InWav[20] = 0x55;  // format tag 0x55: MPEG layer 3
    std::vector<uint8_t> noRate = wav;
    // Byte 24 is the sample rate. The channel count stays valid, so the zero rate alone has to
    // cause the error.
    Put32(noRate, 24, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The format chunk's content spans bytes 20 to 35: a cut at 30 falls inside it, while a cut at
    // 36 leaves it whole with nothing after it. The Ogg case has the right magic but ends within
    // the first page's header.
    const std::vector<Case> cases = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV or Ogg file"},
        {"empty.wav", {}, "not a WAV or Ogg file"},
        {"header.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 30), "truncated"},
        {"nodata.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 36), "no data chunk"},
        {"mp3.wav", mp3InWav, "not PCM or float"},
        {"norate.wav", noRate, "no channels or rate"},
        {"page.ogg", {'O', 'g', 'g', 'S', 0, 2}, "truncated"},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        WriteBytes(path, c.bytes);
        AudioClipLoad load = AudioClip::Load(path);
        EXPECT_FALSE(load) << c.name;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.name << ": " << load.error;
        EXPECT_NE(load.error.find(path), std::string::npos) << "the error names the file";
    }
    AudioClipLoad missing = AudioClip::Load(dir + "/absent.wav");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
}

TEST(AudioClip, OggVorbisLengthComesFromItsLastPage) {
    const std::string dir = CaseDir();
    // Frequency comes before channels here, the reverse of the WAV cases above.
    struct Case {
        double seconds;
        int frequency;
        int channels;
    };
    for (Case c : {Case{0.75, 44100, 2}, Case{1.5, 22050, 1}}) {
        const std::string path = dir + "/tone" + std::to_string(c.frequency) + ".ogg";
        ASSERT_EQ(EncodeTestOgg(path, c.seconds, c.frequency, c.channels), "");
        AudioClipLoad load = AudioClip::Load(path);
        ASSERT_TRUE(load) << load.error;
        // The tolerance of 1 ms is about 44 frames at 44100 Hz.
        EXPECT_NEAR(load.clip->lengthSeconds(), c.seconds, 0.001);
        EXPECT_EQ(load.clip->channels(), c.channels);
        EXPECT_EQ(load.clip->frequency(), c.frequency);
    }
}

TEST(AudioClip, MemoryClipLengthIsItsFramesOverItsRate) {
    // 0.3 s at 1000 Hz is 300 frames, and samples() counts frames, not the values of both
    // channels. Counting each value would double the length to 0.6 s.
    auto clip = AudioClip::FromPcm("beep", ToneSamples(0.3, 1000, 2), 2, 1000);
    EXPECT_EQ(clip->samples(), 300);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.3);
    EXPECT_TRUE(clip->path().empty());
}
