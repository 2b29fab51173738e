// An image an operator uploads in the console reaches a player's roll in the real hub: the roll
// names the upload's asset path, which the local bundle lacks, and the module fetches it from the
// server before it takes the sponsor's images, so the session store's logo holds the uploaded
// pixels; the same for a pending play of the games list. A name the server never stored leaves
// the logo empty and logs one error.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "backend/ReadDataManagerScript.h"
#include "engine/assets/Texture.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/hub/HubWorld.h"

using giostra::test::RunFramesUntil;
using hubplay::CountLog;
using hubplay::HubPlay;
using hubplay::Tap;
using hubtest::Pnl;
using nlohmann::json;

namespace {

const char* const kPassword = "una password abbastanza lunga";

size_t Append(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// The console over HTTPS as an editor's browser uses it: its session cookie and CSRF token.
class Console {
public:
    Console(std::string origin, std::string caFile)
        : origin_(std::move(origin)), caFile_(std::move(caFile)) {}

    struct Answer {
        long status = 0;
        std::string body, headers;
        json Json() const { return json::parse(body, nullptr, false); }
    };

    Answer Send(const std::string& method, const std::string& path, const std::string& body,
                const std::string& contentType = "application/json") {
        return Exchange(method, "/admin/api/" + path, body, contentType, {});
    }

    /// A call of the game API with a player's token, as the module makes it.
    Answer GameApi(const std::string& path, const std::string& body, const std::string& token) {
        return Exchange("POST", "/api/" + path, body, "application/json", "authorization: " + token);
    }

    Answer Exchange(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& contentType, const std::string& extraHeader) {
        Answer a;
        CURL* curl = curl_easy_init();
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        if (extraHeader.empty()) {
            if (!cookie_.empty()) headers = curl_slist_append(headers, ("Cookie: " + cookie_).c_str());
            if (!csrf_.empty()) headers = curl_slist_append(headers, ("X-CSRF-Token: " + csrf_).c_str());
        } else {
            headers = curl_slist_append(headers, extraHeader.c_str());
        }
        const std::string url = origin_ + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Append);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a.headers);
        if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return a;
    }

    bool SignIn(const std::string& login) {
        Answer a = Send("POST", "session", json{{"login", login}, {"password", kPassword}}.dump());
        const std::string name = "__Host-giostra-console=";
        const size_t at = a.headers.find(name);
        if (a.status != 200 || at == std::string::npos) return false;
        cookie_ = a.headers.substr(at, a.headers.find(';', at) - at);
        csrf_ = a.Json().value("csrfToken", "");
        return !csrf_.empty();
    }

private:
    std::string origin_, caFile_, cookie_, csrf_;
};

class UploadedLogo : public HubPlay {
protected:
    void SetUp() override {
        rollSequence = "1";
        HubPlay::SetUp();
        if (IsSkipped()) return;
        FILE* in = popen(
            ("'" + binary + "' add-operator --data '" + dataDir + "' --login ezio --role editor").c_str(),
            "w");
        ASSERT_NE(in, nullptr);
        std::fprintf(in, "%s\n", kPassword);
        ASSERT_EQ(pclose(in), 0) << "add-operator";
        console = std::make_unique<Console>(server->Url(), dataDir + "/tls/cert.pem");
        ASSERT_TRUE(console->SignIn("ezio"));
    }

    // Points the first sponsor's logo in the game at path and makes it the lane runner's only
    // sponsor, so the next roll (the lane runner, by the roll sequence) names it.
    void GiveTheLaneRunnerTheLogo(const std::string& path) {
        Console::Answer set = console->Send("PUT", "sponsors/1", json{{"url1", path}}.dump());
        ASSERT_EQ(set.status, 200) << set.body;
        Console::Answer games =
            console->Send("PUT", "sponsors/1/games", R"({"games":[{"id":1,"weight":1}]})");
        ASSERT_EQ(games.status, 200) << games.body;
    }

    void Roll() {
        CanvasManagerHomeScript& nav = *Nav();
        ASSERT_EQ(Tap(Pnl("pnlHome/btnGiocaAnimationHome")), "ok");
        ASSERT_TRUE(RunFramesUntil([&] { return nav.flowerAnimHome->activeSelf(); }))
            << "the roll did not answer";
        ASSERT_EQ(nav.readDataManager->responseGameRollApi.userPlayed.gameId, 1);
        EXPECT_EQ(nav.readDataManager->responseGameRollApi.sponsor.id, 1);
    }

    // A 24 × 12 PNG of one colour uploaded as the first sponsor's logo; its asset path.
    std::string UploadLogo() {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 24 * 12; ++i) pixels.insert(pixels.end(), {10, 200, 90, 255});
        const std::vector<std::uint8_t> png = giostra::EncodePng(giostra::Texture(24, 12, pixels));
        Console::Answer upload = console->Send("POST", "sponsors/1/images/logo?name=nuovo.png",
                                               std::string(png.begin(), png.end()), "image/png");
        EXPECT_EQ(upload.status, 200) << upload.body;
        const std::string path = upload.Json().value("urlLogo", "");
        EXPECT_EQ(path.rfind("assets/assetbundles/sponsor/caricati/logo-", 0), 0u) << path;
        EXPECT_FALSE(ObjectStorageScript::assetBundle->Contains(path)) << "the bundle cannot hold it";
        return path;
    }

    static void ExpectTheUploadedLogo() {
        ASSERT_NE(ObjectStorageScript::logo, nullptr);
        EXPECT_EQ(ObjectStorageScript::logo->size(), Vector2(24, 12));
        auto texture = ObjectStorageScript::logo->texture.Lock();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(texture->pixels.begin(), texture->pixels.begin() + 4),
                  (std::vector<std::uint8_t>{10, 200, 90, 255}));
    }

    std::unique_ptr<Console> console;
};

TEST_F(UploadedLogo, ALogoUploadedInTheConsoleIsFetchedAndIsTheSessionStoresLogoAfterTheRoll) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    const std::string path = UploadLogo();
    ASSERT_NO_FATAL_FAILURE(GiveTheLaneRunnerTheLogo(path));

    ASSERT_NO_FATAL_FAILURE(Roll());
    EXPECT_EQ(Nav()->readDataManager->responseGameRollApi.sponsor.url1, path);
    ASSERT_NO_FATAL_FAILURE(ExpectTheUploadedLogo());
    EXPECT_EQ(CountLog("Immagine caricata scaricata: " + path), 1);
    EXPECT_EQ(CountLog("Errore download immagine caricata"), 0);
}

TEST_F(UploadedLogo, APendingPlayOfTheGamesListStartsWithTheUploadedLogo) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    const std::string path = UploadLogo();
    ASSERT_NO_FATAL_FAILURE(GiveTheLaneRunnerTheLogo(path));
    // Rolled elsewhere (another device of the player's): the play waits in the games list.
    ASSERT_TRUE(ObjectStorageScript::responseUsersAuthApi);
    const json request = {{"mondoId", ObjectStorageScript::responseUsersAuthApi->info.id}};
    Console::Answer roll = console->GameApi("game/games/roll", request.dump(), ObjectStorageScript::jwtToken);
    ASSERT_EQ(roll.status, 200) << roll.body;
    ASSERT_EQ(roll.Json()["sponsor"]["url1"], path);
    ASSERT_NO_FATAL_FAILURE(OpenTheGamesList());
    EXPECT_EQ(CountLog("Immagine caricata scaricata: " + path), 1);
    ContentPnlGiochiScript* card = GameCard(1);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->itemTemp->logo, path);
    card->StartScoredPlay();
    ASSERT_NO_FATAL_FAILURE(ExpectTheUploadedLogo());
}

TEST_F(UploadedLogo, AnUploadTheServerDoesNotHoldLeavesTheLogoEmptyAndLogsOneError) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    const std::string path = "assets/assetbundles/sponsor/caricati/logo-00000000000000000000000000000000.png";
    ASSERT_NO_FATAL_FAILURE(GiveTheLaneRunnerTheLogo(path));
    ASSERT_NO_FATAL_FAILURE(Roll());
    EXPECT_EQ(Nav()->readDataManager->responseGameRollApi.sponsor.url1, path);
    EXPECT_EQ(ObjectStorageScript::logo, nullptr);
    EXPECT_EQ(CountLog("Errore download immagine caricata " + path), 1);
}

}  // namespace
