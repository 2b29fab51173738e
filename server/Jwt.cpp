/*
 * Signs and verifies compact HS256 tokens of three base64url parts joined by dots. Signing MACs
 * the encoded header and claims. Verification goes from cheap shape checks through the algorithm
 * and signature to the claims, and the first failure returns nullopt, with its reason in error
 * when that is non-null.
 */
#include "server/Jwt.h"

#include "server/Crypto.h"

namespace giostra::server {

namespace {
const char* kHeader = R"({"alg":"HS256","typ":"JWT"})";
}  // namespace

std::string JwtSign(const nlohmann::json& claims, std::string_view key) {
    std::string head = Base64UrlEncode(kHeader);
    std::string body = Base64UrlEncode(claims.dump());
    std::string signingInput = head + "." + body;
    return signingInput + "." + Base64UrlEncode(HmacSha256(key, signingInput));
}

std::optional<nlohmann::json> JwtVerify(std::string_view token, std::string_view key, int64_t now,
                                        JwtError* error) {
    // Builds the key object on each call; the overload below takes one ready-made, so it can be
    // reused across tokens.
    return JwtVerify(token, HmacSha256Key(key), now, error);
}

std::optional<nlohmann::json> JwtVerify(std::string_view token, const HmacSha256Key& key, int64_t now,
                                        JwtError* error) {
    static const std::string ourHead = Base64UrlEncode(kHeader);
    auto fail = [&](JwtError e) -> std::optional<nlohmann::json> {
        if (error) *error = e;
        return std::nullopt;
    };
    if (token.size() > 4096) return fail(JwtError::malformed);
    size_t d1 = token.find('.');
    size_t d2 = d1 == std::string_view::npos ? d1 : token.find('.', d1 + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" are both malformed.
    if (d2 == std::string_view::npos || token.find('.', d2 + 1) != std::string_view::npos)
        return fail(JwtError::malformed);
    auto body = Base64UrlDecode(token.substr(d1 + 1, d2 - d1 - 1));
    auto sig = Base64UrlDecode(token.substr(d2 + 1));
    if (!body || !sig) return fail(JwtError::malformed);
    // The header our own tokens carry needs no parsing; any other is read in full.
    if (token.substr(0, d1) != ourHead) {
        auto head = Base64UrlDecode(token.substr(0, d1));
        if (!head) return fail(JwtError::malformed);
        // With exceptions off, bad JSON yields a discarded value, which fails the is_object test.
        auto header = nlohmann::json::parse(*head, nullptr, false);
        if (!header.is_object()) return fail(JwtError::malformed);
        // The algorithm is pinned by us, never chosen by the token.
        auto alg = header.find("alg");
        if (alg == header.end() || !alg->is_string() || *alg != "HS256") return fail(JwtError::algorithm);
    }
    // The MAC covers the received text before the second dot, so nothing is re-encoded.
    std::string expected = key.Mac(token.substr(0, d2));
    if (!ConstantTimeEquals(expected, *sig)) return fail(JwtError::signature);
    auto claims = nlohmann::json::parse(*body, nullptr, false);
    if (!claims.is_object()) return fail(JwtError::malformed);
    auto exp = claims.find("exp");
    if (exp == claims.end() || !exp->is_number_integer()) return fail(JwtError::malformed);
    // Expiry is exclusive: exp 1000 passes at now 999 and fails at 1000.
    if (exp->get<int64_t>() <= now) return fail(JwtError::expired);
    return claims;
}

}  // namespace giostra::server
