#pragma once
// CPU-side images: decoded RGBA pixels, plus a slot where the renderer keeps its GPU copy. A
// texture of an image file may have its pixels decoded on first use (DecodedLater): its size is
// known from the file's header, and the pixels come the first time a handle locks it for a draw
// or a copy (TextureRef::Lock), so a run that never draws it (a headless one) never decodes it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace giostra {

struct ImageResult;

/// An image in memory: straight-alpha RGBA8 rows, top row first.
class Texture {
public:
    Texture() = default;
    /// A texture over the given pixels (width × height × 4 bytes).
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name = {});
    /// Copies pixels and name; the copy has no GPU upload yet.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    /// Moves pixels and the GPU handle along.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    /// Hands the GPU handle, if any, to the release hook.
    ~Texture();

    int width = 0;                     ///< pixels across
    int height = 0;                    ///< pixels down
    std::vector<std::uint8_t> pixels;  ///< RGBA8, width × height × 4 bytes
    std::string name;                  ///< asset path or resource name it came from
    /// The renderer's handle of the uploaded copy; 0 until it uploads. Mutable because a texture
    /// is shared read-only and uploading does not change what it shows.
    mutable std::uint64_t gpuHandle = 0;

    /// The function the renderer installs to free a GPU copy when its texture goes away.
    static void SetGpuReleaseHook(void (*release)(std::uint64_t handle));

    /// A `width` × `height` texture whose pixels `decode` gives when they are first needed.
    static std::shared_ptr<Texture> DecodedLater(std::function<ImageResult()> decode, int width, int height,
                                                 std::string name);
    /// True while the pixels of a texture made by DecodedLater have not been decoded yet.
    bool pixelsPending() const { return pendingDecode_ != nullptr; }
    /// True when decoding the pending pixels failed (the file changed or is damaged past its header).
    bool pixelsFailed() const { return pixelsFailed_; }
    /// Decodes pending pixels now (logging why when the file no longer decodes); true when the
    /// texture has its pixels.
    bool DecodePendingPixels();

private:
    void ReleaseGpu() noexcept;
    std::shared_ptr<const std::function<ImageResult()>> pendingDecode_;
    bool pixelsFailed_ = false;
};

/// A decoded image, or why it could not be read.
struct ImageResult {
    std::shared_ptr<Texture> texture;
    std::string error;
    explicit operator bool() const { return texture != nullptr; }
};

/// Decodes PNG or JPEG bytes (stb_image) to RGBA8.
ImageResult DecodeImage(std::span<const std::uint8_t> bytes, std::string name);
/// Reads and decodes an image file.
ImageResult LoadImageFile(const std::filesystem::path& file);
/// Reads an image file's header only: a texture of its size decoded on first use (Texture::DecodedLater),
/// or why the file is not a PNG or JPEG image.
ImageResult LoadImageFileLater(const std::filesystem::path& file);
/// Reads the header of PNG or JPEG bytes only: a texture of its size that decodes them on first use.
ImageResult DecodeImageLater(std::vector<std::uint8_t> bytes, std::string name);
/// PNG bytes of a texture (stb_image_write).
std::vector<std::uint8_t> EncodePng(const Texture& texture);
/// Writes a texture as a PNG file; returns an error text, empty on success.
std::string SavePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace giostra
