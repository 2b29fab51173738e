// Uploaded images as the module takes them: only names of the form the backend makes, the
// backend's origin for their address, and bytes checked before they are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backend/BundleImage.h"
#include "backend/UploadedImages.h"
#include "engine/assets/FetchedImages.h"
#include "tests/backend/BackendTestSupport.h"

using namespace giostra::test;

namespace {

const bool kUploadedImagesReset = (RegisterClientTestResets(), true);

// The accepted form: "logo-", 32 lower-case hex digits and ".png". kPath is built from it, so it
// has to stay defined first.
const std::string kName = "logo-0123456789abcdef0123456789abcdef.png";
const std::string kPath = std::string(kUploadedImagePrefix) + kName;

// Makes a real encoded PNG in one colour, with four bytes per pixel. The cast to size_t comes
// first so that the product is computed in that type: 2 × 2 gives 16 bytes.
std::vector<std::uint8_t> Png(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    // Steps from pixel to pixel and sets red to 200 and alpha to 255; for 2 × 2 that is i = 0, 4,
    // 8 and 12. The red value is looked for again after decoding in the last test.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 200, pixels[i + 3] = 255;
    return giostra::EncodePng(giostra::Texture(w, h, std::move(pixels)));
}

}  // namespace

TEST(UploadedImages, OnlyNamesOfTheBackendsFormAreTakenForUploads) {
    const std::string p(kUploadedImagePrefix);
    struct Case {
        std::string path;
        bool taken;
    } cases[] = {
        {kPath, true},
        {p + "elemento3-0123456789abcdef0123456789abcdef.jpg", true},
        {p + "logo-0123456789ABCDEF0123456789abcdef.png", false},  // upper-case hex
        {p + "logo-0123456789abcdef0123456789abcde.png", false},   // 31 hex
        {p + "sfondo-0123456789abcdef0123456789abcdef.png", false},
        {p + "logo-0123456789abcdef0123456789abcdef.gif", false},
        {p + "logo-0123456789abcdef0123456789abcdef.png/x", false},
        {p + "../logo-0123456789abcdef0123456789abcdef.png", false},
        {p + "logo-0123456789abcdef0123456789abcdef.png.png", false},
        {"assets/assetbundles/sponsor/altro/" + kName, false},
        {"/" + kPath, false},
        {"", false},
    };
    // The refused paths stay close to the accepted one, so a failure, printed with its path,
    // points at the part of the form that is no longer checked.
    for (const auto& c : cases) EXPECT_EQ(IsUploadedImagePath(c.path), c.taken) << c.path;

    // Named anywhere in an answer, each once; a path of another form is never fetched.
    const std::string answer = R"({"sponsor":{"urlLogo":")" + kPath + R"(","url1":")" + kPath +
                               R"(","elementoGiostra1":"assets/assetbundles/sponsor/caricati/../../x.png"},
                                  "list":[{"plays":[{"sponsor":{"elementoGiostra2":")" +
                               p + R"(elemento2-ffffffffffffffffffffffffffffffff.jpg"}}]}]})";
    std::vector<std::string> named = MissingUploadedImages(answer);
    // Sorting makes the comparison independent of the order in which the paths are found;
    // "elemento2" comes before "logo".
    std::sort(named.begin(), named.end());
    // kPath stands twice in the answer and is listed once, the path with "../.." is dropped, and
    // the one nested in list and plays is found.
    EXPECT_EQ(named, (std::vector<std::string>{p + "elemento2-ffffffffffffffffffffffffffffffff.jpg", kPath}));
    // Text that cannot be parsed gives an empty list, not an error.
    EXPECT_TRUE(MissingUploadedImages("non è JSON").empty());
    // Once kPath is kept it no longer counts as missing, so the same answer now yields just the
    // other path.
    giostra::FetchedImages::Keep(kPath, CheckUploadedImage(kPath, Png(2, 2)).texture);
    EXPECT_EQ(MissingUploadedImages(answer),
              (std::vector<std::string>{p + "elemento2-ffffffffffffffffffffffffffffffff.jpg"}))
        << "one fetched already";
}

TEST(UploadedImages, TheyAreFetchedFromTheOriginOfTheGameApi) {
    // Scheme, host and port are kept, while the API's own path, "/api/" or "/v2/api/", is replaced
    // by the image path.
    EXPECT_EQ(UploadedImageUrl("https://127.0.0.1:8443/api/", kPath), "https://127.0.0.1:8443/" + kPath);
    EXPECT_EQ(UploadedImageUrl("https://giochi.example/v2/api/", kPath), "https://giochi.example/" + kPath);
    EXPECT_EQ(UploadedImageUrl("https://giochi.example", kPath), "https://giochi.example/" + kPath);
    // An address without a scheme, or with an empty host as in the next line, gives an empty
    // string.
    EXPECT_EQ(UploadedImageUrl("nessun-indirizzo", kPath), "");
    EXPECT_EQ(UploadedImageUrl("https:///api/", kPath), "");
}

TEST(UploadedImages, FetchedBytesAreCheckedBeforeTheyAreKeptAndFoundByPath) {
    const std::vector<std::uint8_t> png = Png(6, 3);
    // Cuts off the closing 12-byte IEND chunk of the PNG and eight bytes before it, while the
    // beginning stays intact.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size()) - 20);
    std::vector<std::uint8_t> oversized = png;
    // A valid PNG padded with zeros to one byte over the limit, so the size is what the check has
    // to object to.
    oversized.resize(kMaxUploadedImageBytes + 1, 0);
    const std::string jpgPath =
        std::string(kUploadedImagePrefix) + "logo-0123456789abcdef0123456789abcdef.jpg";
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::uint8_t> bytes;
    } refused[] = {
        {"text", kPath, {'c', 'i', 'a', 'o'}},
        {"a PNG named .jpg", jpgPath, png},
        {"cut short", kPath, truncated},
        {"over the size limit", kPath, oversized},
        {"wider than the limit", kPath, Png(kMaxUploadedImageSide + 1, 1)},
    };
    // The last case is one pixel too wide but a single pixel high, which tests the side limit
    // without a large image.
    for (const auto& c : refused) EXPECT_FALSE(CheckUploadedImage(c.path, c.bytes)) << c.what;

    // Needs an empty store at the start, although the first test keeps an image under this same
    // path; the store must be cleared between tests.
    EXPECT_EQ(BundleImage(kPath), nullptr) << "nothing kept yet";
    giostra::ImageResult image = CheckUploadedImage(kPath, png);
    ASSERT_TRUE(image) << image.error;
    // Checking stores nothing by itself. The image can be found by path after Keep().
    giostra::FetchedImages::Keep(kPath, image.texture);
    SpriteRef sprite = BundleImage(kPath);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), Vector2(6, 3));
    EXPECT_EQ(sprite->texture.Lock()->pixels[0], 200);
    // Clear() gives up the store's hold: the sprite taken earlier stays usable, but a new lookup
    // of the path finds nothing.
    giostra::FetchedImages::Clear();
    EXPECT_TRUE(sprite->IsValid()) << "a holder keeps its image";
    EXPECT_EQ(BundleImage(kPath), nullptr);
}
