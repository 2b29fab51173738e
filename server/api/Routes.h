#pragma once
// The endpoints: one table of {method, path, needs a signed-in caller, rate-limited, writes,
// handler}.
// Handlers are thin: they read the request's fields, call the rules and hand back their result.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "server/api/ErrorReplies.h"
#include "server/core/Core.h"

namespace giostra::server::api {

/// The request methods the endpoints use.
enum class Method { get, post, other };

/// What a handler is given.
struct Call {
    const core::Caller& caller;  ///< the verified caller (empty on routes without one)
    const nlohmann::json& body;  ///< the parsed JSON object, null for an empty body
    int64_t pathId = -1;         ///< the number closing the path of a route that takes one
};

/// Runs an endpoint's rules on a database thread.
using Handler = core::Result<core::Body> (*)(core::Core& core, const Call& call);
/// Answers from memory on the network thread, appending to out; false when the handler has to
/// run instead.
using MemoryHandler = bool (*)(core::Core& core, const core::Caller& caller, const nlohmann::json& body,
                               std::string& out);

/// One endpoint.
struct Route {
    Method method;
    std::string_view path;   ///< under "/api/"; a closing "{id}" stands for a number
    bool needsCaller;        ///< a valid access token of a known player is required
    bool rateLimited;        ///< counted against the per-address sign-in limit
    bool writes;             ///< makes a write transaction (waits for its group commit on SQLite)
    Handler handler;
    MemoryHandler fromMemory = nullptr;  ///< tried first, where an answer can come from memory
};

/// Every endpoint.
std::span<const Route> Routes();

/// The route a request goes to, or the refusal that answers it.
struct RouteMatch {
    const Route* route = nullptr;
    int64_t pathId = -1;
    core::DomainError refusal;  ///< when route is null
};

/// Finds the route of a request target (the path with any query).
RouteMatch FindRoute(Method method, std::string_view target);

/// Runs a route's handler for call: refuses a caller whose player the database lacks first,
/// and turns storage failures into refusals. For a database thread.
Reply Answer(core::Core& core, const Route& route, const Call& call);

}  // namespace giostra::server::api
