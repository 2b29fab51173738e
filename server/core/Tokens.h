#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/Crypto.h"
#include "server/Settings.h"
#include "server/core/Clock.h"
#include "server/core/Result.h"

namespace giostra::server::core {

/// The signed-in player behind an access token.
struct Caller {
    int64_t userId = 0;
    int64_t season = 0;
    int64_t family = 0;      ///< the sign-in's refresh family
    int64_t generation = 0;  ///< the family's generation the token was issued with
    std::string token;       ///< the access token as presented
};

/// A refresh token's family and generation, once its MAC has been checked.
struct RefreshId {
    int64_t family = 0;
    int64_t generation = 0;
};

/// Mints and verifies the service's own tokens. Access tokens are HS256 JWTs under the access
/// secret; refresh tokens name their family and generation with a MAC under the refresh secret,
/// so nothing of them needs storing.
class Tokens {
public:
    Tokens(const Settings& settings, const Clock& clock);
    /// An access token for a player's season and refresh family generation.
    std::string AccessToken(int64_t userId, int64_t season, int64_t family, int64_t generation) const;
    /// The refresh token of a family's generation.
    std::string RefreshToken(int64_t family, int64_t generation) const;
    /// The family and generation of a genuine refresh token; nothing for any other text.
    std::optional<RefreshId> ParseRefresh(const std::string& token) const;
    /// The caller behind an "authorization" header value (bare or "Bearer ..."); nothing when
    /// the token is missing, forged, expired or not an access token.
    std::optional<Caller> Verify(std::string_view authorization) const;
    /// Verifies a host application's token (HS256 under the host secret) and returns its claims.
    std::optional<nlohmann::json> VerifyHost(const std::string& token) const;

private:
    const Settings& settings_;
    const Clock& clock_;
    std::unique_ptr<HmacSha256Key> accessKey_, refreshKey_;
};

}  // namespace giostra::server::core

namespace giostra::server::core {

/// Refuses a request that names another season (`mondoId`) than the caller's token carries.
inline Refusal CheckSeason(const Caller& caller, int64_t mondoId) {
    if (mondoId != caller.season) return DomainError{Fault::noSeason};
    return std::nullopt;
}

}  // namespace giostra::server::core
