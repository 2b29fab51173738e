// A clip's facts read from an MP4's own index agree with libavformat's reading of the same
// pictures in another container; clips opened later read their file only when asked, and a bad
// one fails its player then.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/video/Mp4Header.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/MediaFixtures.h"

namespace {

// The folder is named after the running test, and TestMediaDir empties it on each call. A second
// call in the same test therefore deletes the files made since the first.
std::string ContainerCaseDir() {
    return TestMediaDir(testing::UnitTest::GetInstance()->current_test_info()->name());
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of the file's top-level `moov` box.
std::vector<uint8_t> MovieBox(const std::vector<uint8_t>& file) {
    // The loop hops from box to box and needs 8 bytes left for a header: a big-endian 32-bit size
    // that counts the header too, then a four-letter type. Bytes 00 00 00 20 give size 32, so the
    // next box starts 32 bytes further on.
    for (size_t at = 0; at + 8 <= file.size();) {
        const uint32_t size = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                              uint32_t(file[at + 2]) << 8 | file[at + 3];
        // A size below 8 cannot cover its own header, and 0 would keep the loop on one spot for
        // ever. A size reaching past the end would make the copy below read outside the file.
        if (size < 8 || at + size > file.size()) break;
        if (std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8) == "moov")
            return {file.begin() + long(at), file.begin() + long(at + size)};
        at += size;
    }
    // No such box gives an empty vector, which the caller's size check turns into a test failure.
    return {};
}

}  // namespace

TEST(VideoClip, AnMp4sIndexGivesTheSameFactsAsLibavformatReadingTheSamePictures) {
    const std::string dir = ContainerCaseDir();
    struct Case {
        int width, height, frames, fps;
        bool withAudio;
    };
    // The cases vary size, length and rate, with one clip of a single picture (1 / 25 = 0.04 s)
    // and one whose length, 7 / 30 s, has no exact decimal form. Only the second has sound, so
    // both audio track counts are met.
    const Case cases[] = {
        {64, 48, 30, 25, false}, {320, 176, 7, 30, true}, {96, 64, 61, 24, false}, {48, 32, 1, 25, false}};
    int n = 0;
    for (const Case& c : cases) {
        TestVideoSpec spec;
        spec.width = c.width, spec.height = c.height, spec.frames = c.frames, spec.fps = c.fps;
        spec.withAudio = c.withAudio;
        // The red value wraps at 256: frame 37 gives 259, stored as 3. That is harmless here,
        // because only the facts are compared and not the pictures.
        spec.colour = [](int frame, bool right) {
            return Rgb{uint8_t(frame * 7), uint8_t(right ? 200 : 30), 90};
        };
        const std::string stem = dir + "/v" + std::to_string(n++);
        ASSERT_EQ(EncodeTestVideo(stem + ".mp4", spec), "");
        ASSERT_EQ(EncodeTestVideo(stem + ".avi", spec), "");
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                                 std::to_string(c.frames) + " frames at " + std::to_string(c.fps);
        SCOPED_TRACE(what);

        // These two checks come first because they show that the index reader takes the MP4 and
        // declines the AVI. If it declined both, the comparisons below would say nothing about it.
        ASSERT_TRUE(ReadMp4VideoFacts(stem + ".mp4"))
            << "the index of a plain MP4 is read without libavformat";
        ASSERT_FALSE(ReadMp4VideoFacts(stem + ".avi")) << "another container is left to libavformat";
        VideoClipLoad mp4 = VideoClip::Load(stem + ".mp4");
        VideoClipLoad avi = VideoClip::Load(stem + ".avi");
        ASSERT_TRUE(mp4) << mp4.error;
        ASSERT_TRUE(avi) << avi.error;
        // Each fact is held against the spec as well as the other container, so an error shared by
        // both readings still shows.
        EXPECT_EQ(mp4.clip->frameCount(), c.frames);
        EXPECT_EQ(mp4.clip->frameCount(), avi.clip->frameCount());
        EXPECT_DOUBLE_EQ(mp4.clip->frameRate(), c.fps);
        EXPECT_DOUBLE_EQ(mp4.clip->frameRate(), avi.clip->frameRate());
        EXPECT_NEAR(mp4.clip->length(), double(c.frames) / c.fps, 1e-9);
        EXPECT_NEAR(mp4.clip->length(), avi.clip->length(), 1e-9);
        EXPECT_EQ(mp4.clip->width(), c.width);
        EXPECT_EQ(mp4.clip->height(), c.height);
        EXPECT_EQ(mp4.clip->audioTrackCount(), c.withAudio ? 1 : 0);
        EXPECT_EQ(mp4.clip->audioTrackCount(), avi.clip->audioTrackCount());
    }
}

TEST(VideoClip, ADamagedMp4IndexIsRefusedOrReadWithinItsBytes) {
    // Every byte of the index changed in turn: the reader answers from the box or gives up, and
    // never reads outside it (the sanitizers of the test build watch every read).
    const std::string path = ContainerCaseDir() + "/clip.mp4";
    TestVideoSpec spec;
    spec.colour = [](int, bool) { return Rgb{}; };
    spec.withAudio = true;
    ASSERT_EQ(EncodeTestVideo(path, spec), "");
    // Only the index box is damaged, not the picture data, since ParseMp4Movie is given just that
    // box.
    const std::vector<uint8_t> moov = MovieBox(FileBytes(path));
    ASSERT_GT(moov.size(), 100u);
    // The undamaged index has to parse, or the refusals counted below would prove nothing about
    // damage.
    ASSERT_TRUE(ParseMp4Movie(moov));
    int refused = 0;
    // Each byte is tried as all zeros, all ones and with its top bit flipped. A byte that is
    // already 0x00 gets 0x00, 0xFF and 0x80, so one of its three tries changes nothing and has to
    // be accepted.
    for (size_t i = 0; i < moov.size(); ++i)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(moov[i] ^ 0x80)}) {
            // A new copy for each try keeps the damage to one byte at a time.
            std::vector<uint8_t> damaged = moov;
            damaged[i] = value;
            const std::optional<Mp4VideoFacts> facts = ParseMp4Movie(damaged);
            if (!facts) {
                ++refused;
                continue;
            }
            // A change may hit a byte that does not matter or give another plausible number, so
            // acceptance is allowed. The facts must then still be positive, because a length is
            // worked out by dividing by the rate.
            EXPECT_GT(facts->frameCount, 0);
            EXPECT_GT(facts->frameRate, 0);
            EXPECT_GT(facts->width, 0);
        }
    EXPECT_GT(refused, 0) << "a damaged box size or count is refused";
    // The cuts leave the bare 8-byte header, a third of the box, and all but its last byte. In
    // each one the size in the header promises more than is there.
    for (size_t cut : {size_t(8), moov.size() / 3, moov.size() - 1})
        EXPECT_FALSE(ParseMp4Movie({moov.data(), cut})) << "an index cut at " << cut;

    // The file cut before its index: libavformat's reading gives the error, naming the file.
    const std::vector<uint8_t> whole = FileBytes(path);
    const std::string cutPath = ContainerCaseDir() + "/cut.mp4";
    // The unnamed stream is destroyed at the end of this statement, so the half file is flushed
    // and closed before Load opens it.
    std::ofstream(cutPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()), long(whole.size() / 2));
    VideoClipLoad load = VideoClip::Load(cutPath);
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find(cutPath), std::string::npos) << load.error;
}

TEST(VideoClip, AClipOpenedLaterReadsItsFileWhenAskedAndABadOneFailsItsPlayer) {
    const std::string dir = ContainerCaseDir();
    TestVideoSpec spec;
    spec.colour = [](int, bool) { return Rgb{}; };
    ASSERT_EQ(EncodeTestVideo(dir + "/good.mp4", spec), "");
    { std::ofstream(dir + "/bad.mp4") << "not a video"; }

    auto good = VideoClip::OpenLater(dir + "/good.mp4");
    auto bad = VideoClip::OpenLater(dir + "/bad.mp4");
    EXPECT_EQ(good->name, "good");
    EXPECT_EQ(good->path(), dir + "/good.mp4");
    // The spec leaves the frame count at its default of 30, which is where this number and the one
    // at the end of the test come from.
    EXPECT_EQ(good->frameCount(), 30);
    EXPECT_EQ(good->error(), "");
    EXPECT_EQ(bad->frameCount(), 0) << "a file that cannot be read answers 0";
    EXPECT_NE(bad->error().find(dir + "/bad.mp4"), std::string::npos) << bad->error();

    Scene& scene = SceneManager::LoadSceneNow("later", [](Scene&) {});
    auto* player = scene.CreateObject("player")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->clip = bad;
    int errors = 0;
    // The listener is added before Prepare because the error is expected during that call: the
    // count is checked without a frame being run.
    player->errorReceived.AddListener([&](VideoPlayer&) { ++errors; });
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(player->lastError(), bad->error());

    // The player that has just failed is used again, to show that a new clip clears the way. Play
    // has to open it by itself, with no Prepare in between.
    player->clip = good;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frameCount(), 30);
}
