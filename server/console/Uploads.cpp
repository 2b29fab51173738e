/*
 * Handles an uploaded picture in two steps: one judges its name and bytes in memory, the other
 * writes the bytes to disk. The check runs from cheap to costly, so name, size and signature are
 * settled before the decoder starts. Its result carries the extension that the storing step puts
 * in the file name. Storing doesn't look at the content again, so it must get the same bytes the
 * check accepted.
 */
#include "server/console/Uploads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "server/Crypto.h"

// Only what a check needs: PNG and JPEG, from memory, static so nothing clashes with the engine's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace giostra::server::console {

namespace {

Refusal Bad(std::string why) { return Refusal{Refused::badInput, std::move(why), 0}; }

// Takes what follows the last dot: "a.b.PNG" gives "png". A name with no dot gives an empty
// string, which the caller's list of endings refuses.
std::string LowerExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return "";
    std::string ext(name.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

Outcome<CheckedImage> CheckImage(std::string_view name, std::string_view bytes) {
    if (name.empty() || name.size() > 255) return Bad("nome del file mancante o troppo lungo");
    // Read as unsigned so that the bytes of accented UTF-8 letters (0x80 and up) don't turn
    // negative and fall under 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return Bad("il nome del file non può contenere cartelle");
    // Two dots in a row are refused anywhere, so "logo..png" fails while "logo.v2.png" passes.
    if (name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return Bad("il nome del file non può contenere cartelle");
    std::string ext = LowerExtension(name);
    if (ext != "png" && ext != "jpg" && ext != "jpeg") return Bad("sono ammesse solo immagini PNG o JPEG");
    if (bytes.size() > kMaxUploadBytes)
        return Bad("il file supera " + std::to_string(kMaxUploadBytes / (1024 * 1024)) + " MiB");
    static const std::string_view png("\x89PNG\r\n\x1a\n", 8), jpeg("\xFF\xD8\xFF", 3);
    // On input shorter than a signature, substr gives what there is and the comparison is simply
    // false.
    bool isPng = bytes.substr(0, png.size()) == png, isJpeg = bytes.substr(0, jpeg.size()) == jpeg;
    if (!isPng && !isJpeg) return Bad("il file non è un'immagine PNG o JPEG");
    // Exactly one of the two flags is set here, so PNG bytes named "a.jpg" (true against false)
    // and JPEG bytes named "a.png" both stop.
    if (isPng != (ext == "png")) return Bad("il contenuto del file non corrisponde alla sua estensione");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The size limit above keeps this cast to int from overflowing.
    int len = static_cast<int>(bytes.size()), w = 0, h = 0, channels = 0;
    // The sides first, from the header: a small file that claims a huge picture is refused
    // before any memory is given to its pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return Bad("l'immagine è danneggiata");
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return Bad("l'immagine supera " + std::to_string(kMaxImageSide) + " pixel per lato");
    // Decodes everything to find damage the header doesn't show. With sides up to 4096 and four
    // channels, the returned pixels take at most 64 MiB; they are freed at once, as only success
    // matters.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 0);
    if (!pixels) return Bad("l'immagine è danneggiata");
    stbi_image_free(pixels);
    return CheckedImage{isPng ? "png" : "jpg", w, h};
}

Outcome<std::string> StoreImage(const std::string& folder, const std::string& prefix, const CheckedImage& image,
                                std::string_view bytes) {
    std::error_code ec;
    // A failure here isn't reported by itself: the open below then fails and gives the refusal.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    std::string hex;
    static const char* digits = "0123456789abcdef";
    for (unsigned char c : RandomBytes(16)) {
        // High half first: byte 0xA7 adds "a7", so 16 bytes make 32 digits.
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    std::string name = prefix + "-" + hex + "." + image.extension;
    std::string path = folder + "/" + name, temporary = path + ".part";
    // O_EXCL refuses a name that already exists. The ".part" file sits in the same folder, so the
    // rename stays on one file system and readers never see a half-written image under the final
    // name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Refusal{Refused::unavailable, "impossibile scrivere il file", 0};
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write may take only part of the bytes, hence the loop; an error leaves done short,
        // which ok catches.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the final name isn't given to data still waiting to reach the
    // disk.
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return Refusal{Refused::unavailable, "impossibile scrivere il file", 0};
    }
    return name;
}

}  // namespace giostra::server::console
