// engine/assets: bundles over real zip files, stale-safe handles, built-in resources, data folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataFolders.h"
#include "engine/assets/FetchedImages.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/assets/TempDir.h"
#include "tests/support/TestMain.h"
#include "tools/assetgen/Encode.h"

namespace fs = std::filesystem;
using namespace giostra;

namespace {

// The lambda is called while this constant is initialised, which registers the reset before main
// runs. The value itself carries no information.
const bool kReset = [] {
    RegisterTestReset([] {
        // Bundles, cached images and folder overrides are static state. An override left behind
        // could point into a temporary folder that no longer exists.
        AssetBundle::UnloadAll();
        Resources::ClearCache();
        DataFolders::SetDataPath({});
        DataFolders::SetPersistentDataPath({});
    });
    return true;
}();

// A w × h image whose pixel (x, y) is (x, y, seed, 255): sizes and contents are both checkable.
assetgen::Bytes Png(int w, int h, std::uint8_t seed) {
    // The cast comes first so that the product is computed in size_t and not in int.
    assetgen::Bytes rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored one after the other with four bytes per pixel, so pixel (x, y)
            // starts at (y × w + x) × 4.
            auto* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = seed, p[3] = 255;
        }
    return assetgen::EncodePng(rgba, w, h);
}

// A bundle of three images and one broken entry, laid out like the local bundle.
fs::path MakeBundle(const TempDir& dir, const std::string& name = "assetbundles") {
    fs::path file = dir.path() / name;
    // The last entry has an image's name but holds plain text, so the archive is sound while one
    // asset in it cannot be decoded.
    std::vector<assetgen::ZipEntry> entries = {
        {"assets/assetbundles/anello/no_sponsor.png", Png(40, 30, 1)},
        {"assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png", Png(16, 64, 2)},
        {"assets/assetbundles/home/nomeimmagine.png", Png(8, 8, 3)},
        {"assets/assetbundles/broken.png", assetgen::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
    };
    EXPECT_EQ(assetgen::WriteZip(file.string(), entries), "");
    return file;
}

TEST(AssetBundle, LooksUpImagesByPathAndName) {
    TempDir dir;
    auto r = AssetBundle::LoadFromFile(MakeBundle(dir));
    ASSERT_TRUE(r) << r.error;
    auto& b = *r.bundle;
    // Names come from the archive's entries, so the broken image is listed too.
    EXPECT_EQ(b.GetAllAssetNames().size(), 4u);

    struct Case {
        std::string path;
        int width, height;  // 0 × 0: no image
    } cases[] = {
        {"assets/assetbundles/anello/no_sponsor.png", 40, 30},
        {"assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png", 16, 64},
        {"Assets/AssetBundles/Anello/No_Sponsor.PNG", 40, 30},  // lookups ignore case
        {"NomeImmagine", 8, 8},                                 // a bare name finds the file by its stem
        {"nomeimmagine.png", 8, 8},
        {"assets/assetbundles/anello/missing.png", 0, 0},
        {"no_sponsor.png/", 0, 0},
        {"", 0, 0},
        {"assets/assetbundles/broken.png", 0, 0},  // not decodable: no image, the others still load
        {"anello/no_sponsor.png", 0, 0},           // a partial path is not a bare name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A failed lookup still returns a sprite. It is invalid and its texture measures 0 × 0, so
        // the size checks below need no special case.
        Sprite s = b.LoadSprite(c.path);
        EXPECT_EQ(s.IsValid(), c.width > 0);
        EXPECT_EQ(s.texture.Width(), c.width);
        EXPECT_EQ(s.texture.Height(), c.height);
        // A sprite from a bundle covers its whole texture and has its pivot in the middle.
        if (c.width > 0) {
            EXPECT_EQ(s.rect.width, c.width);
            EXPECT_EQ(s.rect.height, c.height);
            EXPECT_FLOAT_EQ(s.pivot.x, 0.5f);
        }
    }
    // The pixels are the ones written: (x, y, seed).
    auto t = b.LoadTexture("assets/assetbundles/anello/no_sponsor.png").Lock();
    ASSERT_TRUE(t);
    // Pixel (5, 7) of the 40 pixel wide image starts at byte (7 × 40 + 5) × 4 = 1140.
    const std::uint8_t* p = &t->pixels[(static_cast<size_t>(7) * t->width + 5) * 4];
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], 7);
    EXPECT_EQ(p[2], 1);
    // One decode per asset: two lookups share the texture.
    EXPECT_EQ(b.LoadTexture("assets/assetbundles/anello/no_sponsor.png"), b.LoadTexture("no_sponsor"));
}

TEST(AssetBundle, MissingOrBrokenFileYieldsNoBundle) {
    TempDir dir;
    fs::path notZip = dir.path() / "notzip";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is loaded.
    std::ofstream(notZip) << "just text";
    // Three kinds of failure: a path that does not exist, a file that is not an archive, and a
    // folder.
    for (const fs::path& file : {dir.path() / "brivo-android/assetbundles", notZip, dir.path()}) {
        SCOPED_TRACE(file.string());
        auto r = AssetBundle::LoadFromFile(file);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
    }
    // A failed load must leave nothing behind in the list of loaded bundles.
    EXPECT_TRUE(AssetBundle::GetAllLoaded().empty());
    auto mem = AssetBundle::LoadFromMemory({1, 2, 3}, "download");
    EXPECT_FALSE(mem);
    // Bytes in memory have no path, so the label passed with them is what identifies the source in
    // the error text.
    EXPECT_NE(mem.error.find("download"), std::string::npos);
}

TEST(AssetBundle, UnloadTurnsEveryImageTakenFromItIntoNoImage) {
    TempDir dir;
    auto r = AssetBundle::LoadFromFile(MakeBundle(dir));
    ASSERT_TRUE(r) << r.error;
    Sprite logo = r.bundle->LoadSprite("assets/assetbundles/anello/no_sponsor.png");
    TextureRef product =
        r.bundle->LoadTexture("assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png");
    // Keep has to be called while the bundle is loaded. The sprite it returns no longer depends on
    // the bundle and survives the unload.
    Sprite kept = r.bundle->LoadSprite("nomeimmagine").Keep();  // kept like the home's bundle sample
    ASSERT_TRUE(logo && product && kept);
    Sprite copy = logo;  // copies of a handle share its fate

    // Unloading empties the bundle but not the pointer to it: the object can still be asked, and
    // answers with no images and no names.
    r.bundle->Unload();
    EXPECT_FALSE(r.bundle->IsLoaded());
    EXPECT_FALSE(logo.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(product.IsValid());
    // Handles are checked at the moment of use, so code that holds one after the unload gets null
    // instead of pixels.
    EXPECT_EQ(logo.texture.Lock(), nullptr);
    EXPECT_EQ(logo.texture.Width(), 0);
    EXPECT_FALSE(logo.Keep().IsValid());  // too late to keep
    EXPECT_FALSE(r.bundle->LoadSprite("assets/assetbundles/anello/no_sponsor.png"));
    EXPECT_TRUE(r.bundle->GetAllAssetNames().empty());

    ASSERT_TRUE(kept.IsValid());
    EXPECT_EQ(kept.texture.Width(), 8);
    // The kept image still has its pixels and not just its size: 8 × 8 × 4 bytes.
    EXPECT_EQ(kept.texture.Lock()->pixels.size(), 8u * 8 * 4);
}

// The session store's sequence: unload the held bundle, then load the same file again.
TEST(AssetBundle, ReloadingNeverHoldsTwo) {
    TempDir dir;
    fs::path file = MakeBundle(dir);
    auto first = AssetBundle::LoadFromFile(file);
    ASSERT_TRUE(first);
    Sprite old = first.bundle->LoadSprite("no_sponsor");

    auto twice =
        AssetBundle::LoadFromFile(dir.path() / "." / "assetbundles");  // the same file by another path
    // The two paths differ only by a "." step, so the check for a loaded file has to compare the
    // places they lead to and not their spelling.
    EXPECT_FALSE(twice);
    EXPECT_NE(twice.error.find("already loaded"), std::string::npos);
    EXPECT_EQ(AssetBundle::GetAllLoaded().size(), 1u);

    first.bundle->Unload();
    // The first bundle object still exists, but once unloaded it no longer blocks its file.
    auto second = AssetBundle::LoadFromFile(file);
    ASSERT_TRUE(second) << second.error;
    auto all = AssetBundle::GetAllLoaded();
    ASSERT_EQ(all.size(), 1u);
    // The list hands out the same shared bundle, not a copy, so holding the list also keeps the
    // bundle alive.
    EXPECT_EQ(all[0], second.bundle);
    EXPECT_FALSE(old.IsValid());  // the old image is not revived by the new bundle
    EXPECT_TRUE(second.bundle->LoadSprite("no_sponsor"));

    // Dropping the last owner unloads too.
    second.bundle.reset();
    // The list is the second owner of the bundle, so both must let go before it unloads. The
    // pointer in first refers to a different bundle that is already unloaded.
    all.clear();
    EXPECT_TRUE(AssetBundle::GetAllLoaded().empty());
}

TEST(AssetBundle, InMemoryBundlesAreListedBesideFileBundles) {
    TempDir dir;
    fs::path file = MakeBundle(dir);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto local = AssetBundle::LoadFromFile(file);
    // The content is the same as that of the file bundle, yet both may be loaded: the "already
    // loaded" rule concerns the file, not the bytes.
    auto downloaded = AssetBundle::LoadFromMemory(bytes, "https://example.invalid/bundle");
    ASSERT_TRUE(local && downloaded);
    EXPECT_EQ(AssetBundle::GetAllLoaded().size(), 2u);
    EXPECT_EQ(downloaded.bundle->LoadSprite("nomeimmagine").texture.Width(), 8);
    AssetBundle::UnloadAll();
    EXPECT_TRUE(AssetBundle::GetAllLoaded().empty());
    // UnloadAll also empties bundles that someone still owns.
    EXPECT_FALSE(downloaded.bundle->IsLoaded());
}

// The renderer installs a release hook; a texture that goes away (with its bundle, or a copy of
// it) must hand back its GPU copy exactly once, and copies must not share the handle.
std::vector<std::uint64_t> gReleased;
TEST(Texture, GpuHandleIsReleasedOnceWithTheTexture) {
    gReleased.clear();
    // The hook captures nothing and reports into a global, so the test can read the handles in the
    // order of their release.
    Texture::SetGpuReleaseHook([](std::uint64_t h) { gReleased.push_back(h); });
    {
        TempDir dir;
        auto r = AssetBundle::LoadFromFile(MakeBundle(dir));
        ASSERT_TRUE(r);
        // The lock shares ownership of the texture with the bundle, so the texture lives until
        // both have let it go.
        auto t = r.bundle->LoadTexture("no_sponsor").Lock();
        t->gpuHandle = 41;
        Texture copy = *t;
        // A copy has its own pixels but no GPU copy yet. Taking over 41 would release the same
        // handle twice.
        EXPECT_EQ(copy.gpuHandle, 0u);
        copy.gpuHandle = 42;
        Texture moved = std::move(copy);
        // A move passes 42 on and leaves 0 behind, so the emptied source has nothing to release.
        EXPECT_EQ(copy.gpuHandle, 0u);
        // This drops one owner and the unload on the next line the other; only then can 41 be
        // released.
        t.reset();
        r.bundle->Unload();
        // The moved texture is still alive here, so 42 must be missing from the list until the
        // block ends.
        EXPECT_EQ(gReleased, std::vector<std::uint64_t>{41});
    }
    EXPECT_EQ(gReleased, (std::vector<std::uint64_t>{41, 42}));
    // The hook is static as well and has to be taken out before other tests destroy textures.
    Texture::SetGpuReleaseHook(nullptr);
}

TEST(Texture, DecodeAndEncodeRoundTrip) {
    auto img = DecodeImage(Png(3, 2, 9), "x");
    ASSERT_TRUE(img) << img.error;
    EXPECT_EQ(img.texture->width, 3);
    EXPECT_EQ(img.texture->height, 2);
    auto again = DecodeImage(EncodePng(*img.texture), "y");
    ASSERT_TRUE(again);
    // The comparison is between decoded pixels. The encoded bytes may differ between the two
    // encoders without harm.
    EXPECT_EQ(again.texture->pixels, img.texture->pixels);
    EXPECT_FALSE(DecodeImage(std::vector<std::uint8_t>{1, 2, 3}, "bad"));
    EXPECT_FALSE(DecodeImage({}, "empty"));
    EXPECT_FALSE(LoadImageFile("/nonexistent/x.png"));
}

TEST(Resources, FindsBuiltInAssetsByNameWithoutExtension) {
    TempDir dir;
    DataFolders::SetDataPath(dir.path());
    fs::create_directories(dir.path() / "Resources/Textures");
    fs::create_directories(dir.path() / "Resources/Audio");
    auto png = Png(12, 20, 4);
    std::ofstream(dir.path() / "Resources/Textures/SfondoVertical-min.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Four bytes are enough because FindAudio only returns the path of the file and does not open
    // it as sound.
    std::ofstream(dir.path() / "Resources/Audio/clic.wav") << "RIFF";
    // A real image is put next to the Resources folder, so "../secret" would find something if a
    // name were allowed to climb out of it.
    std::ofstream(dir.path() / "secret.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    Sprite s = Resources::LoadSprite("Textures/SfondoVertical-min");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.texture.Width(), 12);
    EXPECT_EQ(s.rect.height, 20);
    EXPECT_EQ(s.name, "Textures/SfondoVertical-min");
    EXPECT_EQ(Resources::LoadTexture("Textures/SfondoVertical-min"), s.texture);  // decoded once

    // Refused names: one that is absent, one that includes its extension, and those that are
    // empty, absolute or lead upwards.
    for (const char* bad : {"Textures/Missing", "Textures/SfondoVertical-min.png", "../secret", "/etc/passwd",
                            "", "Textures/../../secret"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Resources::LoadSprite(bad));
    }
    // The lookup supplies the extension according to the kind of asset, so the same name is found
    // as audio and not as video.
    EXPECT_EQ(Resources::FindAudio("Audio/clic"), dir.path() / "Resources/Audio/clic.wav");
    EXPECT_FALSE(Resources::FindVideo("Audio/clic"));

    // Built-in images live for the process: clearing the cache leaves handles given out intact.
    Resources::ClearCache();
    EXPECT_TRUE(s.IsValid());
}

TEST(Resources, ImagesAreDecodedOnTheirFirstLockAndAFileDamagedPastItsHeaderDrawsAsNoImage) {
    TempDir dir;
    DataFolders::SetDataPath(dir.path());
    fs::create_directories(dir.path() / "Resources/Sprites");
    // Writes only the first count bytes, which is how the damaged files below are made.
    auto write = [&](const std::string& name, const assetgen::Bytes& bytes, size_t count) {
        std::ofstream(dir.path() / ("Resources/Sprites/" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
    };
    const auto png = Png(12, 20, 9);
    write("Whole", png, png.size());
    write("Cut", png, png.size() / 2);  // its header is whole: the size is known, the pixels are not there
    // A PNG starts with an 8 byte signature and the 8 byte length and type of its first chunk. The
    // width follows after that, so 16 bytes end just before it.
    write("Header", png, 16);           // not even the size

    TextureRef whole = Resources::LoadTexture("Sprites/Whole");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.Width(), 12);
    EXPECT_EQ(whole.Height(), 20);
    const Sprite sprite = Resources::LoadSprite("Sprites/Whole");
    EXPECT_EQ(sprite.rect.width, 12) << "a sprite is laid out from the header";
    // Up to here the header was enough to answer. The first Lock is what decodes the pixels.
    auto locked = whole.Lock();
    ASSERT_TRUE(locked);
    ASSERT_EQ(locked->pixels.size(), 12u * 20 * 4);
    // Pixel (7, 11) of the 12 pixel wide image starts at byte (11 × 12 + 7) × 4 = 556.
    const std::uint8_t* p = &locked->pixels[(static_cast<size_t>(11) * 12 + 7) * 4];
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[1], 11);
    EXPECT_EQ(p[2], 9);
    EXPECT_EQ(sprite.texture.Lock(), locked) << "the cache holds one texture, decoded once";
    // A kept sprite need not share the cached texture, so its pixels are compared and not its
    // address.
    EXPECT_EQ(sprite.Keep().texture.Lock()->pixels, locked->pixels);

    EXPECT_FALSE(Resources::LoadTexture("Sprites/Header"))
        << "a file without an image header is no image at once";

    TextureRef cut = Resources::LoadTexture("Sprites/Cut");
    // The handle counts as valid although its file is damaged, since nothing beyond the header has
    // been read. Callers learn of the damage from the null that Lock returns.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut.Width(), 12);
    // Cleared just before the first Lock, so the line counts below belong to the failed decoding
    // alone.
    LogSink::Clear();
    EXPECT_EQ(cut.Lock(), nullptr) << "pixels that do not decode are drawn as no image";
    ASSERT_EQ(LogSink::Lines().size(), 1u);
    EXPECT_EQ(LogSink::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(LogSink::Lines()[0].text.find("Sprites/Cut"), std::string::npos) << LogSink::Lines()[0].text;
    // The failure is remembered: a second Lock gives null again without another report.
    EXPECT_EQ(cut.Lock(), nullptr);
    EXPECT_EQ(LogSink::Lines().size(), 1u) << "the failure is reported once, not on every draw";
}

TEST(DataFolders, OverrideThenEnvironmentThenBesideTheExecutable) {
    TempDir dir;
    const char* oldEnv = std::getenv("GIOSTRA_DATA_DIR");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    std::string saved = oldEnv ? oldEnv : "";
    ::setenv("GIOSTRA_DATA_DIR", (dir.path() / "env").c_str(), 1);
    EXPECT_EQ(DataFolders::DataPath(), dir.path() / "env");
    DataFolders::SetDataPath(dir.path() / "set");
    // The environment variable is still set at this point, so this shows that the override comes
    // before it.
    EXPECT_EQ(DataFolders::DataPath(), dir.path() / "set");
    EXPECT_EQ(DataFolders::StreamingAssetsPath(), dir.path() / "set/StreamingAssets");
    EXPECT_EQ(DataFolders::ResourcesPath(), dir.path() / "set/Resources");
    // An empty path removes the override and brings the search below it back into play.
    DataFolders::SetDataPath({});
    ::unsetenv("GIOSTRA_DATA_DIR");
    // Without either, the build's data folder is found from the test binary's own folder
    // (<build>/tests/engine/assets/).
    fs::path build =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
    // The first parent_path drops the binary's name and the other three drop assets, engine and
    // tests, which leaves the build folder. Which branch applies depends on whether the data
    // folder has been built.
    if (fs::is_directory(build / "data/Resources")) {
        // Both sides are resolved before comparing, since the same folder can be reached through
        // links or ".." steps.
        EXPECT_EQ(fs::weakly_canonical(DataFolders::DataPath()), fs::weakly_canonical(build / "data"));
    } else {
        EXPECT_EQ(DataFolders::DataPath(), fs::read_symlink("/proc/self/exe").parent_path() / "data");
    }
    if (!saved.empty()) ::setenv("GIOSTRA_DATA_DIR", saved.c_str(), 1);

    DataFolders::SetPersistentDataPath(dir.path() / "local/giostra");
    EXPECT_EQ(DataFolders::PersistentDataPath(), dir.path() / "local/giostra");
    // Neither level of this path existed before, so the folder has been created on the way.
    EXPECT_TRUE(fs::is_directory(dir.path() / "local/giostra"));
}

}  // namespace

TEST(FetchedImages, FoundByPathWithoutCaseAndTheOldestDroppedPastEitherLimit) {
    using giostra::FetchedImages;
    // The store is shared by the whole process and the counts below are exact, so it must start
    // empty.
    FetchedImages::Clear();
    auto image = [](int w, int h) {
        // The pixel data has its full size, four bytes per pixel, because the store's second limit
        // counts decoded bytes.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4, 7);
        return std::make_shared<const giostra::Texture>(w, h, std::move(pixels));
    };
    FetchedImages::Keep("assets/assetbundles/a.png", image(2, 2));
    EXPECT_NE(FetchedImages::Find("Assets/AssetBundles/A.PNG"), nullptr);
    EXPECT_EQ(FetchedImages::Find("assets/assetbundles/b.png"), nullptr);
    // Past the count: the first kept goes first.
    for (size_t i = 0; i < FetchedImages::kMaxImages; ++i)
        FetchedImages::Keep("assets/assetbundles/n" + std::to_string(i) + ".png", image(1, 1));
    // One image more than the limit was kept, so a single one had to go. That n0 is still there
    // shows that no more than needed was dropped.
    EXPECT_EQ(FetchedImages::Count(), FetchedImages::kMaxImages);
    EXPECT_EQ(FetchedImages::Find("assets/assetbundles/a.png"), nullptr);
    EXPECT_NE(FetchedImages::Find("assets/assetbundles/n0.png"), nullptr);
    // Past the bytes: 2048 × 2048 is 16 MiB decoded, so a fifth one drops all but the last four.
    for (int i = 0; i < 5; ++i)
        FetchedImages::Keep("assets/assetbundles/big" + std::to_string(i) + ".png", image(2048, 2048));
    // Four images of 2048 × 2048 × 4 bytes make 64 MiB. Making room also pushed out all the small
    // ones, which were older.
    EXPECT_EQ(FetchedImages::Count(), 4u);
    EXPECT_EQ(FetchedImages::Find("assets/assetbundles/big0.png"), nullptr);
    EXPECT_NE(FetchedImages::Find("assets/assetbundles/big4.png"), nullptr);
    // One image larger than the whole budget is still kept, alone.
    FetchedImages::Keep("assets/assetbundles/huge.png", image(4096, 4097));
    // 4096 × 4097 × 4 bytes is 64 MiB plus 16 KiB, one row over the limit. Dropping the oldest
    // therefore has to stop at the newest image, or the one just kept would be lost at once.
    EXPECT_EQ(FetchedImages::Count(), 1u);
    EXPECT_NE(FetchedImages::Find("assets/assetbundles/huge.png"), nullptr);
    FetchedImages::Clear();
    EXPECT_EQ(FetchedImages::Count(), 0u);
}
