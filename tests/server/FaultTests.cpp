// The server under faults: a player the database no longer knows, malformed HTTP framing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

class Faults : public ServerSuite {};

// The database lost the player (restored from an older copy, or removed and seeded again) while
// the module still holds a valid access token: every signed-in call answers 403, as for a bad
// token, so that the module signs in again; none answers 500 and none writes.
TEST_P(Faults, AForgottenPlayerIsRefusedLikeABadTokenOnEverySignedInCallAndNothingIsWritten) {
    Client client(*server_);
    Player me = SignIn(client, *server_, "forgotten");
    ASSERT_EQ(client.Post("game/games/roll", json{{"mondoId", me.season}}, me.jwt).status, 200);
    ASSERT_EQ(server_->Stop(), 0);
    {
        auto conn = server_->Db();
        for (const char* table : {"plays", "refresh_families", "user_coupons", "user_seasons", "users"})
            conn->Query(std::string("DELETE FROM ") + table + (std::string(table) == "users" ? " WHERE id = ?" : " WHERE user_id = ?"),
                        {me.userId});
    }
    server_->Start();
    Client fresh(*server_);
    const std::vector<int64_t> before = Snapshot();
    const std::string season = json{{"mondoId", me.season}}.dump();
    struct Case {
        const char* method;
        std::string path, body;
    } cases[] = {
        {"POST", "user/users/home", ""},
        {"POST", "game/games/roll", season},
        {"POST", "game/games/games", season},
        {"POST", "game/games/getUsersRanking", json{{"mondoId", me.season}, {"page", 0}}.dump()},
        {"POST", "game/games/getTeamsRanking", season},
        {"POST", "game/games/history", json{{"mondoId", me.season}, {"hideDay", false}}.dump()},
        {"POST", "game/utilities/faq", season},
        {"POST", "game/utilities/getListEditorialContent", season},
        {"GET", "game/utilities/getEditorialContent/1", ""},
        {"POST", "game/utilities/getCountCredits", season},
        {"POST", "game/games/setResult", json{{"id", 1}, {"points", 100}}.dump()},
        {"POST", "game/games/getQuiz", json{{"id", 1}}.dump()},
        {"POST", "game/games/getParole", json{{"id", 1}}.dump()},
        {"POST", "game/games/getQuizDemo", ""},
        {"GET", "brivo/app/getInfo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Response r = fresh.Send(c.method, c.path, c.body, {"authorization: " + me.jwt, "content-type: application/json"});
        EXPECT_EQ(r.status, 403) << r.body;
        EXPECT_TRUE(r.json.is_object() && r.json["error"].is_string()) << r.body;
    }
    EXPECT_EQ(Snapshot(), before);
    // Signing in again makes the player anew, and the new token is served.
    Player again = SignIn(fresh, *server_, "forgotten");
    EXPECT_EQ(fresh.Post("user/users/home", std::string(), again.jwt).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Storage, Faults, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

int ConnectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes the connection (or 5 s pass: then `closed` is false).
std::string ReadToClose(int fd, bool* closed) {
    std::string s;
    char buf[4096];
    *closed = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            *closed = true;
            break;
        }
        s.append(buf, static_cast<size_t>(n));
    }
    return s;
}

// Framing the HTTP rules say a server must refuse with 400 gets the service's JSON error and the
// connection closed; a well-formed request on a new connection is served as ever.
TEST(Framing, ContentLengthAndFieldNameFaultsAre400ThenClosed) {
    const std::string dir = TestServer::NewDataDir();
    TestServer::Options o;
    o.plainHttp = true;
    TestServer server(dir, o);
    const std::string head = "POST /api/user/users/home HTTP/1.1\r\nHost: x\r\n";
    struct Case {
        const char* what;
        std::string headers;
    } cases[] = {
        {"not a number", "Content-Length: abc\r\n"},
        {"negative", "Content-Length: -5\r\n"},
        {"beyond 64 bits", "Content-Length: 99999999999999999999999\r\n"},
        {"twice, different values", "Content-Length: 2\r\nContent-Length: 3\r\n"},
        {"space before the colon", "Content-Type : application/json\r\nContent-Length: 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = ConnectTo(server.Port());
        ASSERT_GE(fd, 0);
        const std::string request = head + c.headers + "\r\n{}";
        ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
        ::shutdown(fd, SHUT_WR);  // all sent: the server need not wait for more before it closes
        bool closed = false;
        const std::string answer = ReadToClose(fd, &closed);
        ::close(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
        const size_t body = answer.find("\r\n\r\n");
        ASSERT_NE(body, std::string::npos) << answer;
        const json error = json::parse(answer.substr(body + 4), nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << answer;
        EXPECT_TRUE(closed) << "the connection stays open after the refusal";
    }
    // The same value sent twice is one length, and a sound request is answered normally.
    int fd = ConnectTo(server.Port());
    ASSERT_GE(fd, 0);
    const std::string sound = head + "Content-Length: 2\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    ASSERT_EQ(::write(fd, sound.data(), sound.size()), static_cast<ssize_t>(sound.size()));
    bool closed = false;
    const std::string answer = ReadToClose(fd, &closed);
    ::close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << "no token: the usual refusal, " << answer;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test

namespace giostra::test {
namespace {

// The data folder turns read-only under a write load and writable again (a preloaded shim makes
// it behave like a read-only mount: see ReadOnlyDiskShim.c). During the fault every write is
// refused with 503 and reads go on; within 2 s after it every write succeeds again, with no
// restart; no acknowledged result is lost and the database is intact.
TEST(ReadOnlyDisk, WritesAre503DuringTheFaultReadsGoOnAndWritesHealWithinTwoSeconds) {
    const std::string dir = TestServer::NewDataDir();
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Half the players start with the fault, so that the server opens connections while the folder
    // is read-only (SQLite then opens them read-only without a word).
    constexpr int kPlayers = 8;
    TestServer::Options o;
    o.env = {{"LD_PRELOAD", GIOSTRA_READONLY_SHIM},
             {"GIOSTRA_FAULT_DIR", dir},
             {"GIOSTRA_TURNS_PER_DAY", "100000"},
             {"GIOSTRA_DB_THREADS", std::to_string(kPlayers)},
             // The shim is preloaded ahead of the sanitizer's runtime in the test build.
             {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
    TestServer server(dir, o);
    std::vector<Player> players;
    {
        Client client(server);
        for (int i = 0; i < kPlayers; ++i) players.push_back(SignIn(client, server, "disk-" + std::to_string(i)));
    }
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::atomic<Clock::rep> faultOn{0}, faultOff{0};  // 0: not yet
    std::map<int64_t, int64_t> acknowledged;          // play -> credited, answered 200
    std::vector<std::string> wrong;                   // what broke the rules, for the failure message
    auto note = [&](const std::string& what) {
        std::lock_guard lock(mutex);
        if (wrong.size() < 20) wrong.push_back(what);
    };
    // Where a moment falls: 0 before the fault, 1 within it (past a margin for requests in flight
    // at the switch), 2 healed (2 s after its end), -1 in a margin.
    auto phaseAt = [&](Clock::time_point t) {
        const auto on = faultOn.load(), off = faultOff.load();
        const auto at = t.time_since_epoch().count();
        const auto margin = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(100)).count();
        if (!on || at < on) return 0;
        if (!off) return at > on + margin ? 1 : -1;
        if (at < off) return at > on + margin ? 1 : -1;
        return at > off + std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(2)).count() ? 2 : -1;
    };
    // The phase of a request that started at `t` and has just been answered: one phase throughout.
    auto phase = [&](Clock::time_point t) {
        const int first = phaseAt(t);
        return first == phaseAt(Clock::now()) ? first : -1;
    };
    std::atomic<int> faultWrites{0}, healedWrites{0}, faultReads{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            while (i >= kPlayers / 2 && !faultOn && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Client c(server);
            const Player& p = players[i];
            for (int n = 0; !stop && n < 20000; ++n) {
                const auto started = Clock::now();
                Response roll = c.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
                const int rollPhase = phase(started);
                if (rollPhase == 1) {
                    ++faultWrites;
                    if (roll.status != 503) note("roll in the fault: " + std::to_string(roll.status));
                } else if (rollPhase == 0 || rollPhase == 2) {
                    if (roll.status != 200) note("roll outside the fault (phase " + std::to_string(rollPhase) + "): " + std::to_string(roll.status) + " " + roll.body);
                    if (rollPhase == 2) ++healedWrites;
                }
                if (roll.status == 200) {
                    const int64_t play = roll.json["userPlayed"]["id"];
                    const auto resultStarted = Clock::now();
                    Response r = c.Post("game/games/setResult", json{{"id", play}, {"points", 100 + n % 50}}, p.jwt);
                    const int resultPhase = phase(resultStarted);
                    if (resultPhase == 1 && r.status != 503) note("result in the fault: " + std::to_string(r.status));
                    if ((resultPhase == 0 || resultPhase == 2) && r.status != 200)
                        note("result outside the fault (phase " + std::to_string(resultPhase) + "): " + std::to_string(r.status) + " " + r.body);
                    if (r.status == 200) {
                        std::lock_guard lock(mutex);
                        acknowledged[play] = r.json["userPlayed"]["points"];
                    }
                }
                const auto readStarted = Clock::now();
                Response history = c.Post("game/games/history", json{{"mondoId", p.season}, {"hideDay", false}}, p.jwt);
                if (phase(readStarted) == 1) ++faultReads;
                if (history.status != 200) note("read failed: " + std::to_string(history.status) + " " + history.body);
            }
        });
    auto signal = [&](int sig, std::atomic<Clock::rep>& at) {
        at = Clock::now().time_since_epoch().count();
        ASSERT_EQ(::kill(server.Pid(), sig), 0);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    signal(SIGUSR1, faultOn);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    signal(SIGUSR2, faultOff);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    stop = true;
    for (auto& t : threads) t.join();

    std::string failures;
    for (const std::string& w : wrong) failures += w + "\n";
    EXPECT_TRUE(wrong.empty()) << failures;
    EXPECT_GT(faultWrites.load(), 0) << "no write was tried during the fault";
    EXPECT_GT(faultReads.load(), 0) << "no read was tried during the fault";
    EXPECT_GT(healedWrites.load(), 0) << "no write was tried after the fault";
    ASSERT_EQ(server.Stop(), 0);
    auto conn = server.Db();
    for (const auto& [play, credited] : acknowledged) {
        server::Rows r = conn->Query("SELECT status, credited FROM plays WHERE id = ?", {play});
        ASSERT_EQ(r.size(), 1u) << "acknowledged play " << play << " lost";
        EXPECT_EQ(r.Text(0, 0), "done");
        EXPECT_EQ(r.Int(0, 1), credited);
    }
    EXPECT_EQ(conn->Query("PRAGMA integrity_check").Text(0, 0), "ok");
    conn.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
