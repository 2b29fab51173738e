// Sponsors per game on both databases: a seed that names a sponsor's games, the content read
// from it, and the roll's draw over a game's own sponsors or, for a game with none, over all.
#include <gtest/gtest.h>

#include <map>

#include "server/Schema.h"
#include "server/Seed.h"
#include "server/core/Content.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

using nlohmann::json;

class SponsorGames : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        if (database_->Unavailable())
            GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        conn_ = database_->Connect();
        server::Migrate(*conn_);
    }
    void TearDown() override {
        conn_.reset();
        database_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<server::core::Content> Load() {
        std::string error;
        auto content = server::core::LoadContent(*conn_, "2000-01-01", server::Settings{}, &error);
        EXPECT_TRUE(content) << error;
        return content;
    }
    // How often each sponsor id comes out of every draw of one whole round of the weights.
    static std::map<int64_t, int64_t> Round(const server::core::Content& c, int64_t gameId, int64_t total) {
        std::map<int64_t, int64_t> n;
        for (int64_t d = 0; d < total; ++d) ++n[c.DrawSponsor(gameId, static_cast<uint64_t>(d)).id];
        return n;
    }

    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<server::Conn> conn_;
};

TEST_P(SponsorGames, ASeedNamesASponsorsGamesAndTheDrawKeepsToThemWhileOtherGamesDrawAmongAll) {
    json seed = server::EmbeddedSeed();
    ASSERT_GE(seed["sponsors"].size(), 3u);
    std::map<int64_t, int64_t> weightOf;
    for (const auto& s : seed["sponsors"]) weightOf[s["id"]] = s["weight"];
    const int64_t a = seed["sponsors"][0]["id"], b = seed["sponsors"][1]["id"];
    // A bare game id takes the sponsor's own weight, an object its own.
    seed["sponsors"][0]["games"] = json::parse(R"([9, {"id": 4, "weight": 7}])");
    seed["sponsors"][1]["games"] = json::parse(R"([{"id": 4, "weight": 2}])");
    server::LoadSeed(*conn_, seed);
    auto c = Load();
    ASSERT_TRUE(c);

    EXPECT_EQ(Round(*c, 9, 10), (std::map<int64_t, int64_t>{{a, 10}})) << "game 9 shows only its sponsor";
    EXPECT_EQ(Round(*c, 4, 9), (std::map<int64_t, int64_t>{{a, 7}, {b, 2}})) << "by the weights in game 4";
    int64_t total = 0;
    for (const auto& [id, w] : weightOf) total += w;
    EXPECT_EQ(Round(*c, 1, total), weightOf)
        << "a game with none: every sponsor by its own weight, as before";
    // A fixed roll sequence takes the game's own sponsors in turn, or all of them in turn.
    EXPECT_EQ(c->SponsorInTurn(4, 0).id, a);
    EXPECT_EQ(c->SponsorInTurn(4, 1).id, b);
    EXPECT_EQ(c->SponsorInTurn(4, 2).id, a);
    for (uint64_t n = 0; n < c->sponsors.size(); ++n) EXPECT_EQ(c->SponsorInTurn(1, n).id, c->sponsors[n].id);

    // Seeding again replaces the games with the new seed's: here none, so every game draws among all.
    server::LoadSeed(*conn_, server::EmbeddedSeed());
    auto again = Load();
    ASSERT_TRUE(again);
    EXPECT_EQ(Round(*again, 9, total), weightOf);
}

TEST_P(SponsorGames, ASeedWithABadGameOfASponsorIsRefusedWholeAndLeavesTheContentAsItWas) {
    server::LoadSeed(*conn_, server::EmbeddedSeed());
    for (const char* games : {R"([13])", R"([{"id": 2, "weight": 0}])", R"(["due"])"}) {
        json seed = server::EmbeddedSeed();
        seed["sponsors"][0]["games"] = json::parse(games);
        seed["sponsors"][0]["name"] = "Cambiato";
        EXPECT_THROW(server::LoadSeed(*conn_, seed), server::DbError) << games;
        EXPECT_EQ(conn_->Query("SELECT COUNT(*) FROM game_sponsors").Int(0, 0), 0) << games;
        EXPECT_EQ(conn_->Query("SELECT COUNT(*) FROM sponsors WHERE name = 'Cambiato'").Int(0, 0), 0)
            << games;
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, SponsorGames, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
