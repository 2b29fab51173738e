#pragma once
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace giostra::server {

/// HMAC-SHA256 of data under key, as raw bytes.
std::string HmacSha256(std::string_view key, std::string_view data);

/// HMAC-SHA256 under one fixed key, for the MACs of every request: the key's pads are hashed
/// once, so a MAC costs two short hashes and no algorithm look-up (which takes a process-wide
/// lock in OpenSSL 3). Thread-safe.
class HmacSha256Key {
public:
    explicit HmacSha256Key(std::string_view key);
    ~HmacSha256Key();
    HmacSha256Key(const HmacSha256Key&) = delete;
    HmacSha256Key& operator=(const HmacSha256Key&) = delete;
    /// The MAC of data, as raw bytes (the same as HmacSha256(key, data)).
    std::string Mac(std::string_view data) const;

private:
    evp_md_ctx_st* inner_;  // SHA-256 after the key XOR ipad block
    evp_md_ctx_st* outer_;  // SHA-256 after the key XOR opad block
};
/// SHA-256 of data, as lower-case hex.
std::string Sha256Hex(std::string_view data);
/// n bytes from the system's cryptographic random source.
std::string RandomBytes(size_t n);
/// Base64url without padding (the JWT alphabet).
std::string Base64UrlEncode(std::string_view bytes);
/// Decodes base64url without padding; empty optional on a bad character or length.
std::optional<std::string> Base64UrlDecode(std::string_view text);
/// Compares two byte strings in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

/// Reads the secret at path, or creates it (32 random bytes, base64url, mode 0600) if absent.
/// Safe when two processes race to create it: both end up with the same value.
std::optional<std::string> LoadOrCreateSecret(const std::string& path, std::string* error);

/// Writes a self-signed certificate (SAN IP:127.0.0.1, DNS:localhost) and its private key.
bool CreateSelfSignedCertificate(const std::string& certPath, const std::string& keyPath, std::string* error);

}  // namespace giostra::server
