#pragma once
// The console's accounts: operators (apart from players), their roles and rights, sign-in with
// throttling, sessions, CSRF tokens and the audit log. Plain rules over a database connection,
// with the time passed in, so that expiry and throttling are tested without waiting.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Db.h"
#include "server/console/Outcome.h"

namespace giostra::server::console {

/// An operator's role; each grants the rights of the one before it and more.
enum class Role { viewer = 1, editor = 2, admin = 3 };
/// "viewer", "editor", "admin".
const char* RoleName(Role role);
/// The role named by text, if any.
std::optional<Role> ParseRole(std::string_view text);

/// What an admin endpoint needs. Every endpoint names one; the server checks it, never the page.
enum class Right {
    read,             ///< see content, rankings, reports, plays and the audit log
    edit,             ///< change season, sponsors and contents; void a play
    manageOperators,  ///< add operators, change their roles
    ownAccount,       ///< see and change one's own session and password (every role, always)
};
/// Whether role grants right.
bool Grants(Role role, Right right);

/// Limits of sign-in and sessions.
struct Policy {
    int64_t idleSeconds = 30 * 60;            ///< a session unused this long ends
    int64_t lifetimeSeconds = 12 * 3600;      ///< a session ends this long after sign-in, used or not
    int64_t throttleWindowSeconds = 15 * 60;  ///< failed sign-ins are counted over this window
    int failuresPerLogin = 5;                 ///< failed sign-ins of one login before it is throttled
    int failuresPerAddress = 20;              ///< failed sign-ins from one address before it is throttled
};

/// A signed-in operator, as a request's session cookie names it.
struct Session {
    int64_t operatorId = 0;
    std::string login;
    Role role = Role::viewer;
    bool mustChangePassword = false;  ///< a one-time password: only a change of it is allowed
    std::string csrfToken;            ///< what every write must carry in its header
    int64_t expiresAt = 0;            ///< seconds since the epoch when the session ends for sure
};

/// A new session: the id goes only into the cookie, the rest to the page.
struct NewSession {
    std::string id;
    Session session;
};

/// Who made a change, for the audit log.
struct Actor {
    std::optional<int64_t> operatorId;  ///< empty for the command line
    std::string login;                  ///< the operator's login, or "cli"
};

/// One audit log entry.
struct AuditEntry {
    int64_t id = 0;
    std::string at;  ///< UTC, ISO 8601
    std::string login;
    std::string action;
    std::string target;
    nlohmann::json before, after;
};

/// Why login cannot be an operator's login ("" when it can): 1–64 of a-z 0-9 . _ -.
std::string LoginProblem(std::string_view login);

/// Creates an operator, or with replace gives an existing one this role and password (ending all
/// its sessions). Audited. Refused: badInput (login, password), exists (without replace).
Outcome<int64_t> AddOperator(Conn& conn, const Actor& actor, const std::string& login, Role role,
                             std::string_view password, bool mustChangePassword, bool replace, int64_t now);

/// Signs in: throttling first (no password is looked at while a login or address is throttled),
/// then the password. Every success makes a new session id; the session the request came with,
/// if any, ends. Refused: throttled (retryAfterSeconds), badCredentials, unavailable.
Outcome<NewSession> SignIn(Conn& conn, const Policy& policy, std::string_view login, std::string_view password,
                           const std::string& address, std::string_view previousSessionId, int64_t now);

/// The session named by a cookie's id, if it is known and neither idle nor past its lifetime
/// (an expired one is deleted). Refreshes its last use. Refused: noSession.
Outcome<Session> Resume(Conn& conn, const Policy& policy, std::string_view sessionId, int64_t now);

/// Whether a request of session may go on: the right of its role, and for a write the CSRF
/// token it carried; while the session holds a one-time password, only ownAccount. Refused:
/// badCsrf, mustChangePassword, forbidden (checked in that order).
std::optional<Refusal> Authorize(const Session& session, Right right, bool write, std::string_view csrfToken);

/// Ends the session named by id (sign-out); unknown ids are ignored.
void SignOut(Conn& conn, std::string_view sessionId);

/// Changes the session's own password after checking the current one; ends the operator's
/// other sessions. Audited. Refused: badCredentials, badInput.
Outcome<Done> ChangePassword(Conn& conn, const Session& session, std::string_view sessionId,
                             std::string_view current, std::string_view next, int64_t now);

/// Writes an audit entry (inside the caller's transaction, so that the change and its entry
/// commit together).
void Audit(Conn& conn, const Actor& actor, const std::string& action, const std::string& target,
           const nlohmann::json& before, const nlohmann::json& after, int64_t now);

/// The latest audit entries, newest first (at most limit, before id beforeId when given).
std::vector<AuditEntry> AuditLog(Conn& conn, int limit, std::optional<int64_t> beforeId = std::nullopt);

/// The CSRF token of a session id: derived, never stored, so the database leaks none.
std::string CsrfTokenFor(std::string_view sessionId);

/// UTC ISO 8601 text of a time in seconds.
std::string IsoTime(int64_t seconds);

}  // namespace giostra::server::console
