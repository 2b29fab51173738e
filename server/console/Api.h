#pragma once
// The console over HTTP: its page (/admin/...), its JSON API (/admin/api/...) and the health
// checks (/healthz, /readyz). One small route table; each handler reads the request, calls the
// console's rules and maps their refusals to statuses in one place.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Db.h"
#include "server/Settings.h"
#include "server/console/Operators.h"

namespace giostra::server::console {

/// What a console handler reads of a request (never more: the access log and the handlers see
/// the same few fields).
struct HttpRequest {
    std::string_view method;       ///< "GET", "POST", ...
    std::string_view target;       ///< path and query
    std::string_view cookie;       ///< the Cookie header
    std::string_view csrfToken;    ///< the X-CSRF-Token header
    std::string_view contentType;  ///< the Content-Type header
    const std::string& body;
    const std::string& client;     ///< the peer address
};

/// An answer: status, content type, extra header lines and body.
struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

/// Whether a request target is the console's (so the game API's table never sees it).
bool IsConsoleTarget(std::string_view target);

/// The name of the session cookie: "__Host-" so that only this origin, over HTTPS, on path "/"
/// can set it.
inline constexpr std::string_view kSessionCookie = "__Host-giostra-console";

class Api {
public:
    Api(Db& db, const Settings& settings);
    /// Answers a console request; may block on the database (for a database thread).
    HttpAnswer Answer(const HttpRequest& request);

    /// The session and sign-in limits (tests shorten nothing: the rules take the time passed in).
    const Policy& GetPolicy() const { return policy_; }

private:
    Db& db_;
    const Settings& settings_;
    Policy policy_;
};

}  // namespace giostra::server::console
