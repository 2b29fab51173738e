#pragma once
// Images that operators uploaded to the backend after the local bundle was built. The backend
// names them by asset path under "assets/assetbundles/sponsor/caricati/" and serves them at that
// path of its own origin; the module fetches the ones its bundle lacks and keeps them where the
// bundle lookup finds them (engine/assets/FetchedImages.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"

/// Where uploaded images live, as an asset path prefix.
inline constexpr std::string_view kUploadedImagePrefix = "assets/assetbundles/sponsor/caricati/";
/// Largest uploaded image taken, in bytes (the backend takes none larger).
inline constexpr std::size_t kMaxUploadedImageBytes = 2u << 20;
/// Largest side of an uploaded image taken, in pixels.
inline constexpr int kMaxUploadedImageSide = 4096;

/// Whether path is the name of an upload as the backend makes them: the prefix, then
/// "<logo|elemento1|elemento2|elemento3>-<32 lower-case hex>.<png|jpg>", nothing else.
bool IsUploadedImagePath(std::string_view path);

/// The upload paths a JSON answer names anywhere (each once) that neither the local
/// bundle nor the fetched images hold; none for an answer that is not JSON.
std::vector<std::string> MissingUploadedImages(const std::string& answer);

/// Where the backend serves path: the scheme and host of apiEndpoint, then path; "" when
/// apiEndpoint has no scheme and host.
std::string UploadedImageUrl(std::string_view apiEndpoint, std::string_view path);

/// Checks fetched bytes before they are kept: at most kMaxUploadedImageBytes, a PNG or JPEG by
/// its bytes that agrees with the path's extension, sides within kMaxUploadedImageSide (read from
/// the header before any pixel is decoded), then decoded whole. The image, or why it was refused.
giostra::ImageResult CheckUploadedImage(std::string_view path, std::span<const std::uint8_t> bytes);
