#pragma once
// Asset bundles: zip archives of images addressed by lower-case paths ("assets/assetbundles/…").
// Images are read on first lookup (their pixels decoded on first draw) and owned by the bundle;
// every handle given out is borrowed, so unloading the bundle turns all of them into "no image" at
// once. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"

struct zip;

namespace giostra {

class AssetBundle;

/// A loaded bundle, or why it could not be loaded.
struct BundleResult {
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
    explicit operator bool() const { return bundle != nullptr; }
};

/// One asset bundle.
class AssetBundle {
public:
    /// Opens a bundle file. Fails for a missing or unreadable file, a file that is not a zip, and a
    /// file that is already loaded (unload that one first: the process never holds it twice).
    static BundleResult LoadFromFile(const std::filesystem::path& file);
    /// A bundle over bytes already in memory (a downloaded bundle); name identifies it in errors.
    static BundleResult LoadFromMemory(std::vector<std::uint8_t> bytes, std::string name);
    /// Every bundle currently loaded in the process, oldest first.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoaded();
    /// Unloads every bundle (test resets, shutdown).
    static void UnloadAll();

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    /// Unloads if still loaded.
    ~AssetBundle();

    /// The file it was loaded from, or the name given for an in-memory bundle.
    const std::string& Name() const { return name_; }
    /// True until Unload.
    bool IsLoaded() const { return archive_ != nullptr; }
    /// The asset paths it holds, in archive order (empty once unloaded).
    std::vector<std::string> GetAllAssetNames() const;
    /// True if a lookup of path would find an asset.
    bool Contains(std::string_view path) const;
    /// The image at a path as a sprite (whole image, centred pivot); no image for an empty path,
    /// a path it does not hold, an undecodable entry, or an unloaded bundle. No log line.
    Sprite LoadSprite(std::string_view path);
    /// The image at a path as a texture handle, with the same rules as LoadSprite.
    TextureRef LoadTexture(std::string_view path);
    /// Closes the archive and drops every image decoded from it: all handles read "no image".
    void Unload();

private:
    AssetBundle() = default;
    static BundleResult Open(zip* archive, std::string name, std::string canonical,
                             std::shared_ptr<std::vector<std::uint8_t>> memory);
    // The archive index of a lookup: the full path (case-insensitive) or, for a bare name, the
    // file name with or without its extension.
    long long Find(std::string_view path) const;
    std::shared_ptr<const Texture> Decode(long long index);

    std::string name_;
    std::string canonical_;  // the file's canonical path, for the twice-loaded check
    zip* archive_ = nullptr;
    std::shared_ptr<std::vector<std::uint8_t>> memory_;  // the bytes of an in-memory bundle
    std::vector<std::string> names_;                     // entry names as stored
    std::map<std::string, long long> byPath_;            // lower-case path → index
    std::map<long long, std::shared_ptr<const Texture>> decoded_;
};

}  // namespace giostra
