// Play review on both databases: plays at the cap, far above their game's usual range, in bursts;
// and voiding a play, whose points leave the player's and the team's totals in one transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include <random>

#include "server/RankIndex.h"
#include "server/Schema.h"
#include "server/Seed.h"
#include "server/console/Review.h"
#include "server/core/ChangeFeed.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

namespace console = server::console;
constexpr int64_t kReviewNow = 1'800'000'000;

// A void takes a total down and a player may leave: the index's dense ranks stay those of a
// brute-force count over what is left, through raises, lowerings and removals in any order.
TEST(ConsoleReview, TheRankIndexLowersAndRemovesAsABruteForceRankSays) {
    server::RankIndex index;
    std::map<int64_t, int64_t> truth;
    std::mt19937 random(7);
    auto bruteRank = [&](int64_t points) {
        std::set<int64_t> above;
        for (const auto& [u, p] : truth)
            if (p > points) above.insert(p);
        return static_cast<int64_t>(above.size()) + 1;
    };
    for (int step = 0; step < 3000; ++step) {
        int64_t user = static_cast<int64_t>(random() % 60);
        int64_t points = static_cast<int64_t>(random() % 40) * 100;
        switch (random() % 4) {
            case 0:  // a result
                index.Raise(user, points);
                truth[user] = std::max(truth.count(user) ? truth[user] : points, points);
                break;
            case 1:  // a void: lower (or any) total
                index.Set(user, points);
                truth[user] = points;
                break;
            case 2:
                index.Remove(user);
                truth.erase(user);
                break;
            default: break;
        }
        ASSERT_EQ(index.Size(), truth.size()) << "step " << step;
        for (const auto& [u, p] : truth) ASSERT_EQ(index.RankOfUser(u), bruteRank(p)) << "step " << step << " user " << u;
        ASSERT_EQ(index.RankOfUser(1000), 0);
    }
}

// A result committed just before a void, and one just after it, may have their news reach a rank
// index in either order (each committing thread, or another server's notifications, applies its
// own): whatever the order, the index ends on the total the database ended on.
TEST(ConsoleReview, TheRankIndexKeepsTheLastCommittedTotalWhicheverNewsComesFirst) {
    struct News {
        int64_t points, voids;
    };
    struct Case {
        const char* what;
        std::vector<News> committed;  // in commit order: the last is the database's total
    };
    const Case cases[] = {
        {"a result, then a void of it", {{1500, 0}, {1000, 1}}},
        {"a void, then a result", {{600, 1}, {900, 1}}},
        {"a result, a void, a smaller result", {{2000, 0}, {400, 1}, {700, 1}}},
        {"two voids, then a result", {{1200, 1}, {300, 2}, {350, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> order(c.committed.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        do {
            server::RankIndex index;
            index.Apply(1, 1000, 0);  // the player's total before these writes
            // Neighbours just above every total the news tells, so that the player's rank
            // tells which of them the index holds.
            int64_t neighbour = 100;
            for (const News& n : c.committed) index.Apply(neighbour++, n.points + 1, 0);
            for (size_t i : order) index.Apply(1, c.committed[i].points, c.committed[i].voids);
            const int64_t last = c.committed.back().points;
            EXPECT_EQ(index.RankOfUser(1), index.DenseRank(last)) << c.what;
            // A repeat of any news (a notification of this server's own write) changes nothing.
            for (const News& n : c.committed) index.Apply(1, n.points, n.voids);
            EXPECT_EQ(index.RankOfUser(1), index.DenseRank(last)) << c.what << ", after repeats";
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The totals' news between servers carries the voids; a note of the older form reads as none.
TEST(ConsoleReview, ChangeNotesCarryThePlayersVoids) {
    using server::core::Change;
    const Change cases[] = {
        {Change::Kind::result, 3, 41, 1200},
        {Change::Kind::result, 3, 41, 1200, 7, 98000},
        {Change::Kind::result, 3, 41, 1200, 0, -1, 2},
        {Change::Kind::result, 3, 41, 1200, 7, 98000, 2},
        {Change::Kind::lowered, 3, 41, 300, 7, 97100, 1},
        {Change::Kind::lowered, 3, 41, 300, 7, -1, 4},
    };
    for (const Change& c : cases) {
        const std::string note = server::core::EncodeChange(c);
        const auto back = server::core::DecodeChange(note);
        ASSERT_TRUE(back) << note;
        EXPECT_EQ(back->kind, c.kind) << note;
        EXPECT_EQ(back->points, c.points) << note;
        EXPECT_EQ(back->teamPoints, c.teamPoints) << note;
        if (c.teamPoints >= 0) {
            EXPECT_EQ(back->teamId, c.teamId) << note;
        }
        EXPECT_EQ(back->voids, c.voids) << note;
    }
    const auto older = server::core::DecodeChange("v:3:41:300:7:97100");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->kind, Change::Kind::lowered);
    EXPECT_EQ(older->voids, 0);
}

TEST(ConsoleReview, TheUsualRangeIsTheMedianAndTheMedianAbsoluteDeviation) {
    struct Case {
        std::vector<int64_t> values;
        double median, mad;
    } cases[] = {
        {{}, 0, 0},
        {{7}, 7, 0},
        {{1, 2, 3}, 2, 1},
        {{4, 1, 3, 2}, 2.5, 1},
        {{5, 5, 5, 1000000}, 5, 0},  // one huge score moves neither
        {{100, 110, 90, 105, 95, 100000, 102}, 102, 7},
    };
    for (const auto& c : cases) {
        auto r = console::RangeOf(c.values);
        EXPECT_DOUBLE_EQ(r.median, c.median) << testing::PrintToString(c.values);
        EXPECT_DOUBLE_EQ(r.mad, c.mad) << testing::PrintToString(c.values);
        EXPECT_EQ(r.plays, static_cast<int64_t>(c.values.size()));
    }
}

class ConsoleReviewStore : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        conn_ = database_->Connect();
        server::Migrate(*conn_);
        server::LoadSeed(*conn_, server::EmbeddedSeed());
        rules_.maxPoints.fill(50000);
    }
    void TearDown() override {
        conn_.reset();
        database_.reset();
        std::filesystem::remove_all(dir_);
    }
    int64_t Player(const std::string& name, int64_t team = 1) {
        int64_t id = conn_->Query("INSERT INTO users (subject, name, created_at) VALUES (?, ?, '2026-12-01') RETURNING id",
                                  {name, name})
                         .Int(0, 0);
        conn_->Query("INSERT INTO user_seasons (user_id, season_id, team_id, intro_pending) VALUES (?, 1, ?, 0)", {id, team});
        conn_->Query("UPDATE teams SET members = members + 1 WHERE id = ?", {team});
        return id;
    }
    // A resulted play, credited and counted as the game API does (multiplier 1.5).
    int64_t Play(int64_t user, int64_t game, int64_t points, const std::string& at = "2026-12-24T09:00:00Z") {
        int64_t credited = points * 3 / 2, credits = 1 + credited / 1000;
        int64_t id = conn_->Query(
                             "INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, percent_points, status, "
                             "points, credited, credits_earned, rolled_at, result_at, result_day) "
                             "VALUES (?, 1, ?, 1, 1.5, 100, 'done', ?, ?, ?, ?, ?, '2026-12-24') RETURNING id",
                             {user, game, points, credited, credits, at, at})
                         .Int(0, 0);
        conn_->Query("UPDATE user_seasons SET points = points + ?, credits = credits + ?, games_played = games_played + 1 "
                     "WHERE user_id = ? AND season_id = 1",
                     {credited, credits, user});
        conn_->Query("UPDATE teams SET points = points + ?, games = games + 1 WHERE id = "
                     "(SELECT team_id FROM user_seasons WHERE user_id = ? AND season_id = 1)",
                     {credited, user});
        return id;
    }

    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<server::Conn> conn_;
    console::ReviewRules rules_;
};

TEST_P(ConsoleReviewStore, ListsPlaysAtTheCapFarAboveTheirGamesRangeAndInBursts) {
    int64_t steady = Player("Costante");
    for (int i = 0; i < 30; ++i) Play(steady, 6, 800 + (i * 37) % 400, "2026-12-2" + std::to_string(i % 3) + "T1" + std::to_string(i % 10) + ":00:00Z");
    int64_t lucky = Player("Fortunato <script>");
    int64_t high = Play(lucky, 6, 9000);
    int64_t capped = Play(lucky, 6, 50000);
    int64_t usual = Play(lucky, 6, 1150);
    // Game 3 has too few plays for a usual range: its big score is not judged.
    int64_t few = Play(lucky, 3, 40000);
    int64_t fast = Player("Veloce");
    std::vector<int64_t> burst;
    for (int i = 0; i < 10; ++i) burst.push_back(Play(fast, 2, 500, "2026-12-24T08:2" + std::to_string(i) + ":00Z"));
    int64_t calm = Player("Calmo");
    for (int i = 0; i < 9; ++i) Play(calm, 2, 500, "2026-12-24T08:2" + std::to_string(i) + ":00Z");
    // Ten plays of one player, but over two slices (08:29 and 08:30): no burst.
    int64_t split = Player("Diviso");
    for (int i = 0; i < 10; ++i) Play(split, 2, 500, std::string("2026-12-24T08:") + (i < 5 ? "29" : "30") + ":0" + std::to_string(i) + "Z");

    auto items = console::PlaysToReview(*conn_, 1, rules_);
    std::map<int64_t, std::string> reasons;
    for (const auto& it : items) reasons[it.playId] = console::ReviewReasonText(it.reason);
    EXPECT_EQ(reasons[capped], "al massimo") << "listed once, under its first reason";
    EXPECT_EQ(reasons[high], "fuori scala");
    for (int64_t id : burst) EXPECT_EQ(reasons[id], "raffica") << id;
    EXPECT_EQ(reasons.count(usual), 0u);
    EXPECT_EQ(reasons.count(few), 0u);
    EXPECT_EQ(items.size(), 12u);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_GT(items[i - 1].playId, items[i].playId) << "newest first";
    auto highItem = std::find_if(items.begin(), items.end(), [&](const auto& it) { return it.playId == high; });
    EXPECT_EQ(highItem->player, "Fortunato <script>");
    EXPECT_EQ(highItem->points, 9000);
    EXPECT_EQ(highItem->credited, 13500);
    EXPECT_EQ(highItem->gameId, 6);
}

TEST_P(ConsoleReviewStore, PlaysTheResultCheckMarkedAreListedFirstUnderTheirOwnReason) {
    int64_t player = Player("Segnalato");
    int64_t plain = Play(player, 4, 1200);
    int64_t marked = Play(player, 4, 1300);
    int64_t markedAtCap = Play(player, 4, 50000);
    int64_t cleared = Play(player, 4, 1400);
    conn_->Query("UPDATE plays SET verdict = 'implausible', flagged = 1 WHERE id IN (?, ?)", {marked, markedAtCap});
    // A verdict alone, with the mark cleared, is no reason.
    conn_->Query("UPDATE plays SET verdict = 'mismatch', flagged = 0 WHERE id = ?", {cleared});

    std::map<int64_t, std::string> reasons;
    for (const auto& it : console::PlaysToReview(*conn_, 1, rules_)) reasons[it.playId] = console::ReviewReasonText(it.reason);
    EXPECT_EQ(reasons[marked], "segnalata dalla verifica");
    EXPECT_EQ(reasons[markedAtCap], "segnalata dalla verifica") << "listed once, under its first reason";
    EXPECT_EQ(reasons.count(plain), 0u);
    EXPECT_EQ(reasons.count(cleared), 0u);
}

TEST_P(ConsoleReviewStore, AVoidedPlayLeavesThePlayersAndTheTeamsTotals) {
    int64_t anna = Player("Anna", 2);
    int64_t kept = Play(anna, 4, 1000);   // 1500 credited, 2 credits
    int64_t bad = Play(anna, 4, 20000);   // 30000 credited, 31 credits
    int64_t bruno = Player("Bruno", 2);
    Play(bruno, 4, 10000);                // 15000 credited: Bruno ranks below Anna until the void
    EXPECT_EQ(SqlDenseRank(*conn_, 31500), 1);
    int64_t teamBefore = conn_->Query("SELECT points FROM team_totals WHERE id = 2").Int(0, 0);

    auto v = console::VoidPlay(*conn_, {3, "ezio"}, bad, kReviewNow);
    ASSERT_TRUE(v.Ok()) << v.Error().detail;
    EXPECT_EQ(v.Value().userId, anna);
    EXPECT_EQ(v.Value().credited, 30000);
    EXPECT_EQ(v.Value().playerPoints, 1500);
    EXPECT_EQ(v.Value().teamId, 2);
    EXPECT_EQ(v.Value().teamPoints, teamBefore - 30000);
    server::Rows us = conn_->Query("SELECT points, credits, games_played FROM user_seasons WHERE user_id = ?", {anna});
    EXPECT_EQ(us.Int(0, 0), 1500);
    EXPECT_EQ(us.Int(0, 1), 2);
    EXPECT_EQ(us.Int(0, 2), 1);
    EXPECT_EQ(conn_->Query("SELECT points FROM team_totals WHERE id = 2").Int(0, 0), teamBefore - 30000);
    EXPECT_EQ(conn_->Query("SELECT status FROM plays WHERE id = ?", {bad}).Text(0, 0), "voided");
    EXPECT_EQ(conn_->Query("SELECT status FROM plays WHERE id = ?", {kept}).Text(0, 0), "done");
    EXPECT_EQ(SqlDenseRank(*conn_, 15000), 1) << "Bruno leads now";
    EXPECT_EQ(SqlDenseRank(*conn_, 1500), 2);

    auto log = console::AuditLog(*conn_, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].action, "play.void");
    EXPECT_EQ(log[0].login, "ezio");
    EXPECT_EQ(log[0].target, "play " + std::to_string(bad));
    EXPECT_EQ(log[0].before["playerPoints"], 31500);
    EXPECT_EQ(log[0].after["playerPoints"], 1500);
    EXPECT_EQ(log[0].before["teamPoints"], teamBefore);

    // Once only; and never a play that has no result.
    EXPECT_EQ(console::VoidPlay(*conn_, {3, "ezio"}, bad, kReviewNow).Error().why, console::Refused::exists);
    int64_t pending = conn_->Query(
                               "INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, percent_points, status, "
                               "rolled_at) VALUES (?, 1, 4, 1, 1.0, 100, 'pending', '2026-12-24') RETURNING id",
                               {anna})
                          .Int(0, 0);
    EXPECT_EQ(console::VoidPlay(*conn_, {3, "ezio"}, pending, kReviewNow).Error().why, console::Refused::notFound);
    EXPECT_EQ(console::VoidPlay(*conn_, {3, "ezio"}, 987654, kReviewNow).Error().why, console::Refused::notFound);
    EXPECT_EQ(conn_->Query("SELECT points FROM user_seasons WHERE user_id = ?", {anna}).Int(0, 0), 1500);
    EXPECT_EQ(console::AuditLog(*conn_, 10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Storage, ConsoleReviewStore, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
