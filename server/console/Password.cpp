/*
 * Makes and checks password hashes through libsodium, whose stored strings carry all that a later
 * check needs. Hashing and verifying both initialise the library first, so callers need no set-up.
 * A wrong password is a plain false, while a failed initialisation or hash throws.
 */
#include "server/console/Password.h"

#include <sodium.h>

#include <stdexcept>

#include "server/Crypto.h"

namespace giostra::server::console {

namespace {

void InitSodium() {
    // A static local runs this once per process; sodium_init returns 1 when the library was
    // already initialised, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium non inizializzabile");
}

}  // namespace

std::string HashPassword(std::string_view password) {
    InitSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("memoria insufficiente per l'hash della password");
    return out;
}

bool VerifyPassword(std::string_view password, const std::string& stored) {
    InitSodium();
    // Only our own algorithm: a row edited to hold some weaker form never verifies.
    if (stored.rfind("$argon2id$", 0) != 0) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

void VerifyAgainstNothing(std::string_view password) {
    // Made on the first call with HashPassword's own cost limits, then kept for later calls.
    static const std::string nothing = HashPassword(GeneratePassword());
    (void)VerifyPassword(password, nothing);
}

std::string PasswordProblem(std::string_view password) {
    if (password.size() < kMinPasswordLength)
        return "la password deve avere almeno " + std::to_string(kMinPasswordLength) + " caratteri";
    if (password.size() > kMaxPasswordLength)
        return "la password non può superare " + std::to_string(kMaxPasswordLength) + " caratteri";
    if (password.find('\0') != std::string_view::npos) return "la password contiene un carattere nullo";
    return "";
}

// 18 bytes divide evenly by 3, so base64 gives 18 / 3 × 4 = 24 characters without padding.
std::string GeneratePassword() { return Base64UrlEncode(RandomBytes(18)); }

}  // namespace giostra::server::console
