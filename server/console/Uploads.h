#pragma once
// Images an operator uploads (sponsor logos and advertising images): PNG or JPEG only, checked by
// decoding them whole, bounded in bytes and in pixels, and stored under a name the server makes,
// so that nothing of the uploaded file's name reaches the disk.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/console/Outcome.h"

namespace giostra::server::console {

/// The largest upload accepted, in bytes, and the largest side of an image, in pixels.
inline constexpr size_t kMaxUploadBytes = 2 * 1024 * 1024;
inline constexpr int kMaxImageSide = 4096;

/// A checked image.
struct CheckedImage {
    std::string extension;  ///< "png" or "jpg", from the bytes (never from the name)
    int width = 0, height = 0;
};

/// Checks an upload: a plain file name (no folder, no "..", no control character) ending in
/// .png, .jpg or .jpeg, bytes within the limit that decode as that format, sides within the limit.
/// Refused: badInput, with the reason in Italian.
Outcome<CheckedImage> CheckImage(std::string_view fileName, std::string_view bytes);

/// Stores a checked image in folder (created 0700 if absent) under a generated name
/// ("<prefix>-<32 hex digits>.<ext>", written 0644 through a temporary file and a rename);
/// answers the name. prefix is the server's own ("logo", "elemento1", ...), lower case.
Outcome<std::string> StoreImage(const std::string& folder, const std::string& prefix, const CheckedImage& image,
                                std::string_view bytes);

}  // namespace giostra::server::console
