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
#include "server/console/Uploads.h"

namespace giostra::server::core {
class Core;
}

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
    std::string route = "-";  ///< the route table's name of what answered (metrics, access log)
};

/// Whether a request target is the console's (so the game API's table never sees it): the page,
/// its API, the health checks and the images operators uploaded.
bool IsConsoleTarget(std::string_view target);

/// Whether a request target is an image upload, the one route whose body may exceed the game
/// API's limit (up to kUploadBodyLimit bytes).
bool IsUploadTarget(std::string_view target);
inline constexpr size_t kUploadBodyLimit = kMaxUploadBytes + 1;

/// Where uploaded images are served and named: their asset path is this prefix and the stored
/// name, so the module finds them by the paths it already reads.
inline constexpr std::string_view kUploadAssetPrefix = "assets/assetbundles/sponsor/caricati/";
/// The same, as the path the server serves them at.
inline constexpr std::string_view kUploadPathPrefix = "/assets/assetbundles/sponsor/caricati/";

/// Every route name of the console's table ("GET season", ...), for the metrics.
std::vector<std::string> RouteNames();

/// The name of the session cookie: "__Host-" so that only this origin, over HTTPS, on path "/"
/// can set it.
inline constexpr std::string_view kSessionCookie = "__Host-giostra-console";

class Api {
public:
    /// Over core's database and settings; console writes reach core's content, rank index and
    /// home cache once committed.
    explicit Api(core::Core& core);
    /// Answers a console request; may block on the database (for a database thread).
    HttpAnswer Answer(const HttpRequest& request);

    /// The session and sign-in limits (tests shorten nothing: the rules take the time passed in).
    const Policy& GetPolicy() const { return policy_; }

private:
    core::Core& core_;
    Db& db_;
    const Settings& settings_;
    Policy policy_;
};

}  // namespace giostra::server::console
