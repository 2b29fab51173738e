#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/Crypto.h"

namespace giostra::server {

/// Why a token was refused (never shown to clients in detail).
enum class JwtError { malformed, algorithm, signature, expired };

/// Signs claims as a compact HS256 JSON Web Token.
std::string JwtSign(const nlohmann::json& claims, std::string_view key);

/// Verifies an HS256 token: the header must name exactly HS256 (so "none" and every other
/// algorithm are refused), the signature must match, and "exp" (required) must lie after now.
/// Returns the claims, or the reason in *error.
std::optional<nlohmann::json> JwtVerify(std::string_view token, std::string_view key, int64_t now,
                                        JwtError* error = nullptr);
/// The same under a prepared key (for the tokens of every request).
std::optional<nlohmann::json> JwtVerify(std::string_view token, const HmacSha256Key& key, int64_t now,
                                        JwtError* error = nullptr);

}  // namespace giostra::server
