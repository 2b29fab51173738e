// The home answer comes from memory: every write must show in the next one, on the server that
// made it and on another server of the same PostgreSQL database, and a server that may have
// missed other servers' writes must not answer from memory.
#include <filesystem>
#include <thread>

#include "tests/server/Relay.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

Response Home(Client& client, const std::string& jwt) {
    return client.Post("user/users/home", std::string(), jwt);
}

int64_t Roll(Client& client, const Player& who) {
    Response r = client.Post("game/games/roll", json{{"mondoId", who.season}}, who.jwt);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.status == 200 ? r.json["userPlayed"]["id"].get<int64_t>() : 0;
}

void Play(Client& client, const Player& who, int points) {
    int64_t play = Roll(client, who);
    Response r = client.Post("game/games/setResult", json{{"id", play}, {"points", points}}, who.jwt);
    EXPECT_EQ(r.status, 200) << r.body;
}

// Asks until the answer tells the truth: another server's writes arrive as notifications.
std::string AwaitCurrentHome(Client& client, const std::string& jwt, server::Conn& conn, int64_t userId) {
    std::string wrong;
    auto deadline = std::chrono::steady_clock::now() + 3s;
    do {
        Response r = Home(client, jwt);
        wrong = r.status == 200 ? HomeMismatch(r.json, conn, userId) : "status " + std::to_string(r.status);
        if (wrong.empty()) return wrong;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return wrong;
}

class HomeAnswer : public ServerSuite {};

TEST_P(HomeAnswer, EveryWriteShowsInTheNextHomeAnswer) {
    Client client(*server_);
    auto conn = server_->Db();
    Player p = SignIn(client, *server_, "cached", "Carla", "lombardia");
    Player mate = SignIn(client, *server_, "mate", "Rita", "lombardia");
    // Two answers a step: the second comes from memory, where a stale entry would show.
    auto check = [&](const std::string& step, const std::string& jwt) {
        json last;
        for (int i = 0; i < 2; ++i) {
            Response r = Home(client, jwt);
            EXPECT_EQ(r.status, 200) << step << ": " << r.body;
            EXPECT_EQ(HomeMismatch(r.json, *conn, p.userId), "") << step << ", answer " << i + 1;
            EXPECT_FALSE(r.json.contains("coupon")) << step;
            last = r.json;
        }
        return last;
    };
    check("after the sign-in", p.jwt);

    int64_t play = Roll(client, p);
    json h = check("after a roll", p.jwt);
    EXPECT_EQ(h["userGame"]["numGiocate"], 4);
    EXPECT_EQ(h["userGame"]["numPending"], 1);

    ASSERT_EQ(client.Post("game/games/setResult", json{{"id", play}, {"points", 2000}}, p.jwt).status, 200);
    h = check("after a result", p.jwt);
    EXPECT_NE(h["userGame"]["points"], "0");
    EXPECT_EQ(h["userGame"]["numPending"], 0);
    EXPECT_EQ(h["userGame"]["position"], 1);

    // A teammate's bigger result raises the team's points and moves the player down.
    Play(client, mate, 40000);
    h = check("after a teammate's result", p.jwt);
    EXPECT_EQ(h["userGame"]["position"], 2);

    // Past the first coupon's threshold: offered on the very next answer, then never again.
    Play(client, p, 6000);
    Response offered = Home(client, p.jwt);
    EXPECT_TRUE(offered.json.contains("coupon")) << offered.body;
    EXPECT_EQ(HomeMismatch(offered.json, *conn, p.userId), "");
    check("after the coupon was offered", p.jwt);

    // A sign-in from another region's store with a new name moves the player.
    Player moved = SignIn(client, *server_, "cached", "Carlotta", "piemonte");
    h = check("after a team move", moved.jwt);
    EXPECT_EQ(h["user"]["name"], "Carlotta");
    EXPECT_NE(h["team"]["id"], offered.json["team"]["id"]);
    EXPECT_FALSE(h["userGame"]["isNewTeam"]) << "announced by the sign-in answer only";

    // A newcomer in the same region changes the team's members.
    SignIn(client, *server_, "newcomer", "Nino", "piemonte");
    check("after a newcomer joined the team", moved.jwt);
}

INSTANTIATE_TEST_SUITE_P(Storage, HomeAnswer, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

TEST(TwoServersHome, WritesThroughOneServerShowInTheOthersHomeAnswer) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase db("postgres", dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    TestServer::Options o;
    o.db = db.Url();
    TestServer a(dir, o);
    o.seed = false;
    TestServer b(dir, o);  // the same data folder: the same secrets, so tokens work on both
    Client ca(a), cb(b);
    auto conn = a.Db();
    Player p = SignIn(ca, a, "roaming", "Paola", "lombardia");
    ASSERT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "");
    ASSERT_EQ(Home(ca, p.jwt).status, 200);  // now from the first server's memory

    int64_t play = Roll(cb, p);
    EXPECT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "") << "a roll through the other server";
    ASSERT_EQ(cb.Post("game/games/setResult", json{{"id", play}, {"points", 2000}}, p.jwt).status, 200);
    EXPECT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "") << "a result through the other server";
    Player mate = SignIn(cb, b, "mate", "Marta", "lombardia");
    EXPECT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "") << "a new teammate through the other server";
    Play(cb, mate, 30000);
    EXPECT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "")
        << "a teammate's result through the other server";
    Player moved = SignIn(cb, b, "roaming", "Paola", "piemonte");
    EXPECT_EQ(AwaitCurrentHome(ca, moved.jwt, *conn, p.userId), "") << "a team move through the other server";
    a.Kill();
    b.Kill();
    std::filesystem::remove_all(dir);
}

TEST(HomeCacheOutage, AServerThatCannotFollowTheOthersDoesNotAnswerFromMemory) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase db("postgres", dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    Relay relay(Relay::PortOf(db.Url()));
    TestServer::Options o;
    o.db = relay.Through(db.Url());
    TestServer a(dir, o);
    o.db = db.Url();
    o.seed = false;
    TestServer b(dir, o);
    Client ca(a), cb(b);
    auto conn = b.Db();
    Player p = SignIn(ca, a, "cut-off", "Ugo");
    ASSERT_EQ(AwaitCurrentHome(ca, p.jwt, *conn, p.userId), "");
    ASSERT_EQ(Home(ca, p.jwt).status, 200);  // now from the first server's memory

    // The first server loses the database, notifications included; the second writes on.
    relay.Cut();
    std::this_thread::sleep_for(700ms);
    Play(cb, p, 1500);
    Response during = Home(ca, p.jwt);
    EXPECT_TRUE(during.status != 200 || HomeMismatch(during.json, *conn, p.userId).empty())
        << "a stale answer from memory while the other server's writes cannot be followed";

    // The missed notification never comes: once back, the answer must be read again.
    relay.Restore();
    Response back;
    auto deadline = std::chrono::steady_clock::now() + 15s;
    while ((back = Home(ca, p.jwt)).status != 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(back.status, 200) << "the service recovers when the database returns";
    EXPECT_EQ(HomeMismatch(back.json, *conn, p.userId), "");
    std::this_thread::sleep_for(1500ms);  // the follower is surely back and the cache filled again
    for (int i = 0; i < 2; ++i) EXPECT_EQ(HomeMismatch(Home(ca, p.jwt).json, *conn, p.userId), "");
    a.Kill();
    b.Kill();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
