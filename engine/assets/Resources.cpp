/*
 * Turns asset names into files under the resources folder and shares one texture per image name.
 * Every lookup goes through FindFile, which checks the name before touching the disk. LoadTexture
 * adds a process-wide cache in front of it, and LoadSprite wraps the resulting handle; neither
 * decodes pixels.
 */
#include "engine/assets/Resources.h"

#include <array>
#include <map>
#include <string>

#include "engine/assets/DataFolders.h"

namespace giostra {
namespace {

namespace fs = std::filesystem;

// The transparent std::less<> lets find take a string_view without building a std::string first.
std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> c;
    return c;
}

// A resource name is relative and stays inside the folder: no root, no "..", no empty parts.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find('\\') != std::string_view::npos)
        return false;
    fs::path p{std::string(name)};
    for (auto& part : p)
        if (part == ".." || part == "." || part.empty()) return false;
    return !p.has_root_path();
}

}  // namespace

std::optional<fs::path> Resources::FindFile(std::string_view name,
                                            std::span<const std::string_view> extensions) {
    if (!SafeName(name)) return std::nullopt;
    fs::path base = DataFolders::ResourcesPath() / std::string(name);
    for (auto ext : extensions) {
        fs::path candidate = base;
        // += appends plain text where / would start a new folder: "Fonts/marvin" with ".ttf"
        // becomes "Fonts/marvin.ttf". A dot already in the name is kept.
        candidate += std::string(ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

TextureRef Resources::LoadTexture(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return TextureRef::Owning(it->second);
    static constexpr std::array<std::string_view, 3> kImage = {".png", ".jpg", ".jpeg"};
    auto file = FindFile(name, kImage);
    // A miss is not cached, so a file added later is found by the next call.
    if (!file) return {};
    // Only the header now: the pixels are decoded on the first draw (most of a scene's images are
    // not drawn in its first frames, and a headless run draws none).
    ImageResult img = LoadImageFileLater(*file);
    if (!img) return {};
    // The loader named the texture after its full file path. The resource name replaces it here,
    // while the pointer is still non-const, and a later decoding failure is logged under it.
    img.texture->name = std::string(name);
    std::shared_ptr<const Texture> t = std::move(img.texture);
    cache.emplace(std::string(name), t);
    return TextureRef::Owning(t);
}

Sprite Resources::LoadSprite(std::string_view name) {
    return Sprite::FromTexture(LoadTexture(name), std::string(name));
}

std::optional<fs::path> Resources::FindAudio(std::string_view name) {
    static constexpr std::array<std::string_view, 2> kExt = {".wav", ".ogg"};
    return FindFile(name, kExt);
}

std::optional<fs::path> Resources::FindVideo(std::string_view name) {
    static constexpr std::array<std::string_view, 1> kExt = {".mp4"};
    return FindFile(name, kExt);
}

std::optional<fs::path> Resources::FindFont(std::string_view name) {
    static constexpr std::array<std::string_view, 2> kExt = {".ttf", ".otf"};
    return FindFile(name, kExt);
}

void Resources::ClearCache() {
    // The next load of a name makes a new texture, so its handle compares unequal to one given out
    // before the clearing.
    Cache().clear();
}

}  // namespace giostra
