/*
 * Keeps the console's operator accounts and sessions in the database and decides what a session
 * may do. SignIn records the attempt, checks the password and stores a session under a hash of its
 * id. Resume turns the id that a later request carries back into a Session, and Authorize judges
 * that Session without touching the database. AddOperator and ChangePassword write their audit
 * entry in the same transaction as the change. Times are Unix seconds passed in by the caller; no
 * function here reads the clock.
 */
#include "server/console/Operators.h"

#include <ctime>

#include "server/Crypto.h"
#include "server/console/Password.h"

namespace giostra::server::console {

namespace {

// Session ids are 32 random bytes in base64url: anything else is not worth a database read.
constexpr size_t kSessionIdLength = 43;
// A session's last use is written at most this often, so that reading pages is not a write each.
constexpr int64_t kTouchEverySeconds = 60;

// The table holds this hash instead of the id, so its rows do not reveal an id that a browser
// could present. SignIn, Resume, SignOut and ChangePassword must all derive it this way, or they
// would no longer find each other's rows.
std::string SessionKey(std::string_view id) { return Sha256Hex(std::string("session:").append(id)); }

// Only ASCII letters change, whatever the locale; other bytes pass through, and LoginProblem
// refuses them later.
std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Throttling counts by these, so the table never holds a typed login (it may be a password typed
// into the wrong field) or an address.
std::string LoginKey(std::string_view login) { return Sha256Hex("login:" + Lower(login)); }
std::string AddressKey(std::string_view address) { return Sha256Hex(std::string("address:").append(address)); }

// Call it first inside an open transaction: the PostgreSQL lock is held until that transaction
// ends. Every server must use the same lock number, or they would not wait for each other.
void LockSignIns(Conn& conn) {
    // Counting and recording an attempt must not interleave with another server's: on SQLite the
    // write lock taken at BEGIN does it, on PostgreSQL this lock (sign-ins are rare).
    if (conn.IsPostgres()) conn.Query("SELECT pg_advisory_xact_lock(471101)");
}

}  // namespace

const char* RoleName(Role role) {
    switch (role) {
        case Role::viewer: return "viewer";
        case Role::editor: return "editor";
        case Role::admin: return "admin";
    }
    // Reached only by a value outside the enum, which is given the name of the role with the
    // fewest rights.
    return "viewer";
}

// The match is exact and case-sensitive. Callers here that read a role from the database fall back
// to viewer when it does not parse.
std::optional<Role> ParseRole(std::string_view text) {
    if (text == "viewer") return Role::viewer;
    if (text == "editor") return Role::editor;
    if (text == "admin") return Role::admin;
    return std::nullopt;
}

// Rights grow from viewer to editor to admin. A right with no case in the switch is denied, so a
// new one needs its own case before anyone can use it.
bool Grants(Role role, Right right) {
    switch (right) {
        case Right::read:
        case Right::ownAccount: return true;
        case Right::edit: return role == Role::editor || role == Role::admin;
        case Right::manageOperators: return role == Role::admin;
    }
    return false;
}

// An empty answer means the login is acceptable. Upper case is refused, not lowered, and since
// SignIn lowers what was typed, a login stored through AddOperator can be found however it is
// typed.
std::string LoginProblem(std::string_view login) {
    if (login.empty() || login.size() > 64) return "il login deve avere da 1 a 64 caratteri";
    for (char c : login)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return "il login può contenere solo lettere minuscole, cifre, '.', '_' e '-'";
    return "";
}

// The time is UTC and of fixed width, so for four-digit years the texts sort in time order; 0
// gives 1970-01-01T00:00:00Z.
std::string IsoTime(int64_t seconds) {
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The token is computed from the session id, so it needs no column and Resume gets the same one
// SignIn handed out. Changing the label would make the tokens of open sessions stop matching.
std::string CsrfTokenFor(std::string_view sessionId) {
    return Base64UrlEncode(HmacSha256(sessionId, "giostra-console-csrf"));
}

// Opens no transaction of its own: call it inside the one that makes the change, so that neither
// is stored without the other. A null before or after is stored as the JSON text null.
void Audit(Conn& conn, const Actor& actor, const std::string& action, const std::string& target,
           const nlohmann::json& before, const nlohmann::json& after, int64_t now) {
    conn.Query(
        "INSERT INTO audit_log (at, operator_id, login, action, target, before_json, after_json) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {IsoTime(now), actor.operatorId ? Param(*actor.operatorId) : Param(nullptr), actor.login, action, target,
         before.dump(), after.dump()});
}

// Newest first. To get the next page, pass the id of the last entry received: the comparison is
// strict, so that entry is not repeated, and entries added meanwhile do not shift the pages.
std::vector<AuditEntry> AuditLog(Conn& conn, int limit, std::optional<int64_t> beforeId) {
    Rows r = conn.Query(
        "SELECT id, at, login, action, target, before_json, after_json FROM audit_log "
        "WHERE id < ? ORDER BY id DESC LIMIT ?",
        {beforeId.value_or(INT64_MAX), static_cast<int64_t>(limit)});
    std::vector<AuditEntry> out;
    for (size_t i = 0; i < r.size(); ++i) {
        // With exceptions turned off, text that is not valid JSON gives a discarded value, so one
        // bad row does not stop the whole list from being read.
        AuditEntry e{r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4),
                     nlohmann::json::parse(r.Text(i, 5), nullptr, false),
                     nlohmann::json::parse(r.Text(i, 6), nullptr, false)};
        out.push_back(std::move(e));
    }
    return out;
}

Outcome<int64_t> AddOperator(Conn& conn, const Actor& actor, const std::string& login, Role role,
                             std::string_view password, bool mustChangePassword, bool replace, int64_t now) {
    if (auto p = LoginProblem(login); !p.empty()) return Refusal{Refused::badInput, p};
    if (auto p = PasswordProblem(password); !p.empty()) return Refusal{Refused::badInput, p};
    // The slow hash before the transaction: no lock is held while it runs.
    std::string hash = HashPassword(password);
    return InTransaction(conn, [&]() -> Outcome<int64_t> {
        Rows existing = conn.Query("SELECT id, role FROM operators WHERE login = ?", {login});
        if (!existing.empty()) {
            // Without replace, an existing login is refused and left untouched.
            if (!replace) return Refusal{Refused::exists, login};
            int64_t id = existing.Int(0, 0);
            conn.Query("UPDATE operators SET role = ?, password_hash = ?, must_change = ? WHERE id = ?",
                       {std::string(RoleName(role)), hash, static_cast<int64_t>(mustChangePassword), id});
            // A new password or role ends what the old ones opened.
            conn.Query("DELETE FROM console_sessions WHERE operator_id = ?", {id});
            // The old role comes from the row read before the update. The entry says that the
            // password is new but holds neither the password nor its hash.
            Audit(conn, actor, "operator.replace", login, {{"role", existing.Text(0, 1)}},
                  {{"role", RoleName(role)}, {"password", "nuova"}}, now);
            return id;
        }
        Rows r = conn.Query(
            "INSERT INTO operators (login, role, password_hash, must_change, created_at) VALUES (?, ?, ?, ?, ?) "
            "RETURNING id",
            {login, std::string(RoleName(role)), hash, static_cast<int64_t>(mustChangePassword), IsoTime(now)});
        Audit(conn, actor, "operator.add", login, nullptr, {{"login", login}, {"role", RoleName(role)}}, now);
        return r.Int(0, 0);
    });
}

// Works in three steps: one transaction counts and records the attempt, the password is checked
// outside any transaction, and a second transaction stores the session. The password check thus
// runs without holding the sign-in lock.
Outcome<NewSession> SignIn(Conn& conn, const Policy& policy, std::string_view loginIn, std::string_view password,
                           const std::string& address, std::string_view previousSessionId, int64_t now) {
    std::string login = Lower(loginIn);
    std::string loginKey = LoginKey(login), addressKey = AddressKey(address);
    int64_t since = now - policy.throttleWindowSeconds;
    // The attempt is recorded before the password is looked at, and counted as a failure until it
    // succeeds: parallel guesses count as soon as they start.
    std::optional<Refusal> throttled = InTransaction(conn, [&]() -> std::optional<Refusal> {
        LockSignIns(conn);
        // Removes expired attempts of every login and address, which keeps the table small without
        // a separate clean-up job.
        conn.Query("DELETE FROM console_signin_attempts WHERE at_s <= ?", {since});
        Rows byLogin = conn.Query("SELECT COUNT(*), MIN(at_s) FROM console_signin_attempts WHERE login_key = ? AND at_s > ?",
                                  {loginKey, since});
        Rows byAddress = conn.Query(
            "SELECT COUNT(*), MIN(at_s) FROM console_signin_attempts WHERE address_key = ? AND at_s > ?",
            {addressKey, since});
        int64_t waitUntil = 0;
        // The wait ends when the oldest counted attempt leaves the window. With a limit of 5, a
        // window of 900 s and the oldest attempt at 1000, a try at 1300 must wait until 1900, so
        // 600 s. If both limits are reached, the later time wins.
        if (byLogin.Int(0, 0) >= policy.failuresPerLogin) waitUntil = byLogin.Int(0, 1) + policy.throttleWindowSeconds;
        if (byAddress.Int(0, 0) >= policy.failuresPerAddress)
            waitUntil = std::max(waitUntil, byAddress.Int(0, 1) + policy.throttleWindowSeconds);
        // A refused try returns before the insert, so repeating it does not lengthen the wait.
        if (waitUntil > 0) return Refusal{Refused::throttled, {}, std::max<int64_t>(1, waitUntil - now)};
        conn.Query("INSERT INTO console_signin_attempts (login_key, address_key, at_s) VALUES (?, ?, ?)",
                   {loginKey, addressKey, now});
        return std::nullopt;
    });
    if (throttled) return *throttled;

    // A login that breaks the rules cannot belong to an account made by AddOperator, so it skips
    // the query and is treated like an unknown one.
    Rows op = LoginProblem(login).empty()
                  ? conn.Query("SELECT id, role, password_hash, must_change FROM operators WHERE login = ?", {login})
                  : Rows{};
    // An unknown login and a wrong password get the same refusal, so the answer does not tell
    // which logins exist.
    if (op.empty()) {
        VerifyAgainstNothing(password);
        return Refused::badCredentials;
    }
    if (!VerifyPassword(password, op.Text(0, 2))) return Refused::badCredentials;

    NewSession out;
    out.id = Base64UrlEncode(RandomBytes(32));
    out.session.operatorId = op.Int(0, 0);
    out.session.login = login;
    out.session.role = ParseRole(op.Text(0, 1)).value_or(Role::viewer);
    out.session.mustChangePassword = op.Int(0, 3) != 0;
    out.session.csrfToken = CsrfTokenFor(out.id);
    out.session.expiresAt = now + policy.lifetimeSeconds;
    InTransaction(conn, [&] {
        // Success clears this login's attempts from any address, including the one just recorded.
        // Attempts on other logins from the same address still count.
        conn.Query("DELETE FROM console_signin_attempts WHERE login_key = ?", {loginKey});
        // The session the browser came with ends: an id planted before sign-in is worth nothing.
        if (!previousSessionId.empty())
            conn.Query("DELETE FROM console_sessions WHERE id_hash = ?", {SessionKey(previousSessionId)});
        conn.Query("INSERT INTO console_sessions (id_hash, operator_id, created_s, last_seen_s) VALUES (?, ?, ?, ?)",
                   {SessionKey(out.id), out.session.operatorId, now, now});
    });
    return out;
}

Outcome<Session> Resume(Conn& conn, const Policy& policy, std::string_view sessionId, int64_t now) {
    // 32 bytes are 256 bits, and at 6 bits a character that makes 43 characters without padding.
    if (sessionId.size() != kSessionIdLength) return Refused::noSession;
    std::string key = SessionKey(sessionId);
    Rows r = conn.Query(
        "SELECT s.operator_id, s.created_s, s.last_seen_s, o.login, o.role, o.must_change "
        "FROM console_sessions s JOIN operators o ON o.id = s.operator_id WHERE s.id_hash = ?",
        {key});
    if (r.empty()) return Refused::noSession;
    int64_t created = r.Int(0, 1), lastSeen = r.Int(0, 2);
    // Idle time runs from the last recorded use and lifetime from the sign-in, so steady use
    // cannot keep a session past its lifetime. Reaching either limit exactly already ends it.
    if (now - lastSeen >= policy.idleSeconds || now - created >= policy.lifetimeSeconds) {
        conn.Query("DELETE FROM console_sessions WHERE id_hash = ?", {key});
        return Refused::noSession;
    }
    // The recorded use can lag behind the real one by up to 59 s, so a session may go idle that
    // much early: with a limit of 1800 s, one recorded at 0 and used at 59 ends at 1800, not 1859.
    // The idle limit must therefore stay well above this interval.
    if (now - lastSeen >= kTouchEverySeconds)
        conn.Query("UPDATE console_sessions SET last_seen_s = ? WHERE id_hash = ?", {now, key});
    Session s;
    s.operatorId = r.Int(0, 0);
    s.login = r.Text(0, 3);
    // Role and must_change are read from the operator's row on each call, so the session does not
    // carry an old copy of them.
    s.role = ParseRole(r.Text(0, 4)).value_or(Role::viewer);
    s.mustChangePassword = r.Int(0, 5) != 0;
    s.csrfToken = CsrfTokenFor(sessionId);
    s.expiresAt = created + policy.lifetimeSeconds;
    return s;
}

// No value means allowed. The order decides which refusal is given: a write with a missing or
// wrong token fails first, then a pending password change blocks everything but the operator's own
// account, and the role is checked last. The caller must pass write truthfully, since the token is
// not looked at for reads.
std::optional<Refusal> Authorize(const Session& session, Right right, bool write, std::string_view csrfToken) {
    if (write && (csrfToken.empty() || !ConstantTimeEquals(csrfToken, session.csrfToken)))
        return Refusal{Refused::badCsrf, {}, 0};
    if (session.mustChangePassword && right != Right::ownAccount) return Refusal{Refused::mustChangePassword, {}, 0};
    if (!Grants(session.role, right)) return Refusal{Refused::forbidden, {}, 0};
    return std::nullopt;
}

// Signing out twice or with an unknown id does nothing, so the caller need not check first.
void SignOut(Conn& conn, std::string_view sessionId) {
    if (sessionId.size() != kSessionIdLength) return;
    conn.Query("DELETE FROM console_sessions WHERE id_hash = ?", {SessionKey(sessionId)});
}

// The current password is asked for even though the session is valid, so an open session alone is
// not enough to take over the account.
Outcome<Done> ChangePassword(Conn& conn, const Session& session, std::string_view sessionId,
                             std::string_view current, std::string_view next, int64_t now) {
    Rows op = conn.Query("SELECT password_hash, must_change FROM operators WHERE id = ?", {session.operatorId});
    if (op.empty() || !VerifyPassword(current, op.Text(0, 0))) return Refused::badCredentials;
    if (auto p = PasswordProblem(next); !p.empty()) return Refusal{Refused::badInput, p};
    if (next == current) return Refusal{Refused::badInput, "la nuova password deve essere diversa"};
    // Hashed before the transaction opens, as in AddOperator, so that no lock is held during the
    // slow work.
    std::string hash = HashPassword(next);
    InTransaction(conn, [&] {
        conn.Query("UPDATE operators SET password_hash = ?, must_change = 0 WHERE id = ?", {hash, session.operatorId});
        // Ends the operator's other sessions and keeps the one making the change, so the operator
        // stays signed in here.
        conn.Query("DELETE FROM console_sessions WHERE operator_id = ? AND id_hash <> ?",
                   {session.operatorId, SessionKey(sessionId)});
        Audit(conn, Actor{session.operatorId, session.login}, "operator.password", session.login,
              {{"mustChange", op.Int(0, 1) != 0}}, {{"mustChange", false}}, now);
    });
    return Done{};
}

}  // namespace giostra::server::console
