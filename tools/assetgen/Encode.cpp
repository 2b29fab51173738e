/*
 * Encodes RGBA pixels to PNG or JPEG in memory by letting stb_image_write push its output through
 * a callback, and packs named byte buffers into a zip archive. The zip writer fixes order,
 * timestamps and file modes so that the result depends only on its input.
 */
#include "tools/assetgen/Encode.h"

#include <stb/stb_image_write.h>
#include <zip.h>

#include <cstdlib>

namespace assetgen {
namespace {

// May be called several times for one image, so it adds to the end of the vector and does not
// replace it.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

Bytes EncodePng(const Bytes& rgba, int width, int height) {
    Bytes out;
    stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

Bytes EncodeJpg(const Bytes& rgba, int width, int height, int quality) {
    Bytes out;
    stbi_write_jpg_to_func(Append, &out, width, height, 4, rgba.data(), quality);
    return out;
}

std::string WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string msg = "cannot create " + path + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return msg;
    }
    // DOS date and time of 2024-01-01 00:00:00, written as is (no local-time conversion).
    const zip_uint16_t dosDate = ((2024 - 1980) << 9) | (1 << 5) | 1, dosTime = 0;
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer at zip_close; the entries outlive that call.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        // With the overwrite flag, a repeated name replaces the earlier entry instead of failing.
        zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            // The archive takes ownership of the source only when the add succeeds, so a failed
            // add has to free it here.
            if (src) zip_source_free(src);
            std::string msg = "cannot add " + name + ": " + zip_strerror(za);
            zip_discard(za);
            return msg;
        }
        zip_set_file_compression(za, idx, ZIP_CM_STORE, 0);
        zip_file_set_dostime(za, idx, dosTime, dosDate, 0);
        // Unix attributes keep the file mode in the upper 16 bits; 0100644 is a regular file that
        // its owner can write and others can read.
        zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    if (zip_close(za) != 0) {
        std::string msg = "cannot write " + path + ": " + zip_strerror(za);
        // A failed close leaves the archive open, so it must be discarded to release it.
        zip_discard(za);
        return msg;
    }
    return "";
}

}  // namespace assetgen
