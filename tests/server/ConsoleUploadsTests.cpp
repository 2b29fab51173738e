// Uploaded images: only real PNG and JPEG files within their limits, whatever their names claim,
// stored under names the server makes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "server/console/Uploads.h"
#include "tests/server/Harness.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace giostra::test {
namespace {

namespace console = server::console;

// Fills the pixels with a repeating pattern (i * 7, cut to a byte) and has stb encode them as PNG,
// or as JPEG at quality 90. Equal arguments give equal bytes, which lets the tests tell the
// formats apart by comparing whole strings.
std::string EncodeImage(bool png, int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 3));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    std::string out;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the string
    // travels through ctx. It appends because stb may hand over the output in several pieces.
    auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
    if (png) stbi_write_png_to_func(sink, &out, w, h, 3, pixels.data(), w * 3);
    else stbi_write_jpg_to_func(sink, &out, w, h, 3, pixels.data(), 90);
    return out;
}

TEST(ConsoleUploads, OnlyRealPngAndJpegFilesWithinTheLimitsPass) {
    const std::string png = EncodeImage(true, 64, 32), jpeg = EncodeImage(false, 40, 30);
    // Bytes 16 to 19 of a PNG hold the width, big-endian: 0x1388 is 5000. The pixel data still
    // describes 64 × 32, so the expected "pixel per lato" refusal has to come from the header's
    // claim.
    std::string wide = png;  // a small PNG whose header claims 5000 × 32 pixels
    wide[16] = 0, wide[17] = 0, wide[18] = 0x13, wide[19] = static_cast<char>(0x88);
    std::string huge = png;  // and one that claims 100 000 × 100 000
    huge[16] = 0, huge[17] = 1, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xA0);
    // The height follows in bytes 20 to 23; 0x000186A0 is 100 000 for both sides. This claim is
    // expected to end as a damaged file, not under the per-side message that the 5000 pixel one
    // gets.
    huge[20] = 0, huge[21] = 1, huge[22] = static_cast<char>(0x86), huge[23] = static_cast<char>(0xA0);
    // Padding by the whole limit puts the size over it however small the PNG is, while the start
    // stays a valid image.
    std::string oversized = png + std::string(console::kMaxUploadBytes, '\0');
    // Each refusal is a fragment of the message expected. Bad names come with good bytes and bad
    // bytes with good names, so that a case fails for one reason; a line break in a name is
    // refused under the same message as a folder.
    struct Case {
        std::string name, bytes;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"logo.png", png, nullptr},
        {"Logo Latteria.PNG", png, nullptr},
        {"banner.jpg", jpeg, nullptr},
        {"banner.jpeg", jpeg, nullptr},
        {"../x.png", png, "cartelle"},
        {"..", png, "cartelle"},
        {"a/b.png", png, "cartelle"},
        {"a\\b.png", png, "cartelle"},
        {"x.png\n.txt", png, "cartelle"},
        {"", png, "nome"},
        {"animazione.gif", png, "solo immagini"},
        {"logo", png, "solo immagini"},
        {"script.png", "<script>alert(1)</script>", "non è un'immagine"},
        {"pagina.jpg", "<html></html>", "non è un'immagine"},
        {"foto.png", jpeg, "non corrisponde"},
        {"grafico.jpg", png, "non corrisponde"},
        {"tronca.png", png.substr(0, png.size() / 2), "danneggiata"},
        {"testa.png", png.substr(0, 20), "danneggiata"},
        {"larga.png", wide, "pixel per lato"},
        {"enorme.png", huge, "danneggiata"},
        {"pesante.png", oversized, "MiB"},
    };
    for (const auto& c : cases) {
        auto r = console::CheckImage(c.name, c.bytes);
        if (!c.refusal) {
            ASSERT_TRUE(r.Ok()) << c.name << ": " << r.Error().detail;
            // The extension comes from the format found, not from the name's spelling: "Logo
            // Latteria.PNG" gives png, and both banner.jpg and banner.jpeg give jpg.
            EXPECT_EQ(r.Value().extension, c.bytes == png ? "png" : "jpg") << c.name;
            EXPECT_EQ(r.Value().width, c.bytes == png ? 64 : 40) << c.name;
        } else {
            ASSERT_FALSE(r.Ok()) << c.name;
            EXPECT_EQ(r.Error().why, console::Refused::badInput);
            // All refusals share badInput, so the message alone shows which check turned the file
            // down.
            EXPECT_NE(r.Error().detail.find(c.refusal), std::string::npos) << c.name << ": " << r.Error().detail;
        }
    }
}

TEST(ConsoleUploads, StoredImagesGetGeneratedNamesInAPrivateFolder) {
    std::string dir = TestServer::NewDataDir() + "/uploads";
    const std::string png = EncodeImage(true, 16, 16);
    // A name with folders is refused here, before there is an image that could be passed to
    // StoreImage.
    auto image = console::CheckImage("../../secrets/host_secret.png", png);
    ASSERT_FALSE(image.Ok());
    image = console::CheckImage("logo.png", png);
    ASSERT_TRUE(image.Ok());
    // Same folder, prefix and bytes twice: the names must still differ, or the second upload would
    // replace the first.
    auto a = console::StoreImage(dir, "logo", image.Value(), png);
    auto b = console::StoreImage(dir, "logo", image.Value(), png);
    ASSERT_TRUE(a.Ok());
    ASSERT_TRUE(b.Ok());
    EXPECT_NE(a.Value(), b.Value());
    EXPECT_TRUE(std::regex_match(a.Value(), std::regex("logo-[0-9a-f]{32}\\.png"))) << a.Value();
    std::ifstream in(dir + "/" + a.Value(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), png);
    struct stat st{};
    ASSERT_EQ(stat((dir + "/" + a.Value()).c_str(), &st), 0);
    // The mask drops the file type bits. Others may read the file by its own mode, but the
    // folder's 0700 below keeps other accounts from reaching it.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(e.path().extension(), ".png") << "no temporary file left";
        ++files;
    }
    // The count catches a leftover that happens to end in .png, which the extension check would
    // let through.
    EXPECT_EQ(files, 2u);
    // dir is the uploads folder inside the data directory, so its parent is removed to take both
    // away.
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

}  // namespace
}  // namespace giostra::test
