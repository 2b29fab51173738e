// Downloaded bundles (ImportAssets with its cache key) and the two small image components.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backend/AssetBundleHomeScript.h"
#include "backend/LoadTexturesFromAPIHomeScript.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/backend/BackendTestSupport.h"

using namespace giostra::test;

namespace {

// Initialising this constant registers the resets as a side effect. The comma operator drops the
// call's result and stores true.
const bool kBundleTestsReset = (RegisterClientTestResets(), true);

// Binary mode keeps the zip bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ImportAssets, DownloadsNothingWhileABundleIsLoaded) {
    HomeWorld home;
    ASSERT_TRUE(ObjectStorageScript::assetBundle);
    bool done = false;
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame, while captures stay in the lambda object, a temporary that is
    // gone after this statement.
    home.rdm->StartTask([](ReadDataManagerScript* rdm, bool* flag) -> FrameTask {
        co_await rdm->ImportAssets(ClientWorld::Path("bundle.zip"), "chiave-1");
        *flag = true;
    }(home.rdm, &done));
    // No frame is run between the start and this check, so with a bundle already loaded
    // ImportAssets has to finish without waiting.
    EXPECT_TRUE(done);
    EXPECT_EQ(home.rdm->assetBundle, ObjectStorageScript::assetBundle);
    EXPECT_EQ(home.server().RequestCount(), 0u);
}

TEST(ImportAssets, DownloadsOnceAndThenTakesTheCachedVersion) {
    // Built without the local bundle; with one loaded, ImportAssets would return early as in the
    // test above and the server would see no request.
    HomeWorld home(false);
    const std::string zipFile = home.world->dataDir + "/remote.zip";
    WriteBundle(zipFile, {"assets/assetbundles/remoto/immagine.png"});
    home.server().Script("GET", "/bundles/remote",
                         ScriptedResponse(200, FileText(zipFile), "application/zip"));
    const std::string url = home.world->server().BaseUrl() + "bundles/remote";

    // Runs one import to its end and returns false if the frames run out first. The address stays
    // the same and the key varies, so the key alone decides between cache and download.
    auto import = [&](const std::string& key) {
        bool done = false;
        home.rdm->StartTask(
            [](ReadDataManagerScript* rdm, std::string u, std::string k, bool* flag) -> FrameTask {
                co_await rdm->ImportAssets(u, k);
                *flag = true;
            }(home.rdm, url, key, &done));
        return RunFramesUntil([&] { return done; });
    };
    ASSERT_TRUE(import("v1"));
    ASSERT_TRUE(home.rdm->assetBundle);
    EXPECT_TRUE(home.rdm->assetBundle->Contains("assets/assetbundles/remoto/immagine.png"));
    EXPECT_TRUE(LogSink::Contains("Asset in Bundle: assets/assetbundles/remoto/immagine.png"));
    // The downloaded bundle is not the session store's: lookups keep using the local one.
    EXPECT_FALSE(ObjectStorageScript::assetBundle);
    EXPECT_EQ(home.server().RequestCount(), 1u);

    // The first import must be undone before the second; otherwise a bundle that is still loaded
    // could explain the unchanged request count instead of the cache.
    home.rdm->assetBundle->Unload();
    home.rdm->assetBundle.reset();
    ASSERT_TRUE(import("v1"));
    EXPECT_TRUE(home.rdm->assetBundle);
    EXPECT_EQ(home.server().RequestCount(), 1u);  // same key: the cached copy

    home.rdm->assetBundle->Unload();
    home.rdm->assetBundle.reset();
    // The same address now answers 404. The new key "v2" misses the copy stored under "v1", so the
    // import has to ask the server, fails, and leaves the component without a bundle.
    home.server().Script("GET", "/bundles/remote", ScriptedResponse(404, "{}"));
    ASSERT_TRUE(import("v2"));
    EXPECT_FALSE(home.rdm->assetBundle);
    EXPECT_TRUE(LogSink::Contains("Errore chiamata ImportAssets"));
}

TEST(AssetBundleHomeScript, ShowsTheNamedImageAndKeepsItAfterTheBundleIsUnloaded) {
    ClientWorld world;
    // The script called shown keeps its default names, so those defaults have to lead to exactly
    // this bundle file and this image.
    WriteBundle(world.dataDir + "/AssetBundles/myassetbundle", {"assets/immagini/NomeImmagine.png"});
    AssetBundleHomeScript* shown = nullptr;
    AssetBundleHomeScript* missingAsset = nullptr;
    AssetBundleHomeScript* missingBundle = nullptr;
    SceneManager::LoadSceneNow("Bundle", [&](Scene& s) {
        // The image component is added after the script and linked by hand. The other two objects
        // differ from the first in one name each, which separates a missing image from a missing
        // bundle.
        auto make = [&](const char* name) {
            GameObject* object = s.CreateObject(name);
            auto* script = object->AddComponent<AssetBundleHomeScript>();
            script->rawImage = object->AddComponent<RawImage>();
            return script;
        };
        shown = make("shown");
        missingAsset = make("missingAsset");
        missingAsset->assetName = "Altro";
        missingBundle = make("missingBundle");
        missingBundle->assetBundleName = "assente";
    });
    RunFrames(1);
    EXPECT_TRUE(shown->rawImage->texture.IsValid());
    EXPECT_EQ(shown->rawImage->texture.Width(), 2);
    EXPECT_FALSE(missingAsset->rawImage->texture.IsValid());
    EXPECT_TRUE(LogSink::Contains("Impossibile caricare l'immagine dall'AssetBundle: Altro"));
    EXPECT_TRUE(LogSink::Contains("Impossibile caricare AssetBundle: assente"));
    // The texture checked above is still valid although no bundle is loaded any more, so it does
    // not depend on the bundle staying open.
    EXPECT_TRUE(giostra::AssetBundle::GetAllLoaded().empty());
    SceneManager::Reset();
}

TEST(LoadTexturesFromAPIHomeScript, SavesTheDownloadAndReportsEachStep) {
    ClientWorld world;
    // These bytes are not a real PNG. Download and save therefore succeed while decoding fails,
    // and one run passes through both success messages and the final failure message.
    world.server().Script("GET", "/immagine.png", ScriptedResponse(200, "PNGBYTES", "image/png"));
    const std::string saved = world.dataDir + "/scaricata.png";
    LoadTexturesFromAPIHomeScript* loader = nullptr;
    SceneManager::LoadSceneNow("Texture", [&](Scene& s) {
        loader = s.CreateObject("loader")->AddComponent<LoadTexturesFromAPIHomeScript>();
        loader->apiURL = world.server().BaseUrl() + "immagine.png";
        loader->localFilePath = saved;
    });
    ASSERT_TRUE(
        RunFramesUntil([] { return LogSink::Contains("Failed to load downloaded image as Sprite."); }));
    EXPECT_TRUE(LogSink::Contains("Image downloaded successfully."));
    EXPECT_TRUE(LogSink::Contains("Image saved locally successfully."));
    EXPECT_EQ(FileText(saved), "PNGBYTES");
    // This data folder has no built-in background.
    EXPECT_TRUE(LogSink::Contains("Failed to load texture from Resources."));

    // Drops the lines of the first load, so the wait below can be met only by the second one.
    LogSink::Clear();
    SceneManager::LoadSceneNow("Texture", [&](Scene& s) {
        loader = s.CreateObject("loader")->AddComponent<LoadTexturesFromAPIHomeScript>();
        // No answer was scripted for this path, which makes the download itself fail.
        loader->apiURL = world.server().BaseUrl() + "assente.png";
        loader->localFilePath = saved;
    });
    ASSERT_TRUE(RunFramesUntil([] {
        // Compares the start of the line only, since the rest carries details of the failure. With
        // position 0, rfind can match nowhere but at the beginning.
        for (const auto& line : LogSink::Lines())
            if (line.text.rfind("Failed to download image: ", 0) == 0) return true;
        return false;
    }));
    SceneManager::Reset();
}
