// The sponsor report on both databases, checked against totals worked out here from the plays
// the test wrote; and its CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "server/Schema.h"
#include "server/Seed.h"
#include "server/console/Banks.h"
#include "server/console/Reports.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

namespace console = server::console;

// Runs once per backend name given by GetParam, each test on a fresh directory and database that
// is migrated and seeded.
class ConsoleReport : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        // The skip returns from SetUp with conn_ still null. TearDown runs all the same, and
        // resetting a null pointer does nothing.
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        conn_ = database_->Connect();
        // The tables have to exist before the seed rows go in.
        server::Migrate(*conn_);
        server::LoadSeed(*conn_, server::EmbeddedSeed());
    }
    void TearDown() override {
        // The connection goes before the database it came from, and the directory last, once
        // nothing should be using its files.
        conn_.reset();
        database_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<server::Conn> conn_;
};

TEST_P(ConsoleReport, CountsPlaysPlayersAndMeanPointsPerSponsorGameAndDay) {
    struct Key {
        int64_t sponsor, game;
        std::string day;
        // Day comes first, then sponsor, then game. The map iterates in this order, and the rows
        // of the report are compared with it one by one.
        bool operator<(const Key& o) const { return std::tie(day, sponsor, game) < std::tie(o.day, o.sponsor, o.game); }
    };
    struct Want {
        int64_t plays = 0;
        // A set, so a user with several plays in the same group counts once.
        std::set<int64_t> players;
        int64_t resulted = 0, sum = 0;
    };
    std::map<Key, Want> want;
    // A fixed seed, and mt19937's sequence is set by the standard, so both backends get the same
    // plays.
    std::mt19937 rng(17);
    std::vector<int64_t> users;
    for (int u = 0; u < 6; ++u)
        users.push_back(conn_->Query("INSERT INTO users (subject, name, created_at) VALUES (?, 'G', '2026') RETURNING id",
                                     {"r" + std::to_string(u)})
                            .Int(0, 0));
    const char* statuses[] = {"done", "done", "pending", "voided"};
    for (int i = 0; i < 120; ++i) {
        int64_t user = users[rng() % users.size()], sponsor = 1 + rng() % 3, game = 1 + rng() % 2;
        std::string day = "2026-12-2" + std::to_string(rng() % 4);
        std::string status = statuses[rng() % 4];
        int64_t points = static_cast<int64_t>(rng() % 3000);
        // Pending plays carry null points, but voided ones carry a real number, which would show
        // up in the mean if the report counted them.
        conn_->Query(
            "INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, percent_points, status, points, "
            "rolled_at) VALUES (?, ?, ?, ?, 1.0, 100, ?, ?, ?)",
            {user, int64_t{i % 10 == 9 ? 2 : 1}, game, sponsor, status,
             status == "pending" ? server::Param(nullptr) : server::Param(points), day + "T10:00:00"});
        // Skipping before want[] is touched matters, since the lookup alone would create an empty
        // group and upset the size check.
        if (i % 10 == 9) continue;  // another season's play
        Want& w = want[{sponsor, game, day}];
        ++w.plays;
        w.players.insert(user);
        // Only done plays feed the mean. With done 100, done 200 and voided 900, a group has 3
        // plays, 2 resulted and a mean of 150.
        if (status == "done") ++w.resulted, w.sum += points;
    }
    auto rows = console::SponsorReport(*conn_, 1, "", "");
    // Fatal on mismatch, because the loop below indexes rows by the position in want.
    ASSERT_EQ(rows.size(), want.size());
    size_t i = 0;
    for (const auto& [key, w] : want) {
        const auto& r = rows[i++];
        EXPECT_EQ(std::tie(r.day, r.sponsorId, r.gameId), std::tie(key.day, key.sponsor, key.game)) << "order";
        EXPECT_EQ(r.plays, w.plays);
        EXPECT_EQ(r.players, static_cast<int64_t>(w.players.size()));
        EXPECT_EQ(r.resulted, w.resulted);
        // A group without a done play is expected to report 0, which also avoids dividing by zero
        // here.
        EXPECT_NEAR(r.meanPoints, w.resulted ? static_cast<double>(w.sum) / w.resulted : 0.0, 1e-6);
        EXPECT_FALSE(r.sponsor.empty());
        EXPECT_FALSE(r.game.empty());
    }
    auto two = console::SponsorReport(*conn_, 1, "2026-12-21", "2026-12-22");
    size_t inRange = 0;
    // Adds 1 for each group inside the range. Days run from the 20th to the 23rd, so both bounds
    // must be inclusive and both outer days left out.
    for (const auto& [key, w] : want) inRange += key.day == "2026-12-21" || key.day == "2026-12-22";
    EXPECT_EQ(two.size(), inRange);
    for (const auto& r : two) EXPECT_TRUE(r.day == "2026-12-21" || r.day == "2026-12-22") << r.day;
}

TEST(ConsoleReportCsv, QuotesWhatNeedsItAndDisarmsFormulas) {
    std::vector<console::SponsorReportRow> rows = {
        {1, 6, "Latteria, \"Alpina\"", "Quiz", "2026-12-24", 12, 5, 1234.56, 10},
        {2, 1, "=HYPERLINK(\"x\")", "Corsa", "2026-12-24", 1, 1, 0, 0},
        {3, 1, "-2+3", "@Corsa", "2026-12-25", 3, 2, 7.25, 2},
    };
    // Cells with a comma or quote are quoted and inner quotes doubled; those starting with =, - or
    // @ get a leading apostrophe. The mean keeps one decimal, and 7.25, an exact tie in binary,
    // must go up to 7.3.
    EXPECT_EQ(console::SponsorReportCsv(rows),
              "sponsor,gioco,giorno,giocate,giocatori,punti_medi\r\n"
              "\"Latteria, \"\"Alpina\"\"\",Quiz,2026-12-24,12,5,1234.6\r\n"
              "\"'=HYPERLINK(\"\"x\"\")\",Corsa,2026-12-24,1,1,0.0\r\n"
              "'-2+3,'@Corsa,2026-12-25,3,2,7.3\r\n");
    // It reads back as the same cells with the CSV reader of the imports.
    auto parsed = console::ParseCsv(console::SponsorReportCsv(rows));
    ASSERT_TRUE(parsed.Ok());
    // The header and three rows, so index 1 is the first sponsor.
    ASSERT_EQ(parsed.Value().size(), 4u);
    EXPECT_EQ(parsed.Value()[1].fields[0], "Latteria, \"Alpina\"");
    EXPECT_EQ(parsed.Value()[3].fields[5], "7.3");
}

// The backend name becomes the test's suffix, so it has to be unique and valid in a GoogleTest
// name.
INSTANTIATE_TEST_SUITE_P(Storage, ConsoleReport, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
