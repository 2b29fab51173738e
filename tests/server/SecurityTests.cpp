// Refresh rotation, reuse detection, the grace window, rate limits, secrets on disk, logs.
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

class Security : public ServerSuite {
protected:
    // Replaces the base settings whole. A grace of 1 is short enough for the replay test to
    // outlast it with a 2.1 s sleep.
    std::map<std::string, std::string> Env() override { return {{"GIOSTRA_REFRESH_GRACE", "1"}}; }
};

// Spends the sign-in's token for t1 and t1 for t2, then replays the first one late: the answer is
// 403, and the unused t2 dies with it.
TEST_P(Security, RefreshRotatesAndReuseRevokesTheFamily) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "rotator");
    Response r1 = client.Post("user/users/refresh", json{{"refreshToken", p.refresh}});
    ASSERT_EQ(r1.status, 200) << r1.body;
    std::string t1 = r1.json["refreshToken"], j1 = r1.json["jwtToken"];
    EXPECT_NE(t1, p.refresh);
    // At six bits a character, 43 characters hold 258 bits and 42 only 252.
    EXPECT_GE(t1.size(), 43u) << "at least 256 bits of MAC";
    EXPECT_EQ(client.Post("user/users/home", std::string(), j1).status, 200);
    Response r2 = client.Post("user/users/refresh", json{{"refreshToken", t1}});
    ASSERT_EQ(r2.status, 200);
    std::string t2 = r2.json["refreshToken"];
    // The database keeps no token, only the family's generation.
    auto conn = server_->Db();
    server::Rows rows = conn->Query("SELECT gen, revoked FROM refresh_families");
    ASSERT_EQ(rows.size(), 1u);
    // Two refreshes, from the sign-in's token to t1 to t2, have moved the generation from 0 to 2.
    EXPECT_EQ(rows.Int(0, 0), 2);
    // Past the grace window the first token is a replay: the whole family ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    Response replay = client.Post("user/users/refresh", json{{"refreshToken", p.refresh}});
    EXPECT_EQ(replay.status, 403);
    EXPECT_TRUE(replay.json["error"].is_string());
    // t2 is the newest token and was never used, so its refusal comes from the revoked family and
    // not from its age.
    EXPECT_EQ(client.Post("user/users/refresh", json{{"refreshToken", t2}}).status, 403);
    // Read before the next sign-in, which adds a second family that this unfiltered query could
    // return instead.
    EXPECT_EQ(conn->Query("SELECT revoked FROM refresh_families").Int(0, 0), 1);
    // A new sign-in starts a new family.
    Player again = SignIn(client, *server_, "rotator");
    EXPECT_EQ(client.Post("user/users/refresh", json{{"refreshToken", again.refresh}}).status, 200);
}

TEST_P(Security, TwentyParallelRefreshesMintOneSuccessor) {
    Player p;
    {
        Client client(*server_);
        p = SignIn(client, *server_, "racer");
    }
    // Sized up front so that each thread writes its own element with no lock and no reallocation;
    // the answers are read after the joins.
    std::vector<Response> answers(20);
    std::vector<std::thread> threads;
    for (int i = 0; i < 20; ++i)
        threads.emplace_back([&, i] {
            Client c(*server_);
            answers[i] = c.Post("user/users/refresh", json{{"refreshToken", p.refresh}});
        });
    for (auto& t : threads) t.join();
    std::set<std::string> successors;
    for (const auto& a : answers) {
        ASSERT_EQ(a.status, 200) << a.body << a.error;
        successors.insert(a.json["refreshToken"]);
    }
    EXPECT_EQ(successors.size(), 1u) << "a retry within the grace window gets the same successor";
    auto conn = server_->Db();
    // Twenty requests moved the generation once, from 0 to 1: the other nineteen were served as
    // retries.
    EXPECT_EQ(conn->Query("SELECT gen FROM refresh_families").Int(0, 0), 1);
    Client c(*server_);
    EXPECT_EQ(c.Post("user/users/refresh", json{{"refreshToken", *successors.begin()}}).status, 200);
}

TEST_P(Security, SecretsArePrivateAndTokensStayOutOfTheLog) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "quiet");
    Response r = client.Post("user/users/refresh", json{{"refreshToken", p.refresh}});
    client.Post("game/games/roll", json{{"mondoId", "bad"}}, p.jwt);
    server_->Stop();
    for (const char* name : {"host_secret", "access_secret", "refresh_secret"}) {
        struct stat st{};
        ASSERT_EQ(stat((dir_ + "/secrets/" + name).c_str(), &st), 0) << name;
        // The mask drops the file type bits, leaving read and write for the owner and nothing for
        // group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    struct stat key{};
    ASSERT_EQ(stat((dir_ + "/tls/key.pem").c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    std::ifstream log(dir_ + "/server.log");
    std::stringstream text;
    text << log.rdbuf();
    // Searches for the last 20 characters, so a line holding just a token's end fails too; a token
    // shorter than 20 would make substr throw.
    for (const std::string& secret : {p.jwt, p.refresh, r.json["refreshToken"].get<std::string>()})
        EXPECT_EQ(text.str().find(secret.substr(secret.size() - 20)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storage, Security, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

class RateLimit : public ServerSuite {
protected:
    std::map<std::string, std::string> Env() override { return {{"GIOSTRA_AUTH_RATE_PER_MINUTE", "6"}}; }
};

// The sign-in and the five calls in the loop use up the limit of 6, so the seventh gets 429. The
// refresh is the first one sent, so its 429 shows that it draws on the same count as the sign-ins.
TEST_P(RateLimit, SignInAndRefreshAreLimitedPerAddressOthersAreNot) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "limited");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(client.Post("user/users/auth", json{{"token", server_->HostToken("limited", "L")}}).status, 200);
    Response limited = client.Post("user/users/auth", json{{"token", server_->HostToken("limited", "L")}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_TRUE(limited.json["error"].is_string());
    EXPECT_EQ(client.Post("user/users/refresh", json{{"refreshToken", p.refresh}}).status, 429);
    // The rest of the API keeps working for the signed-in player.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(client.Post("user/users/home", std::string(), p.jwt).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Storage, RateLimit, testing::Values("sqlite"), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
