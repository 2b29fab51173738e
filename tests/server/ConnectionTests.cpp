// Idle and slow clients, limits of the HTTP layer, and the command line (flags, errors, drain).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "server/Settings.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

// Drives a real server process over raw sockets and through its command line, and checks the
// settings loader in-process. The Connections tests share a fixture that owns a data directory and
// at most one running server; each test starts that server with its own environment, then mixes
// hand-written HTTP on plain sockets with an ordinary client. Raw sockets are needed because
// half-sent requests, trickled headers and idle connections are the subject. The Cli test runs the
// binary to its end and compares exit code and output. The Settings test writes a giostra.conf and
// loads it again after each change.
int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // If socket() failed, fd is -1 and connect() fails on it as well, so this one check covers
    // both and callers only test for a negative result.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until the peer closes or timeoutMs passes; true if it closed.
bool ClosedWithin(int fd, int timeoutMs) {
    // The deadline uses the steady clock, so a change of the system time cannot stretch or shorten
    // the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Zero (nothing yet) and -1 (poll failed) both go back to the deadline check. The slice is
        // 50 ms, so a call with timeoutMs of 10 on a connection that stays open takes about 50 ms.
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        // 0 is an orderly close and -1 an error such as a reset; both count as closed. Data still
        // buffered is read and dropped first, so an unread response does not hide the close.
        if (n <= 0) return true;
    }
    return false;
}

// Collects one response and returns whatever arrived, even if it is incomplete, when the peer
// closes or 10 seconds pass. It must not wait for the close alone, since a keep-alive connection
// stays open after the response.
std::string ReadResponse(int fd) {
    std::string s;
    char buf[4096];
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        s.append(buf, static_cast<size_t>(n));
        auto head = s.find("\r\n\r\n");
        if (head == std::string::npos) continue;
        auto cl = s.find("Content-Length: ");
        // The response is whole once the blank line (4 bytes) and the announced body are in: with
        // the blank line at offset 100 and a length of 20, that is 124 bytes. The 16 skips
        // "Content-Length: ", and stoul stops at the line's end. Without that header the loop runs
        // on until the close or the deadline.
        if (cl != std::string::npos && s.size() >= head + 4 + std::stoul(s.substr(cl + 16))) break;
    }
    return s;
}

// SetUp makes only the directory; each test calls StartServer itself, because the time-outs go in
// through the environment and must be there when the process starts.
class Connections : public testing::Test {
protected:
    void SetUp() override { dir_ = TestServer::NewDataDir(); }
    void TearDown() override {
        // The server goes first, so that its directory is not deleted under a running process.
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    void StartServer(bool plain, std::map<std::string, std::string> env) {
        TestServer::Options o;
        o.plainHttp = plain;
        o.env = std::move(env);
        // The new server is built before the old one is released, and both use dir_. A test that
        // calls this again must have stopped the previous process first, as the three-round test
        // does.
        server_ = std::make_unique<TestServer>(dir_, o);
    }
    std::string dir_;
    std::unique_ptr<TestServer> server_;
};

// The test process holds 2000 sockets itself, so its own descriptor limit must be above that
// number or Connect starts to return -1.
TEST_F(Connections, TwoThousandIdleKeepAliveConnectionsDoNotStopOthersAndAreCutAtTheTimeOut) {
    StartServer(true, {{"GIOSTRA_IO_TIMEOUT_MS", "3000"}});
    std::vector<int> idle;
    const std::string request = "GET /api/nothing HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 2000; ++i) {
        int fd = Connect(server_->Port());
        ASSERT_GE(fd, 0) << "connection " << i;
        ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
        idle.push_back(fd);
    }
    // Responses are read only after all requests are sent, so all the connections are open
    // together. The 404 proves that each was really served and now sits idle between requests, not
    // waiting for a first one.
    for (int fd : idle) ASSERT_NE(ReadResponse(fd).find("404"), std::string::npos);
    auto idleSince = std::chrono::steady_clock::now();
    // With all of them open and idle, another player is served promptly.
    Client client(*server_);
    Player p = SignIn(client, *server_, "busy-night");
    for (int i = 0; i < 20; ++i) {
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(client.Post("user/users/home", std::string(), p.jwt).status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    // Past the idle time-out every one of them has been closed by the server.
    std::this_thread::sleep_until(idleSince + std::chrono::milliseconds(3500));
    int closed = 0;
    // A closed socket is readable at once, so the 2000 checks are quick; only one left open costs
    // a full poll slice.
    for (int fd : idle) closed += ClosedWithin(fd, 10) ? 1 : 0;
    EXPECT_EQ(closed, 2000);
    for (int fd : idle) ::close(fd);
}

TEST_F(Connections, SlowHeaderClientIsCutWhileOthersAreServed) {
    StartServer(true, {{"GIOSTRA_IO_TIMEOUT_MS", "1500"}});
    Client client(*server_);
    Player p = SignIn(client, *server_, "patient");
    // A client that trickles a header, a byte every 100 ms: the header's one deadline cuts it.
    int slow = Connect(server_->Port());
    ASSERT_GE(slow, 0);
    std::atomic<bool> cut{false};
    std::thread trickle([&] {
        const std::string partial = "POST /api/user/users/home HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        // The text has no blank line, so repeating it by the modulo never completes the header.
        // Each byte comes well inside 1500 ms: a time-out restarted by each read would never fire,
        // and the loop would run for about 40 seconds.
        for (size_t i = 0; i < 400 && !cut; ++i) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
            // would end the whole test program.
            if (::send(slow, partial.data() + (i % partial.size()), 1, MSG_NOSIGNAL) != 1) break;
            pollfd pfd{slow, POLLIN, 0};
            if (::poll(&pfd, 1, 100) > 0) {
                char b;
                // Only an end seen by read sets the flag. The poll doubles as the 100 ms pause
                // between bytes.
                if (::read(slow, &b, 1) <= 0) cut = true;
            }
        }
    });
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(client.Post("user/users/home", std::string(), p.jwt).status, 200);
    // The join comes before the flag is checked and the socket closed, since the thread uses both.
    // The time measured therefore covers the ten requests and the trickle, whichever ends later.
    trickle.join();
    auto lasted = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(cut) << "the trickling client should have been cut";
    EXPECT_GT(lasted, std::chrono::milliseconds(1400)) << "cut by the time-out, not refused at once";
    EXPECT_LT(lasted, std::chrono::seconds(4));
    ::close(slow);
    // A header larger than the limit is refused outright.
    Response huge = client.Send("POST", "user/users/home", "", {"authorization: " + p.jwt, "X-Big: " + std::string(20000, 'a')});
    EXPECT_TRUE(huge.status == 431 || huge.status == 0) << huge.status;
    EXPECT_EQ(client.Post("user/users/home", std::string(), p.jwt).status, 200);
}

TEST_F(Connections, SigtermFinishesTheRequestInFlightThenExitsZero) {
    StartServer(true, {});
    Client client(*server_);
    Player p = SignIn(client, *server_, "drain");
    std::string body = json{{"mondoId", p.season}}.dump();
    std::string head = "POST /api/game/games/roll HTTP/1.1\r\nHost: x\r\nauthorization: " + p.jwt +
                       "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    int fd = Connect(server_->Port());
    ASSERT_GE(fd, 0);
    // Header and half the body are in; then the operator stops the service.
    std::string first = head + body.substr(0, body.size() / 2);
    ASSERT_EQ(::write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    // Gives the server time to take in the header, so that the signal finds a request under way.
    // The second pause lets the stop begin before the rest of the body arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(server_->Pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string rest = body.substr(body.size() / 2);
    ASSERT_EQ(::write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    std::string answer = ReadResponse(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    ::close(fd);
    // The signal has already been sent; this checks the exit code once the answer is out.
    EXPECT_EQ(server_->Stop(), 0);
}

TEST_F(Connections, SigtermOnAServerWithNoConnectionExitsZero) {
    // Its accept is still waiting when the stop comes; tearing the loops down must not touch it.
    for (int round = 0; round < 3; ++round) {
        StartServer(true, {});
        EXPECT_EQ(server_->Stop(), 0) << "round " << round;
    }
}

TEST(Cli, HelpFlagsAndOneLineErrors) {
    std::string out, err;
    EXPECT_EQ(RunProgram({ServerBinary(), "--help"}, &out, &err), 0);
    for (const char* cmd : {"serve", "seed", "issue-host-token", "migrate"}) {
        EXPECT_NE(out.find(cmd), std::string::npos);
        std::string o2;
        EXPECT_EQ(RunProgram({ServerBinary(), cmd, "--help"}, &o2), 0) << cmd;
        EXPECT_NE(o2.find(std::string("giostra-server ") + cmd), std::string::npos) << o2;
    }
    std::string dir = TestServer::NewDataDir();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Code 2 goes with a command line that cannot be understood: an unknown option or command, or
    // a malformed or absent value. Code 1 goes with the missing --data of serve and with a
    // database that cannot be reached.
    std::vector<Case> cases = {
        {{"serve", "--data", dir, "--bogus", "1"}, 2, "opzione sconosciuta"},
        {{"serve", "--listen", "127.0.0.1:0"}, 1, "--data"},
        {{"serve", "--data", dir, "--listen", "nowhere"}, 2, "indirizzo"},
        {{"frobnicate"}, 2, "comando sconosciuto"},
        {{"seed", "--data", dir, "--users", "-3"}, 2, "--users"},
        {{"issue-host-token", "--data", dir, "--name", "X"}, 2, "--user"},
        {{"migrate", "--data", dir, "--db", "postgresql://nobody@127.0.0.1:1/none"}, 1, "database non raggiungibile"},
        {{"serve", "--data", dir, "--listen", "127.0.0.1:0", "--db", "postgresql://nobody@127.0.0.1:1/none"}, 1,
         "database non raggiungibile"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = {ServerBinary()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string e;
        EXPECT_EQ(RunProgram(args, nullptr, &e), c.code) << c.args[0] << ": " << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        // Exactly one newline means that the message is a single line and that the line is ended.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << "one line: " << e;
        EXPECT_EQ(e.rfind("giostra-server: ", 0), 0u) << e;
    }
    // A port in use.
    TestServer::Options o;
    TestServer running(dir, o);
    std::string e;
    // The second server gets the same data directory as the running one, so the message must name
    // the port as the obstacle.
    EXPECT_EQ(RunProgram({ServerBinary(), "serve", "--data", dir, "--listen", "127.0.0.1:" + std::to_string(running.Port())},
                         nullptr, &e),
              1);
    EXPECT_NE(e.find("porta già in uso"), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    // migrate reports what it did.
    std::string m;
    // The database in dir is up to date by now, so migrate finds nothing to apply and still
    // succeeds.
    EXPECT_EQ(RunProgram({ServerBinary(), "migrate", "--data", dir}, &m), 0);
    EXPECT_NE(m.find("0 migrazioni applicate"), std::string::npos) << m;
    // The server object lives to the end of the test, but the directory goes on the next line, so
    // the process is ended by hand.
    running.Kill();
    std::filesystem::remove_all(dir);
}

TEST(Settings, DefaultsAndBadValues) {
    std::string dir = TestServer::NewDataDir();
    std::string error;
    auto s = server::Settings::Load(dir, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->turnsPerDay, 5);
    EXPECT_EQ(s->accessTtlSeconds, 900);
    EXPECT_EQ(s->ioTimeoutMs, 10000);
    EXPECT_EQ(s->authRatePerMinute, 120);
    EXPECT_EQ(s->refreshGraceSeconds, 5);
    EXPECT_EQ(s->maxPoints[2], 50000);
    EXPECT_EQ(s->maxPoints[1], 77224) << "the lane runner's total has no 50000 cap";
    EXPECT_EQ(s->maxPoints[4], 53250) << "nor the coin drop's";
    {
        // The inner block closes the stream, which flushes it; without that Load could read an
        // empty file.
        std::ofstream conf(dir + "/giostra.conf");
        conf << "# test\nturns_per_day = 3\nmax_points = 900\nmax_points_6 = 12\nroll_sequence = 6, 8\n";
    }
    s = server::Settings::Load(dir, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->turnsPerDay, 3);
    // max_points replaces the defaults of all games, even the 77224 of game 1, while max_points_6
    // overrides it for game 6 alone: 900 there, 12 here.
    EXPECT_EQ(s->maxPoints[1], 900);
    EXPECT_EQ(s->maxPoints[6], 12);
    EXPECT_EQ(s->rollSequence, (std::vector<int>{6, 8}));
    for (const char* bad : {"refresh_grace = 6\n", "turns_per_day = many\n", "roll_sequence = 13\n", "colour = red\n"}) {
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // each bad line is loaded alone and a refusal can only come from it.
        std::ofstream(dir + "/giostra.conf") << bad;
        EXPECT_FALSE(server::Settings::Load(dir, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
