#include "engine/assets/FetchedImages.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace giostra {
namespace {

struct Kept {
    std::string path;
    std::shared_ptr<const Texture> texture;
};

// Oldest first; a few dozen entries, so a scan is all a lookup needs.
std::vector<Kept>& Store() {
    static std::vector<Kept> kept;
    return kept;
}

std::string LowerKey(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::shared_ptr<const Texture> FetchedImages::Find(std::string_view path) {
    const std::string key = LowerKey(path);
    for (const Kept& k : Store())
        if (k.path == key) return k.texture;
    return nullptr;
}

void FetchedImages::Keep(std::string_view path, std::shared_ptr<const Texture> texture) {
    auto& kept = Store();
    const std::string key = LowerKey(path);
    std::erase_if(kept, [&](const Kept& k) { return k.path == key; });
    kept.push_back({key, std::move(texture)});
    // A fetched image is decoded whole: a few large ones would otherwise hold a phone's memory.
    auto bytesOf = [](const Kept& k) { return k.texture ? k.texture->pixels.size() : std::size_t{0}; };
    std::size_t bytes = 0;
    for (const Kept& k : kept) bytes += bytesOf(k);
    while (kept.size() > 1 && (kept.size() > kMaxImages || bytes > kMaxPixelBytes)) {
        bytes -= bytesOf(kept.front());
        kept.erase(kept.begin());
    }
}

std::size_t FetchedImages::Count() {
    return Store().size();
}

void FetchedImages::Clear() {
    Store().clear();
}

}  // namespace giostra
