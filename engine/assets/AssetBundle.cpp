/*
 * Opens zip archives with libzip and serves their images as borrowed handles. Both loaders end in
 * Open, which takes over the archive, indexes its entries by lower-case path and enters the bundle
 * in a process-wide registry. A lookup runs through Find, which turns a path into an archive
 * index, and then Decode, which caches textures by that index. The registry is weak, so a bundle
 * lives only as long as someone holds its shared pointer, and Unload ends its use earlier.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

namespace giostra {
namespace {

// The registry of loaded bundles: weak, so it never keeps one alive on its own.
std::vector<std::weak_ptr<AssetBundle>>& Registry() {
    static std::vector<std::weak_ptr<AssetBundle>> r;
    return r;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // non-ASCII bytes become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string ZipErrorText(int code) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    // Copied into a string before zip_error_fini, since the returned text belongs to the error
    // object.
    std::string msg = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return msg;
}

}  // namespace

BundleResult AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {nullptr, "no bundle file at " + file.string()};
    // Comparing canonical paths catches the same file reached through a different spelling or a
    // symbolic link. In-memory bundles have an empty canonical path and are skipped by the check.
    std::string canonical = std::filesystem::weakly_canonical(file, ec).string();
    for (auto& b : GetAllLoaded())
        if (!b->canonical_.empty() && b->canonical_ == canonical)
            return {nullptr, "the bundle " + file.string() + " is already loaded"};
    int err = 0;
    zip* archive = zip_open(file.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!archive) return {nullptr, "cannot open bundle " + file.string() + ": " + ZipErrorText(err)};
    return Open(archive, file.string(), canonical, nullptr);
}

BundleResult AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::string name) {
    auto memory = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so the bytes must
    // outlive the archive; that is why they sit in a shared vector that Open stores in the bundle.
    zip_source_t* src = zip_source_buffer_create(memory->data(), memory->size(), 0, &ze);
    zip* archive = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!archive) {
        std::string msg = "cannot open bundle " + name + ": " + zip_error_strerror(&ze);
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this function.
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return {nullptr, msg};
    }
    zip_error_fini(&ze);
    return Open(archive, std::move(name), "", std::move(memory));
}

BundleResult AssetBundle::Open(zip* archive, std::string name, std::string canonical,
                               std::shared_ptr<std::vector<std::uint8_t>> memory) {
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->archive_ = archive;
    b->name_ = std::move(name);
    b->canonical_ = std::move(canonical);
    b->memory_ = std::move(memory);
    zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry) continue;
        std::string s = entry;
        if (s.empty() || s.back() == '/') continue;  // folders are not assets
        b->names_.push_back(s);
        // emplace keeps the first entry when two paths differ only in case: with "A.png" at 0 and
        // "a.png" at 3, lookups give 0, though names_ lists both.
        b->byPath_.emplace(Lower(s), i);
    }
    auto& reg = Registry();
    // Expired and unloaded bundles are dropped here, so the registry does not grow with each load.
    // The rest keep their order, which GetAllLoaded passes on as oldest first.
    std::erase_if(reg, [](const std::weak_ptr<AssetBundle>& w) {
        auto p = w.lock();
        return !p || !p->IsLoaded();
    });
    reg.push_back(b);
    return {b, ""};
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoaded() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (auto& w : Registry())
        if (auto p = w.lock(); p && p->IsLoaded()) out.push_back(p);
    return out;
}

void AssetBundle::UnloadAll() {
    // The returned vector holds strong references, so no bundle is destroyed in the middle of the
    // loop. Bundles that callers still hold survive, but as unloaded ones.
    for (auto& b : GetAllLoaded()) b->Unload();
    Registry().clear();
}

AssetBundle::~AssetBundle() {
    Unload();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return IsLoaded() ? names_ : std::vector<std::string>{};
}

// For an entry "assets/ui/Icon.png", the full path, "icon.png" and "icon" all match in any case,
// but "ui/icon.png" does not: a key with a slash must be the whole path.
long long AssetBundle::Find(std::string_view path) const {
    if (!IsLoaded() || path.empty()) return -1;
    std::string key = Lower(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    if (key.find('/') != std::string::npos) return -1;
    // A bare name: match the file name, with or without extension, in archive order.
    long long best = -1;
    // The map iterates alphabetically, so the smallest index has to be tracked to honour archive
    // order: with "a/x.png" at 5 and "b/x.png" at 2, the key "x" gives 2.
    for (auto& [p, i] : byPath_) {
        // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        std::string file = p.substr(p.find_last_of('/') + 1);
        std::string stem = file.substr(0, file.find_last_of('.'));
        if ((file == key || stem == key) && (best < 0 || i < best)) best = i;
    }
    return best;
}

bool AssetBundle::Contains(std::string_view path) const {
    return Find(path) >= 0;
}

// Expects an index from Find, which gives -1 for an unloaded bundle, so archive_ is open here.
// Failures return null and are not cached; a later lookup tries the entry again.
std::shared_ptr<const Texture> AssetBundle::Decode(long long index) {
    if (auto it = decoded_.find(index); it != decoded_.end()) return it->second;
    zip_stat_t st;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return nullptr;
    // Bundles hold small images; a huge entry is a broken or hostile archive, not an asset.
    constexpr zip_uint64_t kMaxEntry = 64u << 20;
    // Tested before the buffer is allocated, because the size comes from the archive itself.
    if (st.size == 0 || st.size > kMaxEntry) return nullptr;
    zip_file_t* f = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!f) return nullptr;
    std::vector<std::uint8_t> bytes(st.size);
    zip_int64_t got = zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    // Covers both a short read and the -1 that zip_fread returns on error.
    if (got != static_cast<zip_int64_t>(bytes.size())) return nullptr;
    // The pixels on the first draw: a panel filled with a sponsor's images may never be shown.
    ImageResult img =
        DecodeImageLater(std::move(bytes), zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!img) return nullptr;
    std::shared_ptr<const Texture> t = std::move(img.texture);
    // This cache entry keeps the texture alive once the local pointer is gone; the handles built
    // from it are only borrowed.
    decoded_.emplace(index, t);
    return t;
}

TextureRef AssetBundle::LoadTexture(std::string_view path) {
    long long i = Find(path);
    if (i < 0) return {};
    auto t = Decode(i);
    return t ? TextureRef::Borrowed(t) : TextureRef{};
}

Sprite AssetBundle::LoadSprite(std::string_view path) {
    long long i = Find(path);
    if (i < 0) return {};
    // The texture as read, not locked: a lock would decode its pixels now.
    auto t = Decode(i);
    if (!t) return {};
    return Sprite::FromTexture(TextureRef::Borrowed(t), t->name);
}

void AssetBundle::Unload() {
    decoded_.clear();  // the only owners: every borrowed handle expires here
    // The archive goes before memory_, since an in-memory archive reads from those bytes. A second
    // call finds a null archive and empty containers, so the destructor may follow an explicit
    // Unload.
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
    memory_.reset();
    names_.clear();
    byPath_.clear();
}

}  // namespace giostra
