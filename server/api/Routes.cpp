#include "server/api/Routes.h"

#include <cstdio>

namespace giostra::server::api {

using core::Body;
using core::Core;
using core::DomainError;
using core::Fault;
using core::Result;
using json = nlohmann::json;

namespace {

constexpr int64_t kInt32Max = 2147483647;

// The request's fields. A missing field, or one of the wrong type, refuses the request; the
// refusal is thrown so that a handler reads like the list of fields it needs, and Answer turns
// it back into a result.
DomainError BadField(const char* key) {
    return DomainError{Fault::badField, key};
}

// A required 32-bit integer: a float, a string or an out-of-range number is malformed.
int64_t Int(const Call& call, const char* key) {
    const json& body = call.body;
    if (!body.is_object()) throw BadField(key);
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) throw BadField(key);
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(kInt32Max)) throw BadField(key);
    int64_t v = it->get<int64_t>();
    if (v < -kInt32Max - 1 || v > kInt32Max) throw BadField(key);
    return v;
}

std::string String(const Call& call, const char* key) {
    const json& body = call.body;
    if (!body.is_object()) throw BadField(key);
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw BadField(key);
    return it->get<std::string>();
}

bool Bool(const Call& call, const char* key) {
    const json& body = call.body;
    if (!body.is_object()) throw BadField(key);
    auto it = body.find(key);
    if (it == body.end() || !it->is_boolean()) throw BadField(key);
    return it->get<bool>();
}

// The request's season must be the caller's.
void Season(const Call& call) {
    if (auto refusal = core::CheckSeason(call.caller, Int(call, "mondoId"))) throw *refusal;
}

Result<Body> SignIn(Core& core, const Call& call) {
    return core.GetAccounts().SignIn(String(call, "token"));
}
Result<Body> Refresh(Core& core, const Call& call) {
    return core.GetAccounts().Refresh(String(call, "refreshToken"));
}
Result<Body> Home(Core& core, const Call& call) {
    return core.GetAccounts().Home(call.caller);
}
bool HomeFromMemory(Core& core, const core::Caller& caller, const json&, std::string& out) {
    return core.GetHomeAnswers().FromMemory(caller, out);
}
// Only a well-formed request of the caller's season; any other goes to the handler and its
// refusal.
bool UsersRankingFromMemory(Core& core, const core::Caller& caller, const json& body, std::string& out) {
    if (!body.is_object()) return false;
    auto it = body.find("mondoId");
    // The parser keeps every non-negative number unsigned, the module's season among them; one
    // above int64's range reads negative here and matches no season.
    if (it == body.end() || !it->is_number_integer() || it->get<int64_t>() != caller.season) return false;
    return core.GetRankings().PlayersFromMemory(caller, out);
}
Result<Body> Roll(Core& core, const Call& call) {
    Season(call);
    return core.GetPlays().Roll(call.caller);
}
Result<Body> Games(Core& core, const Call& call) {
    Season(call);
    return core.GetPlays().Games(call.caller);
}
Result<Body> UsersRanking(Core& core, const Call& call) {
    Season(call);
    return core.GetRankings().Players(call.caller);
}
Result<Body> TeamsRanking(Core& core, const Call& call) {
    return core.GetRankings().Teams(call.caller);
}
Result<Body> History(Core& core, const Call& call) {
    Season(call);
    Bool(call, "hideDay");  // required, and changes nothing
    return core.GetPages().History(call.caller);
}
Result<Body> Faq(Core& core, const Call& call) {
    Season(call);
    return core.GetPages().Faq(call.caller);
}
Result<Body> EditorialList(Core& core, const Call& call) {
    Season(call);
    return core.GetPages().EditorialList(call.caller);
}
Result<Body> EditorialDetail(Core& core, const Call& call) {
    return core.GetPages().EditorialDetail(call.caller, call.pathId);
}
Result<Body> Credits(Core& core, const Call& call) {
    Season(call);
    return core.GetPages().Credits(call.caller);
}
Result<Body> SetResult(Core& core, const Call& call) {
    int64_t playId = Int(call, "id");
    int64_t points = Int(call, "points");
    // Optional: older modules send no log; one that is there must be a string.
    std::string playLog;
    if (auto it = call.body.find("playLog"); it != call.body.end()) {
        if (!it->is_string()) throw BadField("playLog");
        playLog = it->get<std::string>();
    }
    return core.GetPlays().SetResult(call.caller, playId, points, playLog);
}
Result<Body> Quiz(Core& core, const Call& call) {
    return core.GetPlays().Quiz(call.caller, Int(call, "id"));
}
Result<Body> Words(Core& core, const Call& call) {
    return core.GetPlays().Word(call.caller, Int(call, "id"));
}
Result<Body> QuizDemo(Core& core, const Call&) {
    return core.GetPlays().QuizDemo();
}
Result<Body> Info(Core& core, const Call& call) {
    return core.GetPages().Info(call.caller);
}

constexpr Method GET = Method::get, POST = Method::post;
constexpr bool kCaller = true, kOpen = false, kLimited = true, kFree = false, kWrites = true, kReads = false;

const Route kRoutes[] = {
    {POST, "user/users/auth", kOpen, kLimited, kWrites, SignIn},
    {POST, "user/users/refresh", kOpen, kLimited, kWrites, Refresh},
    {POST, "user/users/home", kCaller, kFree, kReads, Home, HomeFromMemory},
    {POST, "game/games/roll", kCaller, kFree, kWrites, Roll},
    {POST, "game/games/games", kCaller, kFree, kReads, Games},
    {POST, "game/games/getUsersRanking", kCaller, kFree, kReads, UsersRanking, UsersRankingFromMemory},
    {POST, "game/games/getTeamsRanking", kCaller, kFree, kReads, TeamsRanking},
    {POST, "game/games/history", kCaller, kFree, kReads, History},
    {POST, "game/utilities/faq", kCaller, kFree, kReads, Faq},
    {POST, "game/utilities/getListEditorialContent/", kCaller, kFree, kReads, EditorialList},
    {POST, "game/utilities/getListEditorialContent", kCaller, kFree, kReads, EditorialList},
    {GET, "game/utilities/getEditorialContent/{id}", kCaller, kFree, kReads, EditorialDetail},
    {POST, "game/utilities/getCountCredits", kCaller, kFree, kReads, Credits},
    {POST, "game/games/setResult", kCaller, kFree, kWrites, SetResult},
    {POST, "game/games/getQuiz", kCaller, kFree, kReads, Quiz},
    {POST, "game/games/getParole", kCaller, kFree, kReads, Words},
    {POST, "game/games/getQuizDemo", kCaller, kFree, kReads, QuizDemo},
    {POST, "brivo/app/getInfo", kCaller, kFree, kReads, Info},
    {GET, "brivo/app/getInfo", kCaller, kFree, kReads, Info},
};

constexpr std::string_view kIdParam = "{id}";

// Whether path is the route's; for a route closing on "{id}", a path with the route's prefix
// and anything after it is the route's, and *id is the number or -1 when it is not one.
bool PathMatches(std::string_view pattern, std::string_view path, int64_t* id) {
    if (!pattern.ends_with(kIdParam)) return pattern == path;
    std::string_view prefix = pattern.substr(0, pattern.size() - kIdParam.size());
    if (!path.starts_with(prefix)) return false;
    std::string_view digits = path.substr(prefix.size());
    *id = -1;
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return true;
    *id = 0;
    for (char c : digits) *id = *id * 10 + (c - '0');
    return true;
}

}  // namespace

std::span<const Route> Routes() {
    return kRoutes;
}

RouteMatch FindRoute(Method method, std::string_view target) {
    if (auto q = target.find('?'); q != std::string_view::npos) target = target.substr(0, q);
    std::string_view path;
    // The app's info call is also reached without the "/api/" prefix.
    if (target.starts_with("/api/")) path = target.substr(5);
    else if (target == "/brivo/app/getInfo") path = target.substr(1);
    else return {nullptr, -1, {Fault::noRoute}};
    bool elsewhere = false;  // the path exists under another method
    for (const Route& route : kRoutes) {
        int64_t id = -1;
        if (!PathMatches(route.path, path, &id)) continue;
        // A content id that is not a number names no content, whatever the method.
        if (route.path.ends_with(kIdParam) && id < 0) return {nullptr, -1, {Fault::noContent}};
        if (route.method == method) return {&route, id, {}};
        elsewhere = true;
    }
    return {nullptr, -1, {elsewhere ? Fault::wrongMethod : Fault::noRoute}};
}

Reply Answer(Core& core, const Route& route, const Call& call) {
    try {
        // A signed-in caller whose player the database no longer holds is refused like a bad
        // token before any handler reads or writes for it.
        if (route.needsCaller)
            if (core::Refusal refusal = core.GetAccounts().CheckKnown(call.caller)) return ReplyFor(*refusal);
        return ReplyFor(route.handler(core, call));
    } catch (const DomainError& refusal) {
        return ReplyFor(refusal);
    } catch (const DbError& e) {
        if (e.kind == DbErrorKind::unavailable || e.kind == DbErrorKind::busy) return ReplyFor(DomainError{Fault::unavailable});
        std::fprintf(stderr, "giostra-server: errore del database: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "giostra-server: errore interno: %s\n", e.what());
    }
    return ReplyFor(DomainError{Fault::internal});
}

}  // namespace giostra::server::api
