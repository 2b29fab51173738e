/*
 * Runs the real server program as a child process and checks it from outside, over HTTP and
 * through its database. A test takes a data folder, may create a database for it, and starts a
 * server there, which seeds the folder first unless told not to. The port comes from the server's
 * first output line and is kept for restarts, so base URLs and clients are to be built after a
 * successful start. Sign-in mints a token with the secret in that same folder and trades it for
 * the player's session tokens. Process runs share one pattern: fork, redirect to pipes, exec, then
 * drain the pipes before reaping the child.
 */
#include "tests/server/Harness.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/Jwt.h"

namespace giostra::test {

namespace fs = std::filesystem;

// With GIOSTRA_BINARY_DIR=/build the result is /build/app/giostra-server/giostra-server. The path
// is not checked here: if it cannot be executed, RunProgram returns 127.
std::string ServerBinary() {
    if (const char* dir = std::getenv("GIOSTRA_BINARY_DIR")) return std::string(dir) + "/app/giostra-server/giostra-server";
    // The build records where it put the program, for runs that do not set the variable.
    return GIOSTRA_SERVER_BINARY;
}

namespace {

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged
// until execv. The closing null is how execv finds the end of the list.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

// Blocks until every copy of the pipe's write end is closed, which is why callers close their own
// copy first. A read error ends it like end of file, with what was gathered so far.
std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
    return s;
}

}  // namespace

// Both outputs are drained at once, one on a helper thread. Reading them one after the other could
// hang: a child blocked on a full stderr pipe would never finish its stdout.
int RunProgram(const std::vector<std::string>& argsIn, std::string* out, std::string* err,
               const std::map<std::string, std::string>& env) {
    std::vector<std::string> args = argsIn;
    int o[2], e[2];
    if (pipe(o) != 0 || pipe(e) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so the test process keeps its own environment; the 1 lets these
        // values replace inherited ones.
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        dup2(o[1], 1);
        dup2(e[1], 2);
        close(o[0]);
        close(e[0]);
        auto argv = Argv(args);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
    close(o[1]);
    close(e[1]);
    std::string errText;
    std::thread errReader([&] { errText = ReadAll(e[0]); });
    std::string outText = ReadAll(o[0]);
    errReader.join();
    close(o[0]);
    close(e[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = outText;
    if (err) *err = errText;
    // An exit code of 3 comes back as 3, and death by SIGKILL (9) as 128 + 9 = 137, as shells
    // report it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Works as RunProgram does, with a third pipe for stdin and a second helper thread to feed it. The
// child inherits the environment unchanged.
int RunProgramWithInput(const std::vector<std::string>& argsIn, const std::string& input, std::string* out,
                        std::string* err) {
    std::vector<std::string> args = argsIn;
    // A program that stops reading early must fail its test, not kill the test binary.
    signal(SIGPIPE, SIG_IGN);
    int i[2], o[2], e[2];
    if (pipe(i) != 0 || pipe(o) != 0 || pipe(e) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(i[0], 0);
        dup2(o[1], 1);
        dup2(e[1], 2);
        // If the child kept this write end of its own stdin, it would never see end of file there.
        close(i[1]);
        close(o[0]);
        close(e[0]);
        auto argv = Argv(args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(i[0]);
    close(o[1]);
    close(e[1]);
    // Input larger than the pipe's capacity blocks the writer until the child reads, while the
    // child may itself be blocked on output; feeding it from a thread keeps all three pipes
    // moving.
    std::thread writer([&] {
        size_t done = 0;
        while (done < input.size()) {
            // A write may take only part: if 65536 of 100000 bytes go through, the next round
            // starts at offset 65536. An error ends the loop, and the rest of the input is
            // dropped.
            ssize_t n = ::write(i[1], input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // Closing is what tells the child that its input is complete; it also happens after a
        // failed write.
        close(i[1]);
    });
    std::string errText;
    std::thread errReader([&] { errText = ReadAll(e[0]); });
    std::string outText = ReadAll(o[0]);
    errReader.join();
    writer.join();
    close(o[0]);
    close(e[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = outText;
    if (err) *err = errText;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> Backends() { return {"sqlite", "postgres"}; }

// With totals 50, 40, 40 and 30, a player on 30 has two distinct totals above and ranks 3, while
// both players on 40 rank 2. With nobody above, the rank is 1.
int64_t SqlDenseRank(server::Conn& conn, int64_t points) {
    return conn.Query("SELECT COUNT(DISTINCT points) + 1 FROM user_seasons WHERE season_id = 1 AND points > ?", {points})
        .Int(0, 0);
}

// Recomputes each expected value from the tables and gathers all differences into one message, so
// that a failing test shows the whole picture.
std::string HomeMismatch(const nlohmann::json& home, server::Conn& conn, int64_t userId, int turnsPerDay) {
    server::Rows u = conn.Query(
        "SELECT u.name, us.points, us.credits, us.turns_day, us.turns_used, us.team_id, "
        "(SELECT COUNT(*) FROM plays p WHERE p.user_id = u.id AND p.season_id = 1 AND p.status = 'pending') "
        "FROM users u JOIN user_seasons us ON us.user_id = u.id AND us.season_id = 1 WHERE u.id = ?",
        {userId});
    // The join is an inner one, so a user without a season 1 row ends here too.
    if (u.empty()) return "no such player";
    int64_t teamId = u.Int(0, 5);
    server::Rows t = conn.Query("SELECT points, members FROM team_totals WHERE id = ?", {teamId});
    // A team absent from team_totals counts as 0 points and 0 members, and its position is then
    // worked out from those 0 points.
    int64_t teamPoints = t.empty() ? 0 : t.Int(0, 0), members = t.empty() ? 0 : t.Int(0, 1);
    int64_t teamPosition =
        conn.Query("SELECT COUNT(DISTINCT points) + 1 FROM team_totals WHERE season_id = 1 AND points > ?", {teamPoints})
            .Int(0, 0);
    // The day is taken in this process's local time zone, in the form that turns_day is compared
    // with.
    time_t now = std::time(nullptr);
    tm parts{};
    localtime_r(&now, &parts);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &parts);
    // Used turns count only if they were recorded today. With 5 a day, 2 used today leave 3, and 7
    // used today leave 0 rather than -2; a count from another day leaves the full 5.
    int64_t turnsLeft = u.Text(0, 3) == today ? std::max<int64_t>(0, turnsPerDay - u.Int(0, 4)) : turnsPerDay;
    // The keys are JSON pointers into the home answer. Types matter because serialized text is
    // compared: userGame points must be a string, so a number 120 does not match "120", while
    // credits must be a number.
    const nlohmann::json wanted = {
        {"/user/name", u.Text(0, 0)},
        {"/userGame/points", std::to_string(u.Int(0, 1))},
        {"/userGame/credits", u.Int(0, 2)},
        {"/userGame/numGiocate", turnsLeft},
        {"/userGame/numPending", u.Int(0, 6)},
        {"/userGame/position", SqlDenseRank(conn, u.Int(0, 1))},
        {"/team/id", teamId},
        {"/team/points", teamPoints},
        {"/team/pointsTeam", teamPoints},
        {"/team/members", members},
        {"/team/position", teamPosition},
    };
    std::string wrong;
    for (const auto& [path, value] : wanted.items()) {
        nlohmann::json::json_pointer p(path);
        // Looking up an absent path in a const json value throws, so presence is tested first and
        // absence is reported as a mismatch.
        std::string seen = home.contains(p) ? home[p].dump() : "(missing)";
        if (seen != value.dump()) wrong += path + " is " + seen + ", the database says " + value.dump() + "; ";
    }
    return wrong;
}

// ---- databases ----------------------------------------------------------------------------

TestDatabase::TestDatabase(const std::string& backend, const std::string& dataDir)
    : backend_(backend), dataDir_(dataDir) {
    // For SQLite both url_ and name_ stay empty; Connect then opens the file in the data folder,
    // and the destructor has nothing to drop.
    if (backend_ != "postgres") return;
    const char* admin = std::getenv("GIOSTRA_TEST_PG_URL");
    if (!admin || !*admin) {
        unavailable_ = true;
        return;
    }
    adminUrl_ = admin;
    static std::atomic<int> counter{0};
    // The process id separates test binaries running in parallel, and the counter separates
    // databases within one process, as in giostra_t4242_0 and giostra_t4242_1.
    name_ = "giostra_t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    auto conn = server::OpenPostgres(adminUrl_);
    // Process ids are reused, so an earlier run may have left this name behind. FORCE ends
    // sessions still connected, which would otherwise block the drop.
    conn->ExecScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    conn->ExecScript("CREATE DATABASE " + name_);
    // Everything after the last slash is replaced: host/postgres becomes host/giostra_t4242_0.
    url_ = adminUrl_.substr(0, adminUrl_.rfind('/') + 1) + name_;
}

TestDatabase::~TestDatabase() {
    if (name_.empty()) return;
    // An exception leaving a destructor would terminate the test binary, so a failed drop is
    // ignored. The drop goes through the admin URL because PostgreSQL refuses to drop the database
    // a session is connected to.
    try {
        server::OpenPostgres(adminUrl_)->ExecScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
    }
}

std::unique_ptr<server::Conn> TestDatabase::Connect() const {
    return url_.empty() ? server::OpenSqlite(dataDir_ + "/giostra.db") : server::OpenPostgres(url_);
}

// ---- server process -------------------------------------------------------------------------

std::string TestServer::NewDataDir() {
    // mkdtemp replaces the six X characters in place, so tmpl itself holds the new path
    // afterwards.
    std::string tmpl = testing::TempDir() + "giostra-server-XXXXXX";
    char* made = mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    return tmpl;
}

// Seeding runs to completion before the server starts, on the same folder, database and
// environment. A failed seed is recorded as a test failure, but the start is still attempted.
TestServer::TestServer(const std::string& dataDir, Options options) : dataDir_(dataDir), options_(std::move(options)) {
    port_ = options_.port;
    if (options_.seed) {
        std::vector<std::string> args = {ServerBinary(), "seed", "--data", dataDir_};
        if (!options_.db.empty()) args.insert(args.end(), {"--db", options_.db});
        std::string out, err;
        int rc = RunProgram(args, &out, &err, options_.env);
        EXPECT_EQ(rc, 0) << err;
    }
    Start();
}

TestServer::~TestServer() {
    if (pid_ > 0) Kill();
}

std::string TestServer::BaseUrl() const {
    return std::string(options_.plainHttp ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_) + "/api/";
}

// Forks the server and waits up to 60 s for its first line. With port 0 the system picks a free
// port, which is stored at the end, so a later call asks for that same port again.
void TestServer::Start() {
    std::vector<std::string> args = {ServerBinary(), "serve", "--data", dataDir_, "--listen",
                                     "127.0.0.1:" + std::to_string(port_)};
    if (!options_.db.empty()) args.insert(args.end(), {"--db", options_.db});
    if (options_.plainHttp) args.push_back("--plain-http");
    int o[2];
    ASSERT_EQ(pipe(o), 0);
    std::string log = dataDir_ + "/server.log";
    pid_ = fork();
    if (pid_ == 0) {
        for (auto& [k, v] : options_.env) setenv(k.c_str(), v.c_str(), 1);
        dup2(o[1], 1);
        // Appending keeps the log of earlier runs across restarts in the same folder.
        int errFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (errFd >= 0) dup2(errFd, 2);
        close(o[0]);
        auto argv = Argv(args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With this copy closed, a server that dies early gives end of file, and the loop below stops
    // at once instead of waiting out the deadline.
    close(o[1]);
    // The first stdout line names the bound address.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // The short poll lets the loop look at the deadline again even when the server prints
        // nothing.
        pollfd p{o[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        if (::read(o[0], &c, 1) != 1) break;
        line += c;
    }
    close(o[0]);
    auto colon = line.rfind(':');
    ASSERT_NE(colon, std::string::npos) << "server did not start: " << line << "\n"
                                        << std::ifstream(log).rdbuf();
    ASSERT_EQ(line.rfind(options_.plainHttp ? "listening on http://127.0.0.1:" : "listening on https://127.0.0.1:", 0), 0u)
        << line;
    // The digits after the last colon are the port; stoi stops at the newline.
    port_ = std::stoi(line.substr(colon + 1));
}

// Waits without a time limit for the server to finish, and returns -1 if none is running.
// Resetting pid_ matters: it stops a second call or the destructor from signalling a process id
// that is no longer ours.
int TestServer::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void TestServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// A negative ttl yields a token that has already expired: -10 puts exp ten seconds before iat. The
// team claim is left out, not sent empty, when no team is given.
std::string TestServer::HostToken(const std::string& subject, const std::string& name, int64_t ttl,
                                  const std::string& team) const {
    std::ifstream in(dataDir_ + "/secrets/host_secret");
    std::string secret;
    std::getline(in, secret);
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    nlohmann::json claims = {{"sub", subject}, {"name", name}, {"iat", now}, {"exp", now + ttl}};
    if (!team.empty()) claims["team"] = team;
    return server::JwtSign(claims, secret);
}

// Opens the database directly rather than through the server, so it can also be used while the
// server is stopped.
std::unique_ptr<server::Conn> TestServer::Db() const {
    return options_.db.empty() ? server::OpenSqlite(dataDir_ + "/giostra.db") : server::OpenPostgres(options_.db);
}

// ---- HTTP client ----------------------------------------------------------------------------

namespace {
// libcurl may call this several times for one body or header block, so it appends. Returning any
// other count than it was given would abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}
// The global object runs libcurl's process-wide setup before main, and so before tests start
// threads that create clients.
struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
} curlInit;
}  // namespace

Client::Client(const TestServer& server) : Client(server.BaseUrl(), server.CaFile()) {}

Client::Client(const std::string& baseUrl, const std::string& caFile) : base_(baseUrl), ca_(caFile) {
    curl_ = curl_easy_init();
}

Client::~Client() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

std::string Response::Header(const std::string& name) const {
    std::istringstream lines(headers);
    std::string line;
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        // Requiring the colon right at the name's length rejects longer and shorter names, and
        // guarantees that the comparison below stays within the line. For Content-Type it must be
        // at index 12.
        if (colon == std::string::npos || colon != name.size()) continue;
        if (!std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            continue;
        std::string v = line.substr(colon + 1);
        while (!v.empty() && (v.front() == ' ')) v.erase(0, 1);
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
        return v;
    }
    return "";
}

Response Client::Send(const std::string& method, const std::string& path, const std::string& body,
                      const std::vector<std::string>& headers) {
    CURL* c = static_cast<CURL*>(curl_);
    // Clears the options of the previous request, including its method and its pointers to locals
    // now gone, but keeps the open connection for reuse.
    curl_easy_reset(c);
    Response r;
    std::string url = base_ + path;
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CAINFO, ca_.c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    // Clients run on several threads, where libcurl's signal-based timeouts must not be used.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    if (method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so body must live until the transfer ends. The explicit
        // size permits zero bytes inside the body and makes an empty one go out with length 0.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!body.empty()) {  // a PUT's body
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
    }
    CURLcode rc = curl_easy_perform(c);
    // The list is not copied by the handle, so it can be freed only after the transfer.
    curl_slist_free_all(list);
    // Only transport failures end here, leaving status 0 and json null; an HTTP 403 or 500 is a
    // completed transfer and continues below.
    if (rc != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        return r;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    // Parsing without exceptions marks bad input as discarded; turning that into null lets tests
    // simply ask is_object().
    r.json = nlohmann::json::parse(r.body, nullptr, false);
    if (r.json.is_discarded()) r.json = nullptr;
    return r;
}

Response Client::Post(const std::string& path, const std::string& body, const std::string& token) {
    std::vector<std::string> headers = {"Content-Type: application/json"};
    if (!token.empty()) headers.push_back("authorization: " + token);
    return Send("POST", path, body, headers);
}

Response Client::Get(const std::string& path, const std::string& token) {
    std::vector<std::string> headers;
    if (!token.empty()) headers.push_back("authorization: " + token);
    return Send("GET", path, "", headers);
}

// On a refused sign-in the failure is recorded and an empty Player returned, with userId 0 and no
// tokens, so callers continue unless they check. The host token it presents is valid for 3600 s.
Player SignIn(Client& client, const TestServer& server, const std::string& subject, const std::string& name,
              const std::string& team) {
    Player p;
    Response r = client.Post("user/users/auth", nlohmann::json{{"token", server.HostToken(subject, name, 3600, team)}});
    EXPECT_EQ(r.status, 200) << r.body << r.error;
    if (r.status != 200 || !r.json.is_object()) return p;
    p.auth = r.json;
    p.jwt = r.json["auth"]["jwtToken"];
    p.refresh = r.json["auth"]["refreshToken"];
    p.userId = r.json["user"]["id"];
    p.season = r.json["info"]["id"];
    return p;
}

}  // namespace giostra::test
