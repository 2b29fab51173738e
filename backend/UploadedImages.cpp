/*
 * Turns the text of a backend answer into a list of uploaded images still to be had, builds the
 * address for such a path, and vets the bytes that come back for it. One strict name pattern
 * decides which strings in the JSON count as uploads, so other text passes by unnoticed. Nothing
 * is stored here: the lookup only reads the bundle and the fetched images, and the byte check
 * hands its decoded image to the caller.
 */
#include "backend/UploadedImages.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/FetchedImages.h"
#include "host/ObjectStorageScript.h"

namespace {

bool IsHex32(std::string_view s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Walks arrays and object values depth first, so paths come out in order of first appearance;
// object keys are not examined.
void CollectUploads(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (IsUploadedImagePath(s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectUploads(item, out);
    }
}

bool IsPngBytes(std::span<const std::uint8_t> b) {
    static const std::uint8_t kMagic[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return b.size() >= sizeof kMagic && std::equal(std::begin(kMagic), std::end(kMagic), b.begin());
}

bool IsJpegBytes(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

}  // namespace

bool IsUploadedImagePath(std::string_view path) {
    if (!path.starts_with(kUploadedImagePrefix)) return false;
    std::string_view name = path.substr(kUploadedImagePrefix.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return false;
    std::string_view slot = name.substr(0, dash), rest = name.substr(dash + 1);
    if (slot != "logo" && slot != "elemento1" && slot != "elemento2" && slot != "elemento3") return false;
    // 36 is 32 hex digits, the dot at index 32 and a three-letter extension. With the slot fixed
    // too, no further slash can follow the prefix.
    if (rest.size() != 36 || rest[32] != '.') return false;
    std::string_view ext = rest.substr(33);
    return IsHex32(rest.substr(0, 32)) && (ext == "png" || ext == "jpg");
}

std::vector<std::string> MissingUploadedImages(const std::string& answer) {
    std::vector<std::string> named;
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded()) return named;
    CollectUploads(j, named);
    const auto& bundle = ObjectStorageScript::assetBundle;
    std::erase_if(named, [&](const std::string& p) {
        return (bundle && bundle->Contains(p)) || giostra::FetchedImages::Find(p) != nullptr;
    });
    return named;
}

std::string UploadedImageUrl(std::string_view apiEndpoint, std::string_view path) {
    const size_t scheme = apiEndpoint.find("://");
    if (scheme == std::string_view::npos || scheme == 0) return "";
    const size_t hostEnd = apiEndpoint.find('/', scheme + 3);
    std::string_view origin = apiEndpoint.substr(0, hostEnd);
    if (origin.size() <= scheme + 3) return "";
    return std::string(origin) + "/" + std::string(path);
}

giostra::ImageResult CheckUploadedImage(std::string_view path, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxUploadedImageBytes) return {nullptr, "immagine troppo grande"};
    const bool png = path.ends_with(".png");
    // Any ending other than ".png" is held to the JPEG signature, so the path should already match
    // the upload pattern.
    if (png ? !IsPngBytes(bytes) : !IsJpegBytes(bytes))
        return {nullptr, "il contenuto non è l'immagine che il nome dice"};
    // The header first: sides too large are refused before any pixel is decoded.
    giostra::ImageResult header =
        giostra::DecodeImageLater(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::string(path));
    if (!header) return {nullptr, header.error};
    if (header.texture->width < 1 || header.texture->height < 1 ||
        header.texture->width > kMaxUploadedImageSide || header.texture->height > kMaxUploadedImageSide)
        return {nullptr, "immagine di dimensioni non ammesse"};
    // A readable header does not prove the pixel data is intact, so the full decode can still
    // fail.
    giostra::ImageResult decoded = giostra::DecodeImage(bytes, std::string(path));
    if (!decoded) return {nullptr, decoded.error};
    return decoded;
}
