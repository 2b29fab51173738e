#pragma once
// Byte-exact encoders of the pipeline: PNG and JPEG through stb_image_write, and the local bundle
// as a zip with fixed timestamps and attributes, so that two runs write the same bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

/// PNG of straight-alpha RGBA rows.
Bytes EncodePng(const Bytes& rgba, int width, int height);
/// Baseline JPEG (alpha dropped) at a quality of 1 … 100.
Bytes EncodeJpg(const Bytes& rgba, int width, int height, int quality);

/// One zip entry: its name inside the archive and its bytes.
using ZipEntry = std::pair<std::string, Bytes>;
/// Writes the entries (stored, in the given order, dated 2024-01-01 00:00) to a zip file; returns an
/// error text, empty on success.
std::string WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace assetgen
