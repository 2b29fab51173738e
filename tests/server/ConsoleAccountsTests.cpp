// The console's accounts on both databases: operators and their passwords, sign-in throttling,
// sessions and their expiry, CSRF tokens, rights by role, the audit log, and add-operator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "server/Schema.h"
#include "server/console/Operators.h"
#include "server/console/Password.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

namespace console = server::console;
using console::Refused;
using console::Role;
using console::Right;

// Checks the console's operator accounts by calling the console functions directly on a freshly
// migrated database, once for each backend. Tests add operators, sign them in, and pass the
// resulting session id or session to Resume, Authorize, ChangePassword or SignOut, then look at
// the tables and the audit log. Time is an argument of these calls, so the tests move it by adding
// seconds to one fixed start. A second suite on the same fixture runs the real add-operator
// program, and checks its work through the fixture's own connection.
constexpr int64_t kT0 = 1'800'000'000;  // a fixed clock: expiry and throttling are tested without waiting
// At 25 characters it passes the minimum of 12, and its spaces show that these are allowed in a
// password.
const std::string kGood = "cavallo corretto batteria";

// The parameter names the backend. Each test gets its own directory, database, connection and
// policy, so changing policy_ in one test does not reach another.
class ConsoleAccounts : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        // Skipping here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with conn_ null; its reset calls accept that.
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        conn_ = database_->Connect();
        server::Migrate(*conn_);
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the connection, then the database it belongs to, then
        // the directory.
        conn_.reset();
        database_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Adds an operator as the command line would, with no acting operator's id, and without leave
    // to replace an existing one. The two flags of AddOperator are mustChange, then replace. After
    // a failed add the expectation is recorded and 0 comes back, so the test goes on.
    int64_t Add(const std::string& login, Role role, bool mustChange = false) {
        auto id = console::AddOperator(*conn_, {std::nullopt, "cli"}, login, role, kGood, mustChange, false, kT0);
        EXPECT_TRUE(id.Ok());
        return id.Ok() ? id.Value() : 0;
    }
    console::Outcome<console::NewSession> SignIn(const std::string& login, const std::string& password,
                                                 const std::string& address = "192.0.2.1", int64_t at = kT0,
                                                 const std::string& previous = "") {
        // policy_ is read at each call, so a test can tighten its limits before it signs anyone
        // in. An empty previous stands for a browser that brings no earlier session.
        return console::SignIn(*conn_, policy_, login, password, address, previous, at);
    }
    int64_t Count(const std::string& sql) { return conn_->Query(sql).Int(0, 0); }

    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<server::Conn> conn_;
    console::Policy policy_;
};

TEST_P(ConsoleAccounts, PasswordsAreStoredAsArgon2idAndNeverInTheClear) {
    Add("anna", Role::editor);
    std::string stored = conn_->Query("SELECT password_hash FROM operators WHERE login = 'anna'").Text(0, 0);
    // The stored text carries its own parameters: version 19, 65536 KiB of memory and 2 passes.
    // Changing the cost of hashing means changing this prefix too.
    EXPECT_EQ(stored.rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << stored;
    EXPECT_EQ(stored.find(kGood), std::string::npos);
    // Two operators with one password get different hashes (a salt each).
    Add("bruno", Role::viewer);
    EXPECT_NE(conn_->Query("SELECT password_hash FROM operators WHERE login = 'bruno'").Text(0, 0), stored);
    EXPECT_TRUE(console::VerifyPassword(kGood, stored));
    EXPECT_FALSE(console::VerifyPassword(kGood + "x", stored));
    // "$argon2id$" is 10 characters, so substr(10) keeps everything from "v=19" on, and only the
    // name of the variant differs from the valid hash.
    EXPECT_FALSE(console::VerifyPassword(kGood, "$argon2i$" + stored.substr(10))) << "only Argon2id is accepted";
    // Nothing the audit log keeps names the password or its hash.
    for (const auto& e : console::AuditLog(*conn_, 10)) {
        EXPECT_EQ(e.after.dump().find(kGood), std::string::npos);
        EXPECT_EQ(e.after.dump().find("argon2"), std::string::npos);
    }
}

TEST_P(ConsoleAccounts, BadLoginsAndPasswordsAreRefusedAndNothingIsWritten) {
    // One fault for each entry: the login is empty, has a capital, a space or a quote, or is 65
    // characters long; the password has 5 characters, has 1025, or holds a zero byte. The last
    // needs its explicit length of 16, as a plain literal would end at "dodici"; at 16 it is long
    // enough, so only the zero byte can be at fault.
    struct Case {
        std::string login, password;
    } cases[] = {
        {"", kGood}, {"Anna", kGood}, {"anna rossi", kGood}, {"anna'; DROP TABLE operators; --", kGood},
        {std::string(65, 'a'), kGood}, {"anna", "corta"}, {"anna", std::string(1025, 'p')},
        {"anna", std::string("dodici\0caratteri", 16)},
    };
    for (const auto& c : cases) {
        auto r = console::AddOperator(*conn_, {std::nullopt, "cli"}, c.login, Role::admin, c.password, false, false, kT0);
        ASSERT_FALSE(r.Ok()) << c.login;
        EXPECT_EQ(r.Error().why, Refused::badInput) << c.login;
    }
    // The refusal must come before any write: neither an operator nor an audit entry is left
    // behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM operators"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM audit_log"), 0);
    Add("anna", Role::viewer);
    // The login is taken and replace is false, so the second add changes nothing: the role stays
    // viewer although admin was asked for.
    auto again = console::AddOperator(*conn_, {std::nullopt, "cli"}, "anna", Role::admin, kGood, false, false, kT0);
    ASSERT_FALSE(again.Ok());
    EXPECT_EQ(again.Error().why, Refused::exists);
    EXPECT_EQ(conn_->Query("SELECT role FROM operators").Text(0, 0), "viewer");
}

TEST_P(ConsoleAccounts, SignInMakesANewSessionIdEachTimeAndEndsTheOneItCameWith) {
    Add("anna", Role::editor);
    auto first = SignIn("anna", kGood);
    ASSERT_TRUE(first.Ok());
    const std::string id1 = first.Value().id;
    // 43 characters of 6 bits hold 258 bits, which is what 32 bytes take in base64 without
    // padding.
    EXPECT_EQ(id1.size(), 43u) << "256 random bits";
    EXPECT_EQ(first.Value().session.role, Role::editor);
    EXPECT_EQ(first.Value().session.expiresAt, kT0 + policy_.lifetimeSeconds);
    // A second sign-in from the same browser: a new id, and the old one is worth nothing.
    auto second = SignIn("ANNA", kGood, "192.0.2.1", kT0 + 5, id1);
    ASSERT_TRUE(second.Ok());
    EXPECT_NE(second.Value().id, id1);
    EXPECT_NE(second.Value().session.csrfToken, first.Value().session.csrfToken);
    EXPECT_FALSE(console::Resume(*conn_, policy_, id1, kT0 + 6).Ok());
    auto resumed = console::Resume(*conn_, policy_, second.Value().id, kT0 + 6);
    ASSERT_TRUE(resumed.Ok());
    EXPECT_EQ(resumed.Value().login, "anna");
    // The CSRF token belongs to the session and not to the request: Resume gives back the one
    // handed out at sign-in.
    EXPECT_EQ(resumed.Value().csrfToken, second.Value().session.csrfToken);
    // The database keeps neither the id nor the CSRF token.
    server::Rows rows = conn_->Query("SELECT id_hash FROM console_sessions");
    // One row after two sign-ins: the earlier session is deleted, not just marked as ended.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows.Text(0, 0), second.Value().id);
    EXPECT_NE(rows.Text(0, 0).find_first_not_of("0123456789abcdef"), 0u);
    EXPECT_EQ(rows.Text(0, 0).size(), 64u);
    // Sign-out ends it.
    console::SignOut(*conn_, second.Value().id);
    EXPECT_FALSE(console::Resume(*conn_, policy_, second.Value().id, kT0 + 7).Ok());
}

TEST_P(ConsoleAccounts, UnknownLoginAndWrongPasswordAnswerTheSame) {
    Add("anna", Role::editor);
    // The address ends in the login's length (4, 7, 15 and 0), so each try comes from a different
    // one and the limit per address cannot turn an answer into throttled.
    for (auto [login, password] : {std::pair{"anna", "sbagliata-di-sicuro"}, std::pair{"nessuno", kGood.c_str()},
                                   std::pair{"anna' OR '1'='1", kGood.c_str()}, std::pair{"", ""}}) {
        auto r = SignIn(login, password, std::string("198.51.100.") + std::to_string(std::strlen(login)));
        ASSERT_FALSE(r.Ok()) << login;
        // One reason for all four, so that the answer does not tell whether a login exists.
        EXPECT_EQ(r.Error().why, Refused::badCredentials) << login;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM console_sessions"), 0);
}

// Two limits apply side by side: 1800 seconds without use, and 12 hours from sign-in however busy
// the session is. Each accepted use restarts the first and leaves the second alone.
TEST_P(ConsoleAccounts, SessionsEndWhenIdleAndAtTheirLifetime) {
    Add("anna", Role::viewer);
    struct Case {
        const char* what;
        std::vector<int64_t> uses;  // seconds after sign-in at which the session is used
        // The limit itself is already too late: after a use at 10, one at 1810 is a gap of exactly
        // 1800 and is refused. Uses at 1799 and 3598 are 1799 apart and both pass, which also
        // shows that the gap counts from the last use and not from sign-in.
        size_t firstRefused;        // index of the first use refused (uses.size() when none)
    } cases[] = {
        {"used now and then", {10, 600, 1700}, 3},
        {"unused for the idle time", {10, 10 + 1800}, 1},
        {"unused just under the idle time", {1799, 1799 + 1799}, 2},
        // Used every 25 minutes, so never idle: it still ends 12 hours after sign-in.
        {"busy past its lifetime", {}, 0},
    };
    // Fills the last entry with 28 uses, from 1500 to 42000 seconds. The index 3 is its place in
    // the table, so a case added before it must move these lines too.
    for (int64_t t = 1500; t < 12 * 3600; t += 1500) cases[3].uses.push_back(t);
    cases[3].firstRefused = cases[3].uses.size();
    // The refused use, at 43200, comes only 1200 seconds after the one before it, so idleness
    // cannot be the cause and the lifetime must be.
    cases[3].uses.push_back(12 * 3600);
    for (const auto& c : cases) {
        auto s = SignIn("anna", kGood, "192.0.2.1", kT0);
        ASSERT_TRUE(s.Ok()) << c.what;
        for (size_t i = 0; i < c.uses.size(); ++i) {
            auto r = console::Resume(*conn_, policy_, s.Value().id, kT0 + c.uses[i]);
            EXPECT_EQ(r.Ok(), i < c.firstRefused) << c.what << ", use " << i << " at +" << c.uses[i] << " s";
            if (!r.Ok()) {
                EXPECT_EQ(r.Error().why, Refused::noSession);
            }
        }
        // Only for the cases that end in a refusal: the refused Resume itself removes the row,
        // with no separate cleaning step.
        if (c.firstRefused < c.uses.size()) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM console_sessions"), 0) << c.what << ": an ended session is deleted";
        }
        // Clears the sessions that outlived their case, or the count of the next one would include
        // them.
        conn_->Query("DELETE FROM console_sessions");
    }
    // Wrong lengths on both sides of 43, and an id of the right length that was never issued.
    for (const std::string& bad : std::vector<std::string>{"", "x", std::string(43, 'A'), std::string(44, 'A')})
        EXPECT_FALSE(console::Resume(*conn_, policy_, bad, kT0).Ok());
}

TEST_P(ConsoleAccounts, FailedSignInsAreThrottledPerLoginAndPerAddress) {
    // Low limits keep the loops short. They differ so that each can be reached alone: three
    // failures of one login stay under the five of an address, and the address test uses each
    // login once.
    policy_.failuresPerLogin = 3;
    policy_.failuresPerAddress = 5;
    Add("anna", Role::editor);
    Add("bruno", Role::editor);
    // Per login: three wrong passwords from three addresses, then even the right one waits.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SignIn("anna", "sbagliata-123", "203.0.113." + std::to_string(i), kT0 + i).Error().why,
                  Refused::badCredentials);
    auto held = SignIn("anna", kGood, "203.0.113.99", kT0 + 10);
    ASSERT_FALSE(held.Ok());
    EXPECT_EQ(held.Error().why, Refused::throttled);
    // The wait runs from the oldest failure, at kT0, until it leaves the window: asked at kT0 +
    // 10, ten seconds of it are already gone.
    EXPECT_EQ(held.Error().retryAfterSeconds, policy_.throttleWindowSeconds - 10);
    EXPECT_TRUE(SignIn("bruno", kGood, "203.0.113.99", kT0 + 10).Ok()) << "another login is not held";
    // Once the first failure leaves the window, one more try is allowed.
    EXPECT_TRUE(SignIn("anna", kGood, "203.0.113.99", kT0 + policy_.throttleWindowSeconds + 1).Ok());
    // A success clears the login's failures.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(SignIn("anna", "sbagliata-123", "203.0.113.7", kT0 + 1000).Ok());
    EXPECT_TRUE(SignIn("anna", kGood, "203.0.113.7", kT0 + 1001).Ok());

    // Per address: five failures over many logins, then the address waits, whatever the login.
    int64_t t = kT0 + 5000;
    // None of these five logins exists, yet their failures count against the address. Being all
    // different, none comes near the limit per login.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SignIn("utente" + std::to_string(i), "sbagliata-123", "198.51.100.9", t).Error().why,
                  Refused::badCredentials);
    auto fromThere = SignIn("bruno", kGood, "198.51.100.9", t + 1);
    ASSERT_FALSE(fromThere.Ok());
    EXPECT_EQ(fromThere.Error().why, Refused::throttled);
    EXPECT_TRUE(SignIn("bruno", kGood, "198.51.100.10", t + 1).Ok()) << "another address is not held";
    // Neither the typed logins nor the addresses are kept in the clear.
    server::Rows keys = conn_->Query("SELECT login_key, address_key FROM console_signin_attempts");
    // Without rows the loop below would check nothing and pass.
    ASSERT_GE(keys.size(), 5u);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys.Text(i, 0).size(), 64u);
        EXPECT_EQ(keys.Text(i, 1).find("198.51"), std::string::npos);
    }
}

TEST_P(ConsoleAccounts, RightsFollowTheRoleAndWritesNeedTheCsrfToken) {
    Add("vera", Role::viewer);
    Add("ezio", Role::editor);
    Add("ada", Role::admin);
    std::map<std::string, console::Session> s;
    for (const char* login : {"vera", "ezio", "ada"}) s[login] = SignIn(login, kGood).Value().session;
    // This reference points into the map. Looking up other logins does not invalidate it, because
    // a std::map does not move its entries.
    const std::string& csrf = s["ezio"].csrfToken;
    // The entries separate the two checks: where the role is too low the token is right, and where
    // the token is wrong the role is high enough. The altered token differs from the real one in
    // its first character only, so a check of length alone would not do. Reading needs no token.
    struct Case {
        const char* login;
        Right right;
        bool write;
        std::string token;  // "" none, "own" the session's, else that text
        std::optional<Refused> expected;
    } cases[] = {
        {"vera", Right::read, false, "", std::nullopt},
        {"vera", Right::edit, true, "own", Refused::forbidden},
        {"vera", Right::manageOperators, true, "own", Refused::forbidden},
        {"vera", Right::ownAccount, true, "own", std::nullopt},
        {"ezio", Right::edit, true, "own", std::nullopt},
        {"ezio", Right::edit, true, "", Refused::badCsrf},
        {"ezio", Right::edit, true, (csrf[0] == 'A' ? "B" : "A") + csrf.substr(1), Refused::badCsrf},
        {"ada", Right::edit, true, csrf, Refused::badCsrf},  // another session's token
        {"ezio", Right::manageOperators, true, "own", Refused::forbidden},
        {"ada", Right::manageOperators, true, "own", std::nullopt},
        {"ada", Right::read, false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto& session = s[c.login];
        auto refusal = console::Authorize(session, c.right, c.write, c.token == "own" ? session.csrfToken : c.token);
        // Authorize returns a refusal, or nothing when the action is allowed. Reduced to an
        // optional reason, both outcomes fit one comparison.
        EXPECT_EQ(refusal ? std::optional(refusal->why) : std::nullopt, c.expected)
            << c.login << " right " << static_cast<int>(c.right) << " write " << c.write << " token '" << c.token << "'";
    }
}

TEST_P(ConsoleAccounts, AOneTimePasswordOnlyLetsItselfBeChanged) {
    Add("demo", Role::admin, /*mustChange=*/true);
    auto first = SignIn("demo", kGood);
    ASSERT_TRUE(first.Ok());
    // A second session of the same operator, kept to see what the password change does to sessions
    // other than the one that makes it.
    auto other = SignIn("demo", kGood, "192.0.2.2");
    ASSERT_TRUE(other.Ok());
    const auto& s = first.Value().session;
    EXPECT_TRUE(s.mustChangePassword);
    // The pending change comes before the role: even an admin may not read until it is done.
    EXPECT_EQ(console::Authorize(s, Right::read, false, "")->why, Refused::mustChangePassword);
    // EXPECT_FALSE on Authorize means allowed, since it returns a value only to refuse. The
    // operator's own account stays open, or the password could never be changed.
    EXPECT_FALSE(console::Authorize(s, Right::ownAccount, true, s.csrfToken));
    // Two attempts that must leave everything as it was: first a wrong current password, then a
    // right one with a new password that is too short.
    EXPECT_EQ(console::ChangePassword(*conn_, s, first.Value().id, "sbagliata-123", "una nuova password", kT0)
                  .Error().why,
              Refused::badCredentials);
    EXPECT_EQ(console::ChangePassword(*conn_, s, first.Value().id, kGood, "corta", kT0).Error().why, Refused::badInput);
    ASSERT_TRUE(console::ChangePassword(*conn_, s, first.Value().id, kGood, "una nuova password", kT0 + 1).Ok());
    // s is the copy made at sign-in and still says that a change is due, so the new state is read
    // through Resume. The session that made the change goes on.
    auto resumed = console::Resume(*conn_, policy_, first.Value().id, kT0 + 2);
    ASSERT_TRUE(resumed.Ok());
    EXPECT_FALSE(resumed.Value().mustChangePassword);
    EXPECT_FALSE(console::Authorize(resumed.Value(), Right::manageOperators, true, resumed.Value().csrfToken));
    EXPECT_FALSE(console::Resume(*conn_, policy_, other.Value().id, kT0 + 2).Ok()) << "the other session ended";
    EXPECT_FALSE(SignIn("demo", kGood, "192.0.2.3", kT0 + 3).Ok());
    EXPECT_TRUE(SignIn("demo", "una nuova password", "192.0.2.3", kT0 + 3).Ok());
    auto log = console::AuditLog(*conn_, 10);
    // Only the add and the successful change are logged, newest first; the sign-ins and the two
    // refused changes leave no entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].action, "operator.password");
    EXPECT_EQ(log[0].login, "demo");
    EXPECT_EQ(log[0].before, nlohmann::json({{"mustChange", true}}));
    EXPECT_EQ(log[1].action, "operator.add");
}

TEST_P(ConsoleAccounts, ReplacingAnOperatorEndsItsSessionsAndIsAudited) {
    Add("anna", Role::admin);
    auto s = SignIn("anna", kGood);
    ASSERT_TRUE(s.Ok());
    // Replace is true here, so the existing login is overwritten instead of refused. The actor is
    // whatever the caller passes, and the log must name that one, not the operator replaced.
    auto r = console::AddOperator(*conn_, {1, "ada"}, "anna", Role::viewer, "un'altra password", false, true, kT0 + 60);
    ASSERT_TRUE(r.Ok());
    // Only 61 seconds after sign-in, far from both time limits, so it is the replacement that
    // ended the session.
    EXPECT_FALSE(console::Resume(*conn_, policy_, s.Value().id, kT0 + 61).Ok());
    auto log = console::AuditLog(*conn_, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].login, "ada");
    EXPECT_EQ(log[0].action, "operator.replace");
    EXPECT_EQ(log[0].target, "anna");
    EXPECT_EQ(log[0].before["role"], "admin");
    EXPECT_EQ(log[0].after["role"], "viewer");
    EXPECT_EQ(log[0].at, console::IsoTime(kT0 + 60));
    // The third argument is an entry's id, and only older entries are returned. With one add and
    // one replace in the log, that leaves the add.
    EXPECT_EQ(console::AuditLog(*conn_, 5, log[0].id).size(), 1u) << "the entries before it";
}

// The backend's name becomes the end of each test's name, so it must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Storage, ConsoleAccounts, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

// add-operator through the real program: the password from standard input, never from argv.
class AddOperatorCommand : public ConsoleAccounts {};

TEST_P(AddOperatorCommand, ReadsThePasswordFromStandardInputOnly) {
    // Extra arguments go after the base ones, so an added --role comes second and wins over
    // editor, as the later runs rely on.
    auto args = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {ServerBinary(), "add-operator", "--data", dir_, "--login", "anna", "--role", "editor"};
        // With an empty Url() no --db is given, and the program works on the database in the data
        // directory, the one conn_ is open on.
        if (!database_->Url().empty()) a.insert(a.end(), {"--db", database_->Url()});
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    std::string out, err;
    // The code tells the kinds of failure apart: 2 for the command line, such as this option or
    // the role "capo" below, and 1 for a password that is not accepted or a login already taken.
    EXPECT_EQ(RunProgramWithInput(args({"--password", kGood}), "", &out, &err), 2) << "no password option";
    EXPECT_EQ(RunProgramWithInput(args({}), "", &out, &err), 1) << "empty input";
    EXPECT_EQ(RunProgramWithInput(args({}), "corta\n", &out, &err), 1);
    EXPECT_NE(err.find("almeno 12"), std::string::npos) << err;
    EXPECT_EQ(RunProgramWithInput(args({"--role", "capo"}), kGood + "\n", &out, &err), 2);
    // Ended as on Windows, to show that the carriage return is dropped with the newline. Otherwise
    // it would be stored as part of the password, and the sign-in below would fail.
    ASSERT_EQ(RunProgramWithInput(args({}), kGood + "\r\n", &out, &err), 0) << err;
    EXPECT_NE(out.find("anna"), std::string::npos);
    EXPECT_EQ(out.find(kGood), std::string::npos);
    EXPECT_EQ(err.find(kGood), std::string::npos);
    EXPECT_TRUE(SignIn("anna", kGood).Ok()) << "the line's end is not part of the password";
    EXPECT_EQ(RunProgramWithInput(args({}), kGood + "\n", &out, &err), 1) << "already there";
    // With --replace the same login is accepted, and both the role and the password are the new
    // ones.
    EXPECT_EQ(RunProgramWithInput(args({"--role", "viewer", "--replace"}), "una password nuova\n", &out, &err), 0) << err;
    EXPECT_EQ(conn_->Query("SELECT role FROM operators WHERE login = 'anna'").Text(0, 0), "viewer");
    EXPECT_TRUE(SignIn("anna", "una password nuova", "192.0.2.5").Ok());
}

TEST_P(AddOperatorCommand, WritesAOneTimePasswordToAPrivateFile) {
    std::string file = dir_ + "/demo-password";
    { std::ofstream(file) << "vecchio contenuto\n"; }
    // The file is there beforehand, with old text and readable by all. The mode given when a file
    // is created has no effect on an existing one, so this shows that the program also narrows the
    // rights of a file it finds.
    chmod(file.c_str(), 0644);
    std::vector<std::string> a = {ServerBinary(), "add-operator", "--data", dir_, "--login", "demo", "--role", "admin",
                                  "--one-time-password-file", file};
    if (!database_->Url().empty()) a.insert(a.end(), {"--db", database_->Url()});
    std::string out, err;
    // Standard input is empty, yet the run succeeds: with this option the program makes the
    // password itself.
    ASSERT_EQ(RunProgramWithInput(a, "", &out, &err), 0) << err;
    struct stat st{};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask leaves out the file type bits of st_mode, so only the permissions are compared:
    // read and write for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string password;
    // getline drops the line's end. The password must be the first line, so the old text has to be
    // gone and not just added to.
    std::getline(std::ifstream(file), password);
    EXPECT_EQ(password.size(), 24u);
    EXPECT_EQ(out.find(password), std::string::npos) << "never on the terminal";
    EXPECT_EQ(err.find(password), std::string::npos);
    auto s = SignIn("demo", password);
    ASSERT_TRUE(s.Ok());
    // A password handed over in a file is for one use: the account starts with the change pending.
    EXPECT_TRUE(s.Value().session.mustChangePassword);
}

// The derived fixture does not inherit the instantiation of its base, so without this line its
// tests would not run on any backend.
INSTANTIATE_TEST_SUITE_P(Storage, AddOperatorCommand, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
