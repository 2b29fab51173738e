#pragma once
// The one place where the rules' refusals become HTTP statuses and the Italian messages the
// clients see, as {"error": "..."}.
#include <string>
#include <utility>
#include <vector>

#include "server/core/Result.h"

namespace giostra::server::api {

/// An answer: HTTP status and JSON body.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType;  ///< "" for JSON
    std::vector<std::pair<std::string, std::string>> headers;  ///< more header lines (the console's)
};

/// The answer to a refusal.
Reply ReplyFor(const core::DomainError& error);
/// The answer to a result: 200 with its body, or the refusal's answer.
Reply ReplyFor(core::Result<core::Body> result);

}  // namespace giostra::server::api
