// The special content detail answer and the downloaded bundles of ReadDataManagerScript.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "backend/ReadDataManagerScript.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace {

// 128-bit FNV-1a of the cache key, as 32 hex digits: the version under which a download is cached.
std::string VersionHash(std::string_view key) {
    unsigned __int128 hash =
        (static_cast<unsigned __int128>(0x6c62272e07bb0142ULL) << 64) | 0x62b821756295c58dULL;
    const unsigned __int128 prime =
        (static_cast<unsigned __int128>(0x0000000001000000ULL) << 64) | 0x000000000000013BULL;
    // Each byte is mixed in before the multiplication, which wraps modulo 2^128. Reading it as
    // unsigned char keeps bytes from 0x80 up from being sign-extended into the high bits. Changing
    // any step renames the cache folders, so earlier downloads would no longer be found.
    for (unsigned char c : key) {
        hash ^= c;
        hash *= prime;
    }
    // Two zero-padded halves of 16 digits plus the terminating null make 33 characters.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash >> 64),
                  static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::vector<std::shared_ptr<giostra::AssetBundle>> ReadDataManagerScript::GetAllBundles() {
    return giostra::AssetBundle::GetAllLoaded();
}

// Tries a bundle already in memory, then the cache file, then the network. Both strings are taken
// by value so that the task still owns them after it resumes from the download.
FrameTask ReadDataManagerScript::ImportAssets(std::string url, std::string chiave) {
    // The last loaded bundle wins, whatever its name; url and chiave play no part in this choice.
    for (const auto& loaded : GetAllBundles()) assetBundle = loaded;
    if (assetBundle) co_return;

    // The platform's bundle cache: one file per version under the local data folder.
    const std::filesystem::path cacheFile =
        giostra::DataFolders::PersistentDataPath() / "BundleCache" / VersionHash(chiave) / "bundle";
    std::error_code error;
    if (std::filesystem::exists(cacheFile, error)) {
        giostra::BundleResult cached = giostra::AssetBundle::LoadFromFile(cacheFile);
        // A cached file that does not load falls through to the download, which overwrites it.
        if (cached) {
            assetBundle = std::move(cached.bundle);
            for (const std::string& name : assetBundle->GetAllAssetNames()) Log("Asset in Bundle: " + name);
            co_return;
        }
    }

    giostra::WebRequest request = giostra::WebRequest::Get(url);
    request.Send();
    co_await request;
    if (request.Result() != giostra::WebRequestResult::Success) {
        Log("Errore chiamata ImportAssets");
        Log(request.Error());
        co_return;
    }
    const auto bytes = request.Bytes();
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    std::filesystem::create_directories(cacheFile.parent_path(), error);
    // Caching is optional: if the folder or file cannot be written, the bundle still loads from
    // the bytes in memory.
    if (!error) {
        std::ofstream out(cacheFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // A partly written file is removed so that a later run does not pick it up as a cached
        // bundle.
        if (!out.flush()) std::filesystem::remove(cacheFile, error);
    }
    // The bytes are moved away here, so the cache file has to be written first.
    giostra::BundleResult downloaded = giostra::AssetBundle::LoadFromMemory(std::move(data), url);
    if (!downloaded) {
        Log("Errore chiamata ImportAssets");
        Log(downloaded.error);
        co_return;
    }
    assetBundle = std::move(downloaded.bundle);
    for (const std::string& name : assetBundle->GetAllAssetNames()) Log("Asset in Bundle: " + name);
}

void ReadDataManagerScript::SpecialContentCompletion(int groupId) {
    // The texts come from the stored answer, which must be filled before this call; only the group
    // id is passed in. The loading indicator goes away last, once the panel has its content.
    const GameGetEditorialContentIdApiResponse& D = responseGameGetEditorialContentIdApi;
    Hub().OpenPnlContenutoSpeciale();
    Log("PnlContenutoSpeciale");
    SpecialContentPanel().ShowSpecialContent(groupId, D.title, D.description, D.imageUrl);
    Hub().PlayPanelOpenSound();
    Log("Chiamata GameGetEditorialContentIdApiCoroutine API completata!");
    ShowLoading(false);
}
