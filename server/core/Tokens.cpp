#include "server/core/Tokens.h"

#include <cstdio>
#include <unordered_map>

#include "server/Jwt.h"

namespace giostra::server::core {

using json = nlohmann::json;

Tokens::Tokens(const Settings& settings, const Clock& clock)
    : settings_(settings),
      clock_(clock),
      accessKey_(std::make_unique<HmacSha256Key>(settings.accessSecret)),
      refreshKey_(std::make_unique<HmacSha256Key>(settings.refreshSecret)) {}

std::string Tokens::AccessToken(int64_t userId, int64_t season, int64_t family, int64_t generation) const {
    int64_t now = clock_.Now();
    json claims = {{"typ", "access"},
                   {"sub", userId},
                   {"sea", season},
                   {"fid", family},
                   {"gen", generation},
                   {"iat", now},
                   {"exp", now + settings_.accessTtlSeconds}};
    return JwtSign(claims, settings_.accessSecret);
}

// A refresh token names its family and generation and carries a MAC over both under the
// refresh secret: 256 unguessable bits, never stored anywhere, so the database only keeps the
// family's current generation and a retried refresh can be handed the same successor again.
std::string Tokens::RefreshToken(int64_t family, int64_t generation) const {
    std::string body = "r1." + std::to_string(family) + "." + std::to_string(generation);
    return body + "." + Base64UrlEncode(refreshKey_->Mac(body));
}

std::optional<RefreshId> Tokens::ParseRefresh(const std::string& token) const {
    long long family = 0, generation = 0;
    char mac[64] = {};
    if (token.size() > 200 || std::sscanf(token.c_str(), "r1.%lld.%lld.%63s", &family, &generation, mac) != 3 ||
        !ConstantTimeEquals(RefreshToken(family, generation), token))
        return std::nullopt;
    return RefreshId{family, generation};
}

std::optional<json> Tokens::VerifyHost(const std::string& token) const {
    return JwtVerify(token, settings_.hostSecret, clock_.Now());
}

std::optional<Caller> Tokens::Verify(std::string_view header) const {
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    if (header.size() > 7 && (header.substr(0, 7) == "Bearer " || header.substr(0, 7) == "bearer "))
        header.remove_prefix(7);
    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
    if (header.empty()) return std::nullopt;
    int64_t now = clock_.Now();
    // A client sends the same token with every call until it expires. The very same bytes
    // verify the same way under the same key, so a token verified before on this thread is
    // only checked for expiry again.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Seen {
        Caller caller;
        int64_t exp = 0;
    };
    struct Memo {
        const Tokens* owner = nullptr;
        std::unordered_map<std::string, Seen, Hash, std::equal_to<>> tokens;
    };
    thread_local Memo memo;
    if (memo.owner != this) memo.tokens.clear(), memo.owner = this;
    if (auto it = memo.tokens.find(header); it != memo.tokens.end()) {
        if (it->second.exp > now) return it->second.caller;
        memo.tokens.erase(it);
        return std::nullopt;
    }
    auto claims = JwtVerify(header, *accessKey_, now);
    if (!claims) return std::nullopt;
    const json& c = *claims;
    auto num = [&](const char* k) -> std::optional<int64_t> {
        auto it = c.find(k);
        if (it == c.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    auto sub = num("sub"), sea = num("sea"), fid = num("fid"), gen = num("gen"), exp = num("exp");
    auto typ = c.find("typ");
    if (!sub || !sea || !fid || !gen || !exp || typ == c.end() || *typ != "access") return std::nullopt;
    Caller caller{*sub, *sea, *fid, *gen, std::string(header)};
    if (memo.tokens.size() >= 4096) memo.tokens.clear();
    memo.tokens.emplace(std::string(header), Seen{caller, *exp});
    return caller;
}

}  // namespace giostra::server::core
