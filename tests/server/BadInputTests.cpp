// Refused requests: each gets its status and an Italian {"error"} body, and writes nothing.
#include <fstream>

#include "server/Crypto.h"
#include "server/Jwt.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

// Returns the first line of a file in the secrets folder under dir, without the newline, so that
// it can serve as an HMAC key as it is. A file that can't be opened gives an empty string, not an
// error.
std::string ReadSecret(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/secrets/" + name);
    std::string s;
    std::getline(in, s);
    return s;
}

// A token with any header, signed (or not) as the caller likes.
std::string RawToken(const json& header, const json& claims, const std::string& key, bool sign = true) {
    // The signature covers both encoded parts and the dot between them, as JWT defines. It is
    // HMAC-SHA256 whatever alg the header names, which lets a case pair a header with a signature
    // of another kind.
    std::string input = server::Base64UrlEncode(header.dump()) + "." + server::Base64UrlEncode(claims.dump());
    // An unsigned token keeps its second dot, so it still has three parts, the last one empty.
    return input + "." + (sign ? server::Base64UrlEncode(server::HmacSha256(key, input)) : std::string());
}

class BadInput : public ServerSuite {};

// Runs a table of bad requests against one server, comparing the database before and after each,
// then finishes the plays that were refused to show they were left untouched.
TEST_P(BadInput, EveryRefusalHasItsStatusAndWritesNothing) {
    Client client(*server_);
    Player me = SignIn(client, *server_, "me");
    Player other = SignIn(client, *server_, "other");
    // The table needs plays in three states: one of mine still open, one that belongs to somebody
    // else, and one already finished.
    Response mine = client.Post("game/games/roll", json{{"mondoId", me.season}}, me.jwt);
    Response theirs = client.Post("game/games/roll", json{{"mondoId", other.season}}, other.jwt);
    Response resulted = client.Post("game/games/roll", json{{"mondoId", me.season}}, me.jwt);
    ASSERT_EQ(mine.status, 200);
    ASSERT_EQ(theirs.status, 200);
    int64_t myPlay = mine.json["userPlayed"]["id"], theirPlay = theirs.json["userPlayed"]["id"];
    int64_t donePlay = resulted.json["userPlayed"]["id"];
    // Finishes the third play with 10 points. The table later sends 11 for it and expects 409,
    // since a recorded result can't be changed.
    ASSERT_EQ(client.Post("game/games/setResult", json{{"id", donePlay}, {"points", 10}}, me.jwt).status, 200);

    int64_t now = std::time(nullptr);
    // With the server's own keys a token can carry a correct signature, so that a case such as the
    // expired one is refused for its claims and not for its signature.
    std::string host = ReadSecret(dir_, "host_secret"), access = ReadSecret(dir_, "access_secret");
    json hs256 = {{"alg", "HS256"}, {"typ", "JWT"}};
    json hostClaims = {{"sub", "intruder"}, {"name", "X"}, {"exp", now + 600}};
    json accessClaims = {{"typ", "access"}, {"sub", me.userId}, {"sea", me.season}, {"fid", 1}, {"gen", 0},
                         {"exp", now + 600}};
    json expiredAccess = accessClaims;
    // The copy differs from the original claims only in its expiry, five seconds in the past.
    expiredAccess["exp"] = now - 5;
    json expiredHost = hostClaims;
    expiredHost["exp"] = now - 5;
    // 71,680 bytes of padding. The body built from it is well-formed JSON, so the expected 413 can
    // only come from its size.
    std::string big(70 * 1024, 'x');

    // The body is raw text, not a json value, so that it can hold malformed JSON. The field what
    // only labels failure messages.
    struct Case {
        const char* what;
        std::string path, body, token;
        long status;
    };
    // A complete body for a roll, used where the fault lies in the token or the route. For history
    // it is the body that lacks hideDay.
    const std::string m = json{{"mondoId", me.season}}.dump();
    // A wrong type or a number too wide for the field gives 400, a readable value out of range
    // gives 422: 1LL << 40 is 1,099,511,627,776 and doesn't fit in 32 bits, while -1 and 50001 do.
    // Another user's play gives the same 404 as an unknown id, so the status doesn't tell that it
    // exists.
    std::vector<Case> cases = {
        {"malformed JSON", "game/games/roll", "{\"mondoId\":", me.jwt, 400},
        {"not an object", "game/games/roll", "[1,2]", me.jwt, 400},
        {"missing field", "game/games/roll", "{}", me.jwt, 400},
        {"string for int", "game/games/roll", R"({"mondoId":"1"})", me.jwt, 400},
        {"float for int", "game/games/roll", R"({"mondoId":1.5})", me.jwt, 400},
        {"unknown season", "game/games/roll", R"({"mondoId":999})", me.jwt, 404},
        {"history without hideDay", "game/games/history", m, me.jwt, 400},
        {"hideDay not bool", "game/games/history", json{{"mondoId", me.season}, {"hideDay", "true"}}.dump(), me.jwt, 400},
        {"points as string", "game/games/setResult", json{{"id", myPlay}, {"points", "10"}}.dump(), me.jwt, 400},
        {"points missing", "game/games/setResult", json{{"id", myPlay}}.dump(), me.jwt, 400},
        {"points beyond int32", "game/games/setResult", json{{"id", myPlay}, {"points", 1LL << 40}}.dump(), me.jwt, 400},
        {"unknown play", "game/games/setResult", json{{"id", 987654}, {"points", 10}}.dump(), me.jwt, 404},
        {"another user's play", "game/games/setResult", json{{"id", theirPlay}, {"points", 10}}.dump(), me.jwt, 404},
        {"another user's quiz", "game/games/getQuiz", json{{"id", theirPlay}}.dump(), me.jwt, 404},
        {"resulted play, other points", "game/games/setResult", json{{"id", donePlay}, {"points", 11}}.dump(), me.jwt, 409},
        {"negative points", "game/games/setResult", json{{"id", myPlay}, {"points", -1}}.dump(), me.jwt, 422},
        {"points over the cap", "game/games/setResult", json{{"id", myPlay}, {"points", 50001}}.dump(), me.jwt, 422},
        {"oversize body", "game/games/roll", "{\"mondoId\":1,\"pad\":\"" + big + "\"}", me.jwt, 413},
        {"no token", "game/games/roll", m, "", 403},
        {"forged token", "game/games/roll", m, RawToken(hs256, accessClaims, "not-the-key"), 403},
        {"alg none", "game/games/roll", m, RawToken({{"alg", "none"}, {"typ", "JWT"}}, accessClaims, access, false), 403},
        {"alg HS512", "game/games/roll", m, RawToken({{"alg", "HS512"}}, accessClaims, access), 403},
        {"expired token", "game/games/roll", m, RawToken(hs256, expiredAccess, access), 403},
        {"host token as access", "game/games/roll", m, RawToken(hs256, hostClaims, host), 403},
        {"garbage token", "game/games/roll", m, "abc.def", 403},
        {"sign-in, forged", "user/users/auth", json{{"token", RawToken(hs256, hostClaims, "nope")}}.dump(), "", 403},
        {"sign-in, none", "user/users/auth",
         json{{"token", RawToken({{"alg", "none"}}, hostClaims, host, false)}}.dump(), "", 403},
        {"sign-in, expired", "user/users/auth", json{{"token", RawToken(hs256, expiredHost, host)}}.dump(), "", 403},
        {"sign-in, access token", "user/users/auth", json{{"token", me.jwt}}.dump(), "", 403},
        {"sign-in, wrong type", "user/users/auth", R"({"token":5})", "", 400},
        {"refresh, forged", "user/users/refresh", R"({"refreshToken":"r1.1.0.AAAA"})", "", 403},
        {"refresh, missing", "user/users/refresh", "{}", "", 400},
        {"unknown route", "game/games/nothing", m, me.jwt, 404},
    };
    for (const auto& c : cases) {
        // The snapshot is taken anew for each case, so a stray write is reported against the
        // request that made it. Later cases reuse the same plays and rely on the earlier ones
        // having changed nothing.
        auto before = Snapshot();
        Response r = client.Post(c.path, c.body, c.token);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body << r.error;
        ASSERT_TRUE(r.json.is_object()) << c.what << ": " << r.body;
        // Indexing a json object with a missing key yields null, so an answer without an error
        // field stops here, before get would throw on it.
        ASSERT_TRUE(r.json["error"].is_string()) << c.what;
        EXPECT_FALSE(r.json["error"].get<std::string>().empty()) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what << " wrote to the database";
    }
    // GET where POST is wanted.
    EXPECT_EQ(client.Get("game/games/roll", me.jwt).status, 405);
    // The refused plays are still open for their owners.
    EXPECT_EQ(client.Post("game/games/setResult", json{{"id", myPlay}, {"points", 50000}}, me.jwt).status, 200);
    // Zero and 50000 are the two ends of the accepted range, next to the refused -1 and 50001.
    // That the owner can finish this play also shows that my attempt on it didn't close it.
    EXPECT_EQ(client.Post("game/games/setResult", json{{"id", theirPlay}, {"points", 0}}, other.jwt).status, 200);
}

TEST_P(BadInput, BearerPrefixAndBareTokenAreBothAccepted) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "bearer");
    for (const std::string& h : {"authorization: " + p.jwt, "authorization: Bearer " + p.jwt, "Authorization: " + p.jwt}) {
        // Send takes the whole header line, so the test decides the case of the header name and
        // whether the Bearer prefix is there.
        Response r = client.Send("POST", "user/users/home", "", {h});
        EXPECT_EQ(r.status, 200) << h;
    }
}

// Each test runs once per backend. The backend's string becomes part of the test name, so it must
// be unique and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Storage, BadInput, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
