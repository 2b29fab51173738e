#pragma once
// Operator passwords: Argon2id (libsodium), memory-hard so that a stolen table of hashes costs an
// attacker 64 MiB and two passes per guess. The stored string names its own algorithm, cost and
// salt, so a later raise of the cost still verifies the hashes made before it.
#include <string>
#include <string_view>

namespace giostra::server::console {

/// The shortest and longest password accepted (bytes).
inline constexpr size_t kMinPasswordLength = 12;
inline constexpr size_t kMaxPasswordLength = 1024;

/// Hashes password with Argon2id and a fresh random salt ("$argon2id$v=19$m=...").
std::string HashPassword(std::string_view password);
/// Whether password matches a stored hash (in time independent of where they differ).
bool VerifyPassword(std::string_view password, const std::string& stored);
/// Spends the time of one verification against nothing, so that an unknown login answers as late
/// as a known one with a wrong password (no login enumeration through timing).
void VerifyAgainstNothing(std::string_view password);
/// Why password cannot be used ("" when it can): length bounds, no NUL byte.
std::string PasswordProblem(std::string_view password);
/// A new random password (24 characters of base64url: 144 bits).
std::string GeneratePassword();

}  // namespace giostra::server::console
