/*
 * Holds images in memory, reads them through stb_image and writes them as PNG. The "later" loaders
 * read the header at once and store a decode function in the texture; DecodePendingPixels runs it
 * on first need and takes over the pixels. Each texture owns its GPU handle alone: copies start
 * without one, moves pass it on, and destruction or assignment gives it to the release hook shared
 * by the whole process.
 */
#include "engine/assets/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"

namespace giostra {
namespace {

void (*gReleaseHook)(std::uint64_t) = nullptr;

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

Texture::Texture(int w, int h, std::vector<std::uint8_t> px, std::string n)
    : width(w), height(h), pixels(std::move(px)), name(std::move(n)) {}

// gpuHandle is left out on purpose and stays 0: two textures with one handle would release it
// twice. A pending decode function is shared, but each copy runs it for itself and fills its own
// pixels.
Texture::Texture(const Texture& o)
    : width(o.width),
      height(o.height),
      pixels(o.pixels),
      name(o.name),
      pendingDecode_(o.pendingDecode_),
      pixelsFailed_(o.pixelsFailed_) {}

Texture& Texture::operator=(const Texture& o) {
    if (this != &o) {
        // The uploaded copy shows the old pixels, so it goes before they are replaced. The
        // self-assignment check keeps a texture from releasing its own upload for nothing.
        ReleaseGpu();
        width = o.width, height = o.height, pixels = o.pixels, name = o.name;
        pendingDecode_ = o.pendingDecode_, pixelsFailed_ = o.pixelsFailed_;
    }
    return *this;
}

Texture::Texture(Texture&& o) noexcept
    : width(o.width),
      height(o.height),
      pixels(std::move(o.pixels)),
      name(std::move(o.name)),
      gpuHandle(o.gpuHandle),
      pendingDecode_(std::move(o.pendingDecode_)),
      pixelsFailed_(o.pixelsFailed_) {
    // The handle now belongs to this texture; left in place, the source's destructor would release
    // it as well.
    o.gpuHandle = 0;
}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this != &o) {
        ReleaseGpu();
        width = o.width, height = o.height, pixels = std::move(o.pixels), name = std::move(o.name);
        gpuHandle = std::exchange(o.gpuHandle, 0);
        pendingDecode_ = std::move(o.pendingDecode_), pixelsFailed_ = o.pixelsFailed_;
    }
    return *this;
}

std::shared_ptr<Texture> Texture::DecodedLater(std::function<ImageResult()> decode, int w, int h,
                                               std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::vector<std::uint8_t>{}, std::move(n));
    // Held by shared pointer, so copying a texture copies a pointer and not the function with the
    // file bytes it may have captured.
    t->pendingDecode_ = std::make_shared<const std::function<ImageResult()>>(std::move(decode));
    return t;
}

bool Texture::DecodePendingPixels() {
    // Nothing is pending for a texture built with its pixels or one already tried, so the answer
    // is whether that earlier attempt failed.
    if (!pendingDecode_) return !pixelsFailed_;
    // Taken out before the call, so a texture tries only once and a damaged file is not read again
    // at every draw. What the function captured is freed on return, unless a copy of the texture
    // still shares it.
    const auto decode = std::exchange(pendingDecode_, nullptr);
    ImageResult img = (*decode)();
    // The header gave the size the scene was laid out with: pixels of another size would be read
    // past their end, so they count as a failure too.
    if (img && img.texture->width == width && img.texture->height == height) {
        pixels = std::move(img.texture->pixels);
        return true;
    }
    LogError("Texture \"" + name + "\": " + (img ? "the file changed size since it was opened" : img.error) +
             ", drawn as no image");
    // From here on TextureRef::Lock gives null for this texture, while its width and height stay
    // readable.
    pixelsFailed_ = true;
    return false;
}

Texture::~Texture() {
    ReleaseGpu();
}

void Texture::ReleaseGpu() noexcept {
    // With no hook installed the handle is simply forgotten.
    if (gpuHandle != 0 && gReleaseHook) gReleaseHook(gpuHandle);
    gpuHandle = 0;
}

void Texture::SetGpuReleaseHook(void (*release)(std::uint64_t)) {
    gReleaseHook = release;
}

ImageResult DecodeImage(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) return {nullptr, name + ": no image data"};
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    std::uint8_t* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        return {nullptr, name + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode")};
    std::vector<std::uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return {std::make_shared<Texture>(w, h, std::move(px), std::move(name)), ""};
}

ImageResult LoadImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, "cannot open " + file.string()};
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes, file.string());
}

ImageResult LoadImageFileLater(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {nullptr, "cannot open " + file.string()};
    int w = 0, h = 0, channels = 0;
    const bool known = stbi_info_from_file(in, &w, &h, &channels) != 0;
    std::fclose(in);
    if (!known || w <= 0 || h <= 0)
        return {nullptr,
                file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not an image")};
    // Only the path is captured, so the file is opened again at the first draw and must still be
    // there.
    return {Texture::DecodedLater([file] { return LoadImageFile(file); }, w, h, file.string()), ""};
}

ImageResult DecodeImageLater(std::vector<std::uint8_t> bytes, std::string name) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty()) return {nullptr, name + ": no image data"};
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 ||
        h <= 0)
        return {nullptr, name + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not an image")};
    // std::function may copy what it holds; sharing the compressed bytes makes such a copy cheap.
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return {Texture::DecodedLater([shared, name] { return DecodeImage(*shared, name); }, w, h, name), ""};
}

std::vector<std::uint8_t> EncodePng(const Texture& t) {
    std::vector<std::uint8_t> out;
    // A texture still waiting for its pixels fails this test too, so lock it through a handle
    // first. The cast keeps the product out of int: 30000 × 30000 × 4 is 3,600,000,000, beyond a
    // 32-bit int.
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4)
        return out;
    stbi_write_png_to_func(Append, &out, t.width, t.height, 4, t.pixels.data(), t.width * 4);
    return out;
}

std::string SavePng(const Texture& t, const std::filesystem::path& file) {
    auto png = EncodePng(t);
    // Checked before the file is opened, since opening truncates whatever is already there.
    if (png.empty()) return "no pixels to write";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? "" : "cannot write " + file.string();
}

}  // namespace giostra
