// The in-memory rank index against brute-force SQL, the ranking endpoint over many users, two
// servers on one PostgreSQL database, and a database outage.
#include <random>
#include <thread>

#include "server/RankIndex.h"
#include "server/Schema.h"
#include "server/Seed.h"
#include "tests/server/Relay.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

// Each test takes a storage backend's name as its parameter and works on that database directly,
// with no server process, so the index is compared with SQL inside the test itself.
class Ranks : public testing::TestWithParam<std::string> {};

// Every round compares ranks first and raises totals afterwards, so one round's raises are what
// the next round checks. The index never reads the database here: it knows just what Raise told
// it, so each change has to be made in both places.
TEST_P(Ranks, IndexAgreesWithBruteForceSqlThroughUpdates) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase db(GetParam(), dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    auto conn = db.Connect();
    server::Migrate(*conn);
    server::LoadSeed(*conn, server::EmbeddedSeed());
    server::AddSyntheticUsers(*conn, 1, 1500, 7);
    server::RankIndex index;
    server::Rows all = conn->Query("SELECT user_id, points FROM user_seasons WHERE season_id = 1");
    for (size_t r = 0; r < all.size(); ++r) index.Raise(all.Int(r, 0), all.Int(r, 1));
    // The index holds one entry per user, not one per distinct total. Stopping here also keeps the
    // loops below from passing on an empty table.
    ASSERT_EQ(index.Size(), 1500u);
    // A fixed seed repeats the same picks on every run, so a failure can be reproduced.
    std::mt19937 rng(3);
    for (int round = 0; round < 3; ++round) {
        // Totals are read again each round because the previous round changed them. SqlDenseRank
        // is asked with the total from this snapshot, so an old snapshot would give the rank of a
        // total the user no longer has.
        server::Rows rows = conn->Query("SELECT user_id, points FROM user_seasons WHERE season_id = 1");
        // Each check costs an SQL query, so a sample stands for all: 1500 rows in steps of 7 give
        // 215 users a round.
        for (size_t r = 0; r < rows.size(); r += 7)
            ASSERT_EQ(index.RankOfUser(rows.Int(r, 0)), SqlDenseRank(*conn, rows.Int(r, 1)))
                << "round " << round << " user " << rows.Int(r, 0);
        // Raise some totals onto existing values (ties) and past the top.
        server::InTransaction(*conn, [&] {
            // The 200 updates share one transaction, and the next round's SELECT runs after it has
            // ended.
            for (int k = 0; k < 200; ++k) {
                size_t i = rng() % rows.size();
                // Every tenth pick, 20 of the 200, adds 100000 to the user's own total. The other
                // 180 copy the total of a random user, which makes ties: a user at 700 raised to
                // another's 900 must share that dense rank.
                int64_t target = k % 10 == 0 ? rows.Int(i, 1) + 100000 : rows.Int(rng() % rows.size(), 1);
                // The comparison uses the snapshot taken before the transaction, so it can't see
                // an earlier raise in the same round. A user at 500 raised to 900 and then given
                // 700 passes here, as 700 is above 500, but the UPDATE's last condition finds 900
                // and changes nothing, and Raise must likewise keep 900.
                if (target <= rows.Int(i, 1)) continue;
                // Totals only grow: a user picked twice keeps the higher one, as the index does.
                conn->Query("UPDATE user_seasons SET points = ? WHERE user_id = ? AND season_id = 1 AND points < ?",
                            {target, rows.Int(i, 0), target});
                index.Raise(rows.Int(i, 0), target);
            }
        });
    }
    // Late news never lowers a total.
    int64_t user = all.Int(0, 0);
    // The rank is read after all the rounds, since the raises have moved users since the first
    // snapshot. Only the user's id is taken from that snapshot.
    int64_t rank = index.RankOfUser(user);
    index.Raise(user, 0);
    EXPECT_EQ(index.RankOfUser(user), rank);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Storage, Ranks, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

// The database is filled by the server program's own seed command, run as a separate process, and
// the server starts only once that has ended. The tests therefore meet 2000 users who were there
// before the server came up.
class Ranking : public ServerSuite {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        // A skip inside SetUp also keeps the test body from running, so no test touches server_
        // when it was never started.
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        std::vector<std::string> args = {ServerBinary(), "seed", "--data", dir_, "--users", "2000"};
        // An empty URL means a backend that needs nothing but the data folder, so the --db option
        // is left out.
        if (!database_->Url().empty()) args.insert(args.end(), {"--db", database_->Url()});
        std::string err;
        ASSERT_EQ(RunProgram(args, nullptr, &err), 0) << err;
        StartServer({}, false);
    }
};

// One result of 1500 leaves the newcomer below the top 50, so the answer must carry an extra row
// for the caller. Ranks are checked against SQL twice: in the setResult answer and in every row of
// the ranking.
TEST_P(Ranking, PersonalRankingMatchesSqlDenseRanksAndAddsTheCallersRow) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "newcomer", "Nuovo");
    Response roll = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(roll.status, 200);
    Response result = client.Post("game/games/setResult", json{{"id", roll.json["userPlayed"]["id"]}, {"points", 1500}}, p.jwt);
    ASSERT_EQ(result.status, 200);
    auto conn = server_->Db();
    // Totals and ranks travel as strings in the JSON, so totals are parsed before SQL is asked and
    // ranks are turned back into text before they are compared.
    int64_t mine = std::stoll(result.json["pointsTotal"].get<std::string>());
    EXPECT_EQ(result.json["rank"], std::to_string(SqlDenseRank(*conn, mine)));
    Response ranking = client.Post("game/games/getUsersRanking", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(ranking.status, 200);
    const json& rows = ranking.json["ranking"];
    ASSERT_EQ(rows.size(), 51u) << "the top 50 and the caller";
    // Starting at the largest value lets the first row pass whatever its total. Equal neighbours
    // are allowed because ties share a rank.
    int64_t previous = INT64_MAX;
    for (const auto& row : rows) {
        int64_t points = std::stoll(row["user"]["points"].get<std::string>());
        EXPECT_EQ(row["order"], std::to_string(SqlDenseRank(*conn, points)));
        // The caller's row is told apart by its address, which works because the loop takes
        // references into the array. It is left out of the order check, but its rank has been
        // compared with SQL above.
        if (&row != &rows.back()) {
            EXPECT_LE(points, previous) << "best first";
            previous = points;
        }
    }
    EXPECT_EQ(rows.back()["user"]["id"], p.userId);
    EXPECT_EQ(rows.back()["user"]["name"], "Nuovo");
}

// The top rows are kept in memory between calls: a result that enters them and a sign-in that
// renames one of their players must show in the very next answer, from memory or not.
TEST_P(Ranking, TheKeptTopShowsAResultEnteringItAndANewNameAtOnce) {
    Client client(*server_);
    Player viewer = SignIn(client, *server_, "viewer", "Spettatore");
    ASSERT_EQ(client.Post("user/users/home", json::object(), viewer.jwt).status, 200);  // its row in memory
    auto conn = server_->Db();
    // SQL is read once for each step and compared with two answers in a row. An ASSERT that fails
    // in here leaves only the lambda, so the test goes on to its next step.
    auto expectTopAsInTheDatabase = [&](const char* step) {
        // Ties are ordered by user id, so the comparison row by row has one right outcome, and the
        // endpoint has to break ties the same way.
        server::Rows top = conn->Query(
            "SELECT us.user_id, u.name, us.points FROM user_seasons us JOIN users u ON u.id = us.user_id "
            "WHERE us.season_id = 1 ORDER BY us.points DESC, us.user_id LIMIT 50");
        for (int call = 0; call < 2; ++call) {  // the second from what the first left in memory
            Response ranking = client.Post("game/games/getUsersRanking", json{{"mondoId", viewer.season}}, viewer.jwt);
            ASSERT_EQ(ranking.status, 200) << step;
            const json& rows = ranking.json["ranking"];
            ASSERT_EQ(rows.size(), 51u) << step;
            // This covers the rows SQL returned, at most 50. The 51st belongs to the viewer, who
            // has no result and stays outside the top, and is checked after the loop.
            for (size_t r = 0; r < top.size(); ++r) {
                EXPECT_EQ(rows[r]["user"]["id"], top.Int(r, 0)) << step << ", row " << r;
                EXPECT_EQ(rows[r]["user"]["name"], top.Text(r, 1)) << step << ", row " << r;
                EXPECT_EQ(rows[r]["user"]["points"], std::to_string(top.Int(r, 2))) << step << ", row " << r;
            }
            EXPECT_EQ(rows.back()["user"]["id"], viewer.userId) << step;
        }
    };
    // This call also fills the kept rows, so the results below must change a top that is already
    // in memory.
    expectTopAsInTheDatabase("before");
    Player climber = SignIn(client, *server_, "climber", "Scalatore");
    // Checking after each of the three results covers a player who comes into the kept rows and
    // one whose total changes again later.
    for (int i = 0; i < 3; ++i) {
        Response roll = client.Post("game/games/roll", json{{"mondoId", climber.season}}, climber.jwt);
        ASSERT_EQ(roll.status, 200);
        ASSERT_EQ(client.Post("game/games/setResult", json{{"id", roll.json["userPlayed"]["id"]}, {"points", 50000}},
                              climber.jwt)
                      .status,
                  200);
        expectTopAsInTheDatabase("after a result");
    }
    // Only strictly greater totals are counted, so a tie for first place would pass too.
    ASSERT_EQ(conn->Query("SELECT COUNT(*) FROM user_seasons WHERE points > (SELECT points FROM user_seasons WHERE "
                          "user_id = ?)",
                          {climber.userId})
                  .Int(0, 0),
              0)
        << "the climber leads, so the renaming below touches a kept row";
    // The same account signs in under a new name, which renames the player without any new result.
    // The returned player isn't needed, because the checks use the viewer's token.
    SignIn(client, *server_, "climber", "Scalatore Rinominato");
    expectTopAsInTheDatabase("after a new name");
}

// Once the top rows are kept and the caller's row is in the home cache, a well-formed request
// of the caller's season is answered from memory on the network thread (the module sends the
// season as a plain non-negative number); a request its handler must refuse never is.
TEST_P(Ranking, AWellFormedRequestIsAnsweredFromMemoryOnceTheTopIsKept) {
    Client client(*server_);
    const std::string base = server_->BaseUrl();
    // The metrics page lies beside the API, not under it, so the trailing "api/" is cut off. This
    // relies on BaseUrl ending in exactly those four characters.
    Client scraper(base.substr(0, base.size() - std::string("api/").size()), server_->CaFile());
    // The leading newline and the trailing space make the whole name match at the start of a line,
    // not a comment line or a longer name. The value starts after both: for "\nabc 7" found at 0,
    // 0 + 3 + 2 is the index of the 7. A missing counter fails the test and gives -1.
    auto count = [&](const std::string& name) {
        Response m = scraper.Get("metrics");
        EXPECT_EQ(m.status, 200);
        size_t at = m.body.find("\n" + name + " ");
        EXPECT_NE(at, std::string::npos) << name;
        return at == std::string::npos ? -1.0 : std::stod(m.body.substr(at + name.size() + 2));
    };
    Player viewer = SignIn(client, *server_, "viewer", "Spettatore");
    ASSERT_EQ(client.Post("user/users/home", json::object(), viewer.jwt).status, 200);  // its row in memory
    Response first = client.Post("game/games/getUsersRanking", json{{"mondoId", viewer.season}}, viewer.jwt);
    ASSERT_EQ(first.status, 200);  // keeps the top rows
    // Both counters are read after the request that filled the memory, so the differences below
    // count later requests only.
    const double hits = count("giostra_ranking_cache_hits_total");
    const double misses = count("giostra_ranking_cache_misses_total");
    Response again = client.Post("game/games/getUsersRanking", "{\"mondoId\":" + std::to_string(viewer.season) + "}",
                                 viewer.jwt);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body) << "the same bytes from memory";
    EXPECT_EQ(count("giostra_ranking_cache_hits_total"), hits + 1);
    EXPECT_EQ(count("giostra_ranking_cache_misses_total"), misses);
    struct Refused {
        std::string body;
        long status;
    };
    // If the viewer's season is 1, the bodies send 2, the string "1", 1.5, a number too large and
    // no season at all. The first is well formed but names another season, hence 404 where the
    // others get 400.
    const Refused refused[] = {
        {"{\"mondoId\":" + std::to_string(viewer.season + 1) + "}", 404},
        {"{\"mondoId\":\"" + std::to_string(viewer.season) + "\"}", 400},
        {"{\"mondoId\":" + std::to_string(viewer.season) + ".5}", 400},
        {"{\"mondoId\":18446744073709551615}", 400},  // beyond int64: reads as -1 there
        {"{}", 400},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(client.Post("game/games/getUsersRanking", r.body, viewer.jwt).status, r.status) << r.body;
    }
    EXPECT_EQ(count("giostra_ranking_cache_hits_total"), hits + 1) << "no refused request is answered from memory";
    // Each refused request must reach the handler and count as one miss, so the five bodies raise
    // the misses by five. The single extra hit above comes from the repeated request.
    EXPECT_EQ(count("giostra_ranking_cache_misses_total"), misses + std::size(refused));
}

INSTANTIATE_TEST_SUITE_P(Storage, Ranking, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

// The second server answers all the ranking requests here, while both results are recorded through
// the first. The leader's drop from 1 to 2 can therefore show only if the news travels between the
// servers.
TEST(TwoServers, AResultThroughOneShowsInTheOthersRanksWithinASecond) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase db("postgres", dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    TestServer::Options o;
    o.db = db.Url();
    TestServer a(dir, o);
    Client ca(a);
    Player leader = SignIn(ca, a, "leader", "Prima");
    Response roll = ca.Post("game/games/roll", json{{"mondoId", leader.season}}, leader.jwt);
    ASSERT_EQ(ca.Post("game/games/setResult", json{{"id", roll.json["userPlayed"]["id"]}, {"points", 1000}}, leader.jwt).status,
              200);
    // The second server shares the data folder's secrets and primes from the database.
    o.seed = false;
    // It starts after the leader's result was recorded, so it can learn that total from the
    // database. Only the chaser's later result has to reach it while it is running.
    TestServer b(dir, o);
    Client cb(b);
    Player chaser = SignIn(cb, b, "chaser", "Seconda");
    // An absent user gives an empty string, which matches no rank. The return type is spelled out
    // because one branch returns a JSON value and the other a string literal.
    auto orderOf = [&](const json& rows, int64_t user) -> std::string {
        for (const auto& row : rows)
            if (row["user"]["id"] == user) return row["order"];
        return "";
    };
    Response before = cb.Post("game/games/getUsersRanking", json{{"mondoId", leader.season}}, chaser.jwt);
    // The chaser has no result yet, so the leader must be first. Without this check, a "2" seen
    // later would not prove that anything moved.
    ASSERT_EQ(orderOf(before.json["ranking"], leader.userId), "1");
    // A bigger result recorded through the first server...
    roll = ca.Post("game/games/roll", json{{"mondoId", chaser.season}}, chaser.jwt);
    // The chaser signed in on the second server, yet the first accepts the token because both use
    // the same secrets. 40000 points against 1000 put the chaser ahead.
    ASSERT_EQ(ca.Post("game/games/setResult", json{{"id", roll.json["userPlayed"]["id"]}, {"points", 40000}}, chaser.jwt).status,
              200);
    // ...moves the leader down in the second server's ranks.
    auto start = std::chrono::steady_clock::now();
    std::string seen;
    // Polling goes on for 3 seconds although the limit is 1, so a late update fails only the time
    // check, while one that never comes also fails the check on the rank.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        Response r = cb.Post("game/games/getUsersRanking", json{{"mondoId", leader.season}}, chaser.jwt);
        seen = orderOf(r.json["ranking"], leader.userId);
        if (seen == "2") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(seen, "2");
    EXPECT_LT(elapsed, std::chrono::seconds(1));
    // Both servers are stopped before the data folder they share is deleted.
    a.Kill();
    b.Kill();
    std::filesystem::remove_all(dir);
}

TEST(DatabaseOutage, AnswersServiceUnavailableAtOnceAndRecoversByItself) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase db("postgres", dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    Relay relay(Relay::PortOf(db.Url()));
    TestServer::Options o;
    // The server reaches PostgreSQL only through the relay, so cutting the relay takes the
    // database away while the database itself keeps running.
    o.db = relay.Through(db.Url());
    TestServer server(dir, o);
    Client client(server);
    Player p = SignIn(client, server, "outage");
    ASSERT_EQ(client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt).status, 200);

    relay.Cut();
    // The outage is tried three times in a row, so a quick failure is required of later requests
    // too, not just of the first one after the cut.
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        Response r = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
        EXPECT_EQ(r.status, 503) << r.body << r.error;
        // The type is tested first because indexing a JSON value that isn't an object by name can
        // throw, which would hide the body this check prints.
        EXPECT_TRUE(r.json.is_object() && r.json["error"].is_string()) << r.body;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "no hung request";
    }
    relay.Restore();
    long status = 0;
    auto start = std::chrono::steady_clock::now();
    // Status starts at 0, so at least one request is sent. The server isn't restarted: it has to
    // find the database again within 15 seconds while requests keep coming.
    while (status != 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        status = client.Post("user/users/home", std::string(), p.jwt).status;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200) << "the service recovers when the database returns";
    server.Kill();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
