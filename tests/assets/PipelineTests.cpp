// The asset pipeline: determinism, the bundle against its manifest, the catalogue's sprites, sounds
// and clips as the programs will read them (through engine/assets and libavformat).
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataFolders.h"
#include "engine/assets/Resources.h"
#include "tests/assets/TempDir.h"
#include "tests/support/TestMain.h"
#include "tools/assetgen/BundleImages.h"
#include "tools/assetgen/Pipeline.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace giostra;

namespace {

// The constant exists for its initialiser, which registers the hook before main runs. Bundles,
// cached resources and the data path are shared by the whole process, so a test that changes them
// would otherwise affect the next one.
const bool kReset = [] {
    RegisterTestReset([] {
        AssetBundle::UnloadAll();
        Resources::ClearCache();
        DataFolders::SetDataPath({});
    });
    return true;
}();

// Reads in binary so that the bytes compare exactly. A file that cannot be opened reads as an
// empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Throws on malformed text, and so on a missing file, which fails the test that asked.
json ReadJson(const fs::path& p) {
    return json::parse(ReadText(p));
}

// The source folder ctest passes, and the build's data folder: from GIOSTRA_BINARY_DIR, else
// found beside this binary as every program finds it. Cases skip when run by hand without them.
struct Tree {
    // `source` is the assets folder inside the source tree, not the tree's root; `data` is the
    // built output.
    fs::path source, data;
    bool ok = false;
};
Tree Folders() {
    const char* src = std::getenv("GIOSTRA_SOURCE_DIR");
    if (!src) return {};
    const char* bin = std::getenv("GIOSTRA_BINARY_DIR");
    fs::path data = bin ? fs::path(bin) / "data" : DataFolders::DataPath();
    // The presence of index.json is taken as the sign that the data folder has been built.
    return {fs::path(src) / "assets", data, fs::is_regular_file(data / "index.json")};
}
// A macro, because GTEST_SKIP returns from the function it stands in and `t` has to be declared in
// the test's own scope. It expands to several statements, so it belongs at the top level of a test
// body.
#define REQUIRE_TREE(t) \
    Tree t = Folders(); \
    if (!t.ok) GTEST_SKIP() << "GIOSTRA_SOURCE_DIR not set or the data folder not built"

// Keys are paths relative to `root`, so the trees of two different folders can be compared name by
// name.
std::map<std::string, std::string> AllFiles(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = ReadText(e.path());
    return out;
}

std::vector<std::string> ManifestPaths(const fs::path& source) {
    std::string err;
    auto paths = assetgen::ParseManifest(ReadText(source / "bundle-manifest.txt"), err);
    // EXPECT rather than ASSERT: the fatal form returns nothing and cannot be used in a function
    // that returns a value. After an error the caller still gets whatever was parsed.
    EXPECT_EQ(err, "");
    return paths;
}

TEST(Pipeline, TwoRunsWriteTheSameBytes) {
    REQUIRE_TREE(t);
    TempDir a, b;
    auto ra = assetgen::RunPipeline({t.source, a.path(), 4, {}});
    auto rb = assetgen::RunPipeline({t.source, b.path(), 2, {}});  // another thread count, same bytes
    ASSERT_EQ(ra.error, "");
    ASSERT_EQ(rb.error, "");
    auto fa = AllFiles(a.path()), fb = AllFiles(b.path());
    // Equal counts, together with the lookup of each name of the first run in the second, prove
    // that both runs wrote the same set of files.
    ASSERT_EQ(fa.size(), fb.size());
    // Guards against two nearly empty runs passing as equal.
    ASSERT_GT(fa.size(), 100u);
    for (auto& [name, bytes] : fa) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fb.count(name));
        // The comparison is made inside EXPECT_TRUE so that a difference does not print whole
        // binary files into the test log.
        EXPECT_TRUE(bytes == fb[name]) << "differs between runs";
    }
    // A third run over an up-to-date folder rewrites nothing.
    auto rc = assetgen::RunPipeline({t.source, a.path(), 4, {}});
    ASSERT_EQ(rc.error, "");
    EXPECT_EQ(rc.written, 0);
}

TEST(Pipeline, BundleHoldsExactlyTheManifestPaths) {
    REQUIRE_TREE(t);
    auto manifest = ManifestPaths(t.source);
    ASSERT_FALSE(manifest.empty());
    // Set before StreamingAssetsPath is asked for, so that the bundle comes from the build under
    // test.
    DataFolders::SetDataPath(t.data);
    auto r = AssetBundle::LoadFromFile(DataFolders::StreamingAssetsPath() / "brivo-android/assetbundles");
    ASSERT_TRUE(r) << r.error;
    auto names = r.bundle->GetAllAssetNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(manifest.begin(), manifest.end()));
    // The sets above hide repeats: names a, a, b and a, b compare equal as sets, and the counts 3
    // and 2 give the difference away.
    EXPECT_EQ(names.size(), manifest.size());
    for (auto& p : manifest) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(r.bundle->LoadSprite(p).IsValid());
    }
    // Sizes follow the style rules: sponsor cards, products and textures.
    struct Case {
        const char* path;
        int w, h;
    } cases[] = {
        {"assets/assetbundles/anello/no_sponsor.png", 512, 512},
        {"assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png", 384, 384},
        {"assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg", 512, 512},
        {"assets/assetbundles/tiro_bersaglio/texture/texture_bersaglio_neutra.png", 512, 512},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        Sprite s = r.bundle->LoadSprite(c.path);
        EXPECT_EQ(s.texture.Width(), c.w);
        EXPECT_EQ(s.texture.Height(), c.h);
    }
    // A sponsor card is opaque in its middle and has a soft, transparent margin for its shadow.
    auto card = r.bundle->LoadTexture("assets/assetbundles/anello/no_sponsor.png").Lock();
    // Pixels are four bytes each, row after row, with alpha last. In a 512-wide card the point
    // (256, 256) is at byte (256 * 512 + 256) * 4 + 3 = 525315.
    auto alpha = [&](int x, int y) {
        return card->pixels[(static_cast<size_t>(y) * card->width + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(256, 256), 255);
    EXPECT_EQ(alpha(0, 0), 0);
}

TEST(Pipeline, ManifestEditsAreFollowedAndBadLinesRejectedBeforeWriting) {
    REQUIRE_TREE(t);
    TempDir src, out, untouched;
    // Works on a copy of the catalogue, because the manifest is edited below and the source tree
    // must stay as it is.
    for (auto& e : fs::directory_iterator(t.source)) fs::copy(e.path(), src.path() / e.path().filename());
    {
        // Opened for appending, so the real lines stay in front. The enclosing block closes the
        // file before the pipeline reads it.
        std::ofstream m(src.path() / "bundle-manifest.txt", std::ios::app);
        // A path the real manifest does not hold, listed twice.
        m << "\n# added by a seed\nassets/assetbundles/squadre/regione_di_prova.png\n"
             "assets/assetbundles/squadre/regione_di_prova.png\n";
    }
    auto r = assetgen::RunPipeline({src.path(), out.path(), 4, {}});
    ASSERT_EQ(r.error, "");
    // The expected count comes from the unedited manifest, so the test keeps working when paths
    // are added to it.
    EXPECT_EQ(r.bundleImages,
              static_cast<int>(ManifestPaths(t.source).size()) + 1);  // the duplicate counts once
    auto b = AssetBundle::LoadFromFile(out.path() / "StreamingAssets/brivo-android/assetbundles");
    ASSERT_TRUE(b) << b.error;
    Sprite team = b.bundle->LoadSprite("assets/assetbundles/squadre/regione_di_prova.png");
    EXPECT_EQ(team.texture.Width(), 256);  // the team crest style

    // The paths depart from the accepted form in turn by capitals, a parent step, another folder,
    // another file type, and a space with a backslash.
    for (const char* bad : {"Assets/AssetBundles/x.png", "assets/assetbundles/../x.png", "assets/other/x.png",
                            "assets/assetbundles/x.gif", "assets/assetbundles/a b\\c.png"}) {
        SCOPED_TRACE(bad);
        std::ofstream(src.path() / "bundle-manifest.txt") << "assets/assetbundles/ok.png\n" << bad << "\n";
        auto bad_run = assetgen::RunPipeline({src.path(), untouched.path() / "data", 4, {}});
        EXPECT_NE(bad_run.error.find("line 2"), std::string::npos) << bad_run.error;
        // The output is a subfolder that does not exist beforehand, so its absence shows that the
        // run stopped before creating anything, even for the good first line.
        EXPECT_FALSE(fs::exists(untouched.path() / "data"));
    }
}

TEST(Pipeline, CatalogueMistakesAreReportedByName) {
    REQUIRE_TREE(t);
    TempDir src, out;
    for (auto& e : fs::directory_iterator(t.source)) fs::copy(e.path(), src.path() / e.path().filename());
    // `file` is the catalogue file to overwrite, `text` its whole new content, and `expect` a
    // piece of the error that must come back.
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    } cases[] = {
        {"sprites.json", R"([{"name": "A", "recipe": "teapot"}])", "teapot"},
        {"sprites.json", R"([{"name": "A", "recipe": "coin"}, {"name": "A", "recipe": "coin"}])", "twice"},
        {"sprites.json", R"([{"name": "../A", "recipe": "coin"}])", "bad name"},
        {"sounds.json", R"([{"name": "S", "recipe": "click", "seconds": -1}])", "seconds"},
        {"clips.json", R"([{"name": "C", "recipe": "film"}])", "film"},
        {"palette.json", "{ not json", "palette.json"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh copy, so that one broken file is the sole mistake in the run and
        // the previous case's mistake cannot answer for it.
        TempDir one;
        for (auto& e : fs::directory_iterator(t.source)) fs::copy(e.path(), one.path() / e.path().filename());
        std::ofstream(one.path() / c.file) << c.text;
        auto r = assetgen::RunPipeline({one.path(), out.path() / "data", 2, {}});
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

// The label is drawn from the file name, without the words that merely repeat its place:
// texture_anello_emilia_romagna under anello/texture leaves "Emilia Romagna". Several differently
// named neutral images share one label.
TEST(Pipeline, LabelsComeFromThePath) {
    REQUIRE_TREE(t);
    json styles = ReadJson(t.source / "bundle-styles.json");
    struct Case {
        const char* path;
        const char* label;
    } cases[] = {
        {"assets/assetbundles/anello/no_sponsor.png", "Spazio sponsor"},
        {"assets/assetbundles/drone/spazio_neutro.png", "Spazio sponsor"},
        {"assets/assetbundles/tiro_bersaglio/texture/texture_bersaglio_neutra.png", "Spazio sponsor"},
        {"assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg", "Emilia Romagna"},
        {"assets/assetbundles/sponsor/pasta-del-borgo_logo.png", "Pasta Del Borgo"},
        {"assets/assetbundles/candy/logo.png", "Tris di caramelle"},  // nothing left: the folder's name
    };
    for (auto& c : cases) EXPECT_EQ(assetgen::LabelForPath(c.path, styles), c.label) << c.path;
}

TEST(Pipeline, EverySpriteIsABuiltInResourceOfItsRecipeSize) {
    REQUIRE_TREE(t);
    DataFolders::SetDataPath(t.data);
    json sprites = ReadJson(t.source / "sprites.json");
    // A catalogue that shrank to a few entries would make the loop below prove little, so its size
    // is checked first.
    ASSERT_GT(sprites.size(), 100u);
    for (auto& e : sprites) {
        std::string name = e["name"];
        // `w` and `h` fall back to `size`, and `size` to 256: an entry with size 128 and w 64 is
        // expected to be 64 by 128.
        int size = e.value("size", 256), w = e.value("w", size), h = e.value("h", size);
        int frames = e.value("frames", 1);
        for (int f = 0; f < frames; ++f) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%02d", f);
            // An animated sprite is stored as one resource per frame: three frames of "A" are
            // A_00, A_01 and A_02. A single frame keeps the bare name.
            std::string full = frames > 1 ? name + suffix : name;
            SCOPED_TRACE(full);
            Sprite s = Resources::LoadSprite(full);
            ASSERT_TRUE(s.IsValid());
            EXPECT_EQ(s.texture.Width(), w);
            EXPECT_EQ(s.texture.Height(), h);
        }
    }
    // The images the hub and the home's samples name.
    for (const char* name : {"Textures/SfondoVertical-min", "Textures/bg_traccia03", "Textures/bg_bianco"})
        EXPECT_TRUE(Resources::LoadSprite(name)) << name;
    // This second bundle lies under the data path itself and not under the streaming assets.
    auto sample = AssetBundle::LoadFromFile(DataFolders::DataPath() / "AssetBundles/myassetbundle");
    ASSERT_TRUE(sample) << sample.error;
    EXPECT_TRUE(sample.bundle->LoadTexture("NomeImmagine"));
    for (const char* font : {"Fonts/Roboto-Regular", "Fonts/Roboto-Bold", "Fonts/marvin"})
        EXPECT_TRUE(Resources::FindFont(font)) << font;
}

// Reads four bytes, lowest first: 22 56 00 00 in hex is 22050. The casts to an unsigned byte keep
// values from 0x80 up from turning negative, and the top byte is widened before its shift so that
// it cannot overflow an int. The caller makes sure that at + 3 is inside the string.
std::uint32_t Le32(const std::string& s, size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
           static_cast<std::uint8_t>(s[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}

TEST(Pipeline, EverySoundLastsWhatItsRecipeSays) {
    REQUIRE_TREE(t);
    DataFolders::SetDataPath(t.data);
    json sounds = ReadJson(t.source / "sounds.json");
    ASSERT_GT(sounds.size(), 50u);
    for (auto& e : sounds) {
        std::string name = e["name"];
        SCOPED_TRACE(name);
        auto file = Resources::FindAudio(name);
        ASSERT_TRUE(file);
        std::string wav = ReadText(*file);
        // The fixed offsets below assume the plain 44-byte WAV header, so a shorter file has to
        // stop the test here.
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        // In that header the sample rate is at byte 24 and the length of the sample data at byte
        // 40.
        std::uint32_t rate = Le32(wav, 24), dataBytes = Le32(wav, 40);
        EXPECT_EQ(rate, static_cast<std::uint32_t>(e.value("rate", 22050)));
        EXPECT_EQ(wav.substr(36, 4), "data");
        // The samples run to the end of the file, with nothing after them.
        EXPECT_EQ(dataBytes + 44, wav.size());
        // Two bytes a sample: 22050 bytes at 22050 samples a second are 11025 samples, or 0.5 s.
        // The check below allows one sample of rounding.
        double seconds = dataBytes / 2.0 / rate;  // 16-bit mono
        EXPECT_NEAR(seconds, e["seconds"].get<double>(), 1.0 / rate);
        // Not silence: some sample reaches a quarter of full scale.
        int peak = 0;
        // Joins two bytes, low one first, into a signed 16-bit sample. It is widened to int before
        // abs, so that -32768 has a positive counterpart; the i + 1 test keeps the pair inside the
        // file.
        for (size_t i = 44; i + 1 < wav.size(); i += 2)
            peak = std::max(
                peak, std::abs(static_cast<int>(static_cast<std::int16_t>(
                          static_cast<std::uint8_t>(wav[i]) | static_cast<std::uint8_t>(wav[i + 1]) << 8))));
        EXPECT_GT(peak, 8000);
    }
}

// Decodes every video frame of a file with libavformat and libavcodec.
struct Decoded {
    // When `error` is set, the other fields are just their defaults and say nothing about the
    // file.
    int frames = 0, width = 0, height = 0, audioStreams = 0;
    double duration = 0, fps = 0;
    std::string error;
};
Decoded DecodeVideo(const fs::path& file) {
    Decoded d;
    AVFormatContext* fmt = nullptr;
    // On failure avformat_open_input frees the context itself, so this return has nothing to
    // close.
    if (avformat_open_input(&fmt, file.c_str(), nullptr, nullptr) < 0) return {.error = "cannot open"};
    // Reads ahead in the file to fill in stream details, such as the average frame rate used
    // below, that the header may not give.
    avformat_find_stream_info(fmt, nullptr);
    int vi = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Counted before the test for a video stream, over all the streams of the file; each
    // comparison adds 0 or 1.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        d.audioStreams += fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    if (vi < 0) {
        avformat_close_input(&fmt);
        return {.error = "no video stream"};
    }
    AVStream* st = fmt->streams[vi];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, st->codecpar);
    avcodec_open2(ctx, codec, nullptr);
    d.fps = av_q2d(st->avg_frame_rate);
    // The stream's duration is in ticks of its time base: 30720 ticks of 1/15360 s are 2 s.
    d.duration = st->duration * av_q2d(st->time_base);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet may yield no frame or several, since a decoder can hold frames back to reorder
    // them, so this takes frames until the decoder has none ready.
    auto drain = [&] {
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++d.frames;
            d.width = frame->width, d.height = frame->height;
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == vi && avcodec_send_packet(ctx, pkt) == 0) drain();
        // av_read_frame hands over a new reference each time, so the packet is released even when
        // it belonged to another stream.
        av_packet_unref(pkt);
    }
    // A null packet tells the decoder that the input has ended. It then gives up the frames it was
    // still holding; without this the count could fall short at the end of a clip.
    avcodec_send_packet(ctx, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return d;
}

TEST(Pipeline, EveryClipDecodesWithItsFrameCountAndDuration) {
    REQUIRE_TREE(t);
    DataFolders::SetDataPath(t.data);
    json clips = ReadJson(t.source / "clips.json");
    ASSERT_GE(clips.size(), 13u);  // twelve home videos and the intros
    for (auto& e : clips) {
        std::string name = e["name"];
        SCOPED_TRACE(name);
        auto file = Resources::FindVideo(name);
        ASSERT_TRUE(file);
        Decoded d = DecodeVideo(*file);
        ASSERT_EQ(d.error, "");
        double seconds = e["seconds"].get<double>();
        int fps = e.value("fps", 24);
        // Rounded, because the product can come out a hair under the whole number and a bare cast
        // would then lose a frame. A clip of 2.5 s at 24 frames a second has 60.
        EXPECT_EQ(d.frames, static_cast<int>(std::lround(seconds * fps)));
        // The container's duration may be off by up to one frame.
        EXPECT_NEAR(d.duration, seconds, 1.0 / fps);
        EXPECT_DOUBLE_EQ(d.fps, fps);
        EXPECT_EQ(d.width, e.value("w", 360));
        EXPECT_EQ(d.height, e.value("h", 640));
        EXPECT_EQ(d.audioStreams, 1);  // the players mute and unmute audio track 0
    }
}

}  // namespace

// A game folder's own catalogue lines are generated with the shared ones, and a name the shared
// catalogue already has is refused by name before anything is written.
TEST(Pipeline, AGameFoldersCatalogueAddsItsLinesAndMayNotReuseAName) {
    REQUIRE_TREE(t);
    TempDir game, out, clash, untouched;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the pipeline runs.
    std::ofstream(game.path() / "sprites.json")
        << R"([{"name": "Sprites/Games/GXX/Prova", "recipe": "coin", "size": 32, "sheet": false}])";
    std::ofstream(game.path() / "sounds.json") << R"([{"name": "Audio/Games/GXX/prova", "recipe": "click", "seconds": 0.05}])";
    // The last member lists the extra catalogue folders. This one holds just sprites and sounds,
    // so a game folder need not bring the other catalogue files.
    assetgen::PipelineOptions options{t.source, out.path() / "data", 2, {}, {game.path()}};
    auto r = assetgen::RunPipeline(options);
    ASSERT_EQ(r.error, "");
    // A resource name is also its path below Resources, with the extension added by kind.
    EXPECT_TRUE(fs::is_regular_file(out.path() / "data/Resources/Sprites/Games/GXX/Prova.png"));
    EXPECT_TRUE(fs::is_regular_file(out.path() / "data/Resources/Audio/Games/GXX/prova.wav"));

    // Borrows a name from the real shared catalogue, so the clash stays genuine when that
    // catalogue changes.
    const json shared = ReadJson(t.source / "sprites.json");
    std::ofstream(clash.path() / "sprites.json")
        << json::array({{{"name", shared.at(0).at("name")}, {"recipe", "coin"}}}).dump();
    // A new output folder, since the first run has filled the other one and its files would hide
    // an early write.
    options = {t.source, untouched.path() / "data", 2, {}, {clash.path()}};
    r = assetgen::RunPipeline(options);
    EXPECT_NE(r.error.find("twice"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(untouched.path() / "data"));
}
