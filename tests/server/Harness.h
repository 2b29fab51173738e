#pragma once
// Test harness for giostra-server: runs the real program on loopback over its own data folder
// and database, and talks HTTPS to it through libcurl, verifying the generated certificate.
#include <sys/types.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/Db.h"

namespace giostra::test {

/// The program under test.
std::string ServerBinary();

/// Runs the program with args (and extra environment), waits, returns its exit code; stdout and
/// stderr are captured into *out and *err when given.
int RunProgram(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr,
               const std::map<std::string, std::string>& env = {});
/// RunProgram with input as the program's standard input (a pipe, so not a terminal).
int RunProgramWithInput(const std::vector<std::string>& args, const std::string& input, std::string* out = nullptr,
                        std::string* err = nullptr);

/// A database for one test: SQLite in the data folder, or a fresh PostgreSQL database (dropped at
/// the end) when backend is "postgres".
class TestDatabase {
public:
    TestDatabase(const std::string& backend, const std::string& dataDir);
    ~TestDatabase();
    /// The --db value ("" for SQLite).
    const std::string& Url() const { return url_; }
    /// A direct connection for checks.
    std::unique_ptr<server::Conn> Connect() const;
    /// Whether PostgreSQL was asked for but is not configured (the test should skip).
    bool Unavailable() const { return unavailable_; }

private:
    std::string backend_, dataDir_, url_, adminUrl_, name_;
    bool unavailable_ = false;
};

/// A running giostra-server.
class TestServer {
public:
    struct Options {
        std::map<std::string, std::string> env;  ///< GIOSTRA_* settings
        bool plainHttp = false;
        std::string db;                          ///< --db value
        bool seed = true;                        ///< run `seed` first
        int port = 0;
    };
    /// A fresh data folder under the test temp directory.
    static std::string NewDataDir();
    /// Seeds (unless told not to) and starts the server; fails the test if it does not come up.
    TestServer(const std::string& dataDir, Options options);
    ~TestServer();
    /// Starts again after Stop or Kill, on the same port.
    void Start();
    /// SIGTERM; returns the exit status.
    int Stop();
    /// SIGKILL, no drain.
    void Kill();
    int Port() const { return port_; }
    const std::string& DataDir() const { return dataDir_; }
    std::string BaseUrl() const;
    std::string CaFile() const { return dataDir_ + "/tls/cert.pem"; }
    pid_t Pid() const { return pid_; }
    /// A host token for subject signed with this data folder's host secret.
    std::string HostToken(const std::string& subject, const std::string& name, int64_t ttl = 3600,
                          const std::string& team = "") const;
    /// A connection to the server's database.
    std::unique_ptr<server::Conn> Db() const;

private:
    std::string dataDir_;
    Options options_;
    pid_t pid_ = -1;
    int port_ = 0;
};

/// One HTTP answer.
struct Response {
    long status = 0;                 ///< 0 for a transport failure
    std::string body;
    nlohmann::json json;             ///< parsed body (null when not JSON)
    std::string error;               ///< libcurl's error text on a transport failure
    std::string headers;             ///< the answer's header lines as received
    /// The value of the first header named name (any case), or "".
    std::string Header(const std::string& name) const;
};

/// A keep-alive HTTPS client (one connection, reused) for one thread.
class Client {
public:
    explicit Client(const TestServer& server);
    Client(const std::string& baseUrl, const std::string& caFile);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    /// POST path (under /api/) with a raw body and the bare token in "authorization" (if any).
    Response Post(const std::string& path, const std::string& body, const std::string& token = "");
    /// POST of a JSON value.
    Response Post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        return Post(path, body.is_null() ? std::string() : body.dump(), token);
    }
    /// GET path (under /api/).
    Response Get(const std::string& path, const std::string& token = "");
    /// Any request with full control of the headers.
    Response Send(const std::string& method, const std::string& path, const std::string& body,
                  const std::vector<std::string>& headers);

private:
    std::string base_, ca_;
    void* curl_ = nullptr;
};

/// A signed-in player: the tokens of its sign-in answer.
struct Player {
    std::string jwt, refresh;
    int64_t userId = 0;
    int64_t season = 0;
    nlohmann::json auth;  ///< the whole sign-in answer
};

/// Signs subject in through user/users/auth; fails the test on a non-200 answer.
Player SignIn(Client& client, const TestServer& server, const std::string& subject, const std::string& name = "Mario",
              const std::string& team = "");

/// Dense rank of a season-1 total by brute-force SQL: 1 + the distinct totals above it.
int64_t SqlDenseRank(server::Conn& conn, int64_t points);

/// What a home answer gets wrong about a player, checked against the database row by row
/// (totals, credits, turns left, pending plays, rank, name, team and its totals and position);
/// empty when it tells the truth.
std::string HomeMismatch(const nlohmann::json& home, server::Conn& conn, int64_t userId, int turnsPerDay = 5);

/// The backends the storage-dependent suites run on.
std::vector<std::string> Backends();

}  // namespace giostra::test
