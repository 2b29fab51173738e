#pragma once
// CPU-side images: decoded RGBA pixels, plus a slot where the renderer keeps its GPU copy.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace giostra {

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

private:
    void ReleaseGpu() noexcept;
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
/// PNG bytes of a texture (stb_image_write).
std::vector<std::uint8_t> EncodePng(const Texture& texture);
/// Writes a texture as a PNG file; returns an error text, empty on success.
std::string SavePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace giostra
