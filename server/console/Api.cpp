/*
 * Turns one console request into one answer. Api::Answer cuts the query off the target, answers
 * health checks, uploaded images and page files directly, and looks up what is under /admin/api/
 * in a route table built once and shared by later requests. For a route that needs a session it
 * resumes and authorizes it before the handler runs, and the session lookup and the handler share
 * one leased connection. Handlers take their request state from Context and turn refusals into
 * statuses through RefusalAnswer. After a 200 from a route that changes content, the core's
 * content is reloaded before the answer leaves.
 */
#include "server/console/Api.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "server/core/Core.h"
#include "server/console/Banks.h"
#include "server/console/ContentEdits.h"
#include "server/console/LiveRankings.h"
#include "server/console/Reports.h"
#include "server/console/Review.h"
#include "server/console/WebFiles.h"

namespace giostra::server::console {

namespace {

using nlohmann::json;

// Dumps without indentation. The replace handler puts U+FFFD in place of bytes that are not valid
// UTF-8; the default handler would throw on them, so one bad string in a row would cost the whole
// answer.
HttpAnswer Json(int status, const json& body) {
    HttpAnswer a;
    a.status = status;
    a.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    return a;
}

HttpAnswer Error(int status, const std::string& message) { return Json(status, {{"error", message}}); }

// Every refusal of the console's rules, as a status and an Italian message, in one place.
HttpAnswer RefusalAnswer(const Refusal& r) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a new Refused value; until it has its own case it falls through to the 500 below.
    switch (r.why) {
        // The rule's own detail wins when there is one, for example ParseCsv's "riga 3: virgolette
        // non chiuse".
        case Refused::badInput: return Error(400, r.detail.empty() ? "Richiesta non valida" : r.detail);
        case Refused::badCredentials: return Error(401, "Utente o password errati");
        case Refused::throttled: {
            HttpAnswer a = Error(429, "Troppi tentativi di accesso: riprova più tardi");
            a.headers.emplace_back("Retry-After", std::to_string(r.retryAfterSeconds));
            return a;
        }
        case Refused::noSession: return Error(401, "Accesso richiesto");
        case Refused::badCsrf: return Error(403, "Richiesta non autorizzata (token CSRF mancante o errato)");
        case Refused::forbidden: return Error(403, "Il tuo ruolo non consente questa operazione");
        case Refused::mustChangePassword: return Error(403, "Cambia prima la password monouso");
        case Refused::exists: return Error(409, r.detail.empty() ? "Esiste già" : r.detail);
        case Refused::notFound: return Error(404, "Risorsa inesistente");
        case Refused::unavailable: return Error(503, "Servizio non disponibile");
    }
    return Error(500, "Errore interno");
}

// Seconds since the epoch. The rules take the time as an argument, so handlers read the clock here
// and pass it in.
int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// Returns the first cookie with exactly this name: from "a=1; name=xyz" the value for "name" is
// "xyz". The result is a view into the header, so it lives only as long as the request's text. It
// is empty both when the cookie is absent and when its value is empty.
std::string_view CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        size_t end = header.find(';');
        std::string_view part = header.substr(0, end);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The size test comes first so that part[name.size()] is inside the view; the '=' test
        // keeps a longer name that merely starts with this one from matching.
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=')
            return part.substr(name.size() + 1);
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

// Browsers accept a "__Host-" cookie only with Secure, with Path=/ and without Domain, so these
// attributes have to stay as long as the name has that prefix. HttpOnly keeps the id from the
// page's scripts.
std::string SessionCookie(const std::string& id, int64_t maxAge) {
    return std::string(kSessionCookie) + "=" + id + "; Path=/; Max-Age=" + std::to_string(maxAge) +
           "; Secure; HttpOnly; SameSite=Strict";
}

// Carries the CSRF token, which the page must send back in the X-CSRF-Token header on writes. The
// session id is left out: it travels in the cookie alone.
json SessionJson(const Session& s) {
    return {{"login", s.login}, {"role", RoleName(s.role)}, {"mustChangePassword", s.mustChangePassword},
            {"csrfToken", s.csrfToken}, {"expiresAt", s.expiresAt}};
}

// Returns the decoded value of the first pair whose key matches, or "" when there is none, so
// callers can't tell a missing parameter from an empty one. With "?q=a%20b+c" the key "q" gives "a
// b c". Keys are compared as they arrive, without decoding.
std::string QueryValue(std::string_view target, std::string_view key) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return "";
    std::string_view query = target.substr(q + 1);
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        if (pair.size() > key.size() && pair.substr(0, key.size()) == key && pair[key.size()] == '=') {
            std::string out;
            std::string_view v = pair.substr(key.size() + 1);
            for (size_t i = 0; i < v.size(); ++i) {
                // A '%' without two hex digits after it is kept as plain text, so "100%" stays
                // "100%" instead of failing the request.
                if (v[i] == '+') out += ' ';
                else if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
                         std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
                    // Both digits were checked just above, so stoi can't throw. Each escape yields
                    // one raw byte, and a multi-byte character is rebuilt in order: "%C3%A8"
                    // becomes the two UTF-8 bytes of "è".
                    out += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
                    i += 2;
                } else out += v[i];
            }
            return out;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return "";
}

// A check of shape: ten characters, digits and dashes, with dashes at positions 4 and 7, as in
// 2024-05-01. The empty string passes because both bounds of a report may be left out.
bool IsDay(const std::string& d) {
    return d.empty() || (d.size() == 10 && d[4] == '-' && d[7] == '-' &&
                         d.find_first_not_of("0123456789-") == std::string::npos);
}

std::string UploadFolder(const Settings& s) { return s.dataDir + "/uploads"; }

// An uploaded image by its stored name: only names the server made ("<slot>-<32 hex>.png|jpg"),
// so no request names another file of the disk.
HttpAnswer UploadedImage(const Settings& s, std::string_view name) {
    // The first dash and the last dot must be 33 apart, which leaves room for exactly 32
    // characters between them: in "logo-<32 hex>.png" the dash is at 4 and the dot at 37. With
    // slot, hex and extension each held to a fixed set, no '/' or ".." can get through to the path
    // built below.
    auto known = [](std::string_view n) {
        size_t dash = n.find('-'), dot = n.rfind('.');
        if (dash == std::string_view::npos || dot == std::string_view::npos || dot != dash + 33) return false;
        std::string_view slot = n.substr(0, dash), hex = n.substr(dash + 1, 32), ext = n.substr(dot + 1);
        if (slot != "logo" && slot != "elemento1" && slot != "elemento2" && slot != "elemento3") return false;
        if (hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
        return ext == "png" || ext == "jpg";
    };
    if (!known(name)) return Error(404, "Risorsa inesistente");
    std::string path = UploadFolder(s) + "/" + std::string(name);
    // O_NOFOLLOW makes the open fail when the name is a symbolic link, so a link placed in the
    // folder answers 404 instead of leading elsewhere. O_CLOEXEC keeps the descriptor out of
    // programs the process may start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Error(404, "Risorsa inesistente");
    HttpAnswer a;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) a.body.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    // known() let through only png and jpg, so one test decides between the two types.
    a.contentType = name.ends_with(".png") ? "image/png" : "image/jpeg";
    return a;
}

// What a handler is given: the request, its session (for routes that need one) and a connection.
struct Context {
    // The references and views here point at what Answer holds for the length of one call, so a
    // handler must not keep them after it returns.
    const HttpRequest& request;
    // Null on a route with needsSession false; handlers of the other routes may dereference it
    // without a check.
    const Session* session;
    // The cookie's value as it arrived, empty when there was none. Sign-in gets it too, although
    // no session was resumed from it.
    std::string_view sessionId;
    Conn& conn;
    const Policy& policy;
    const Settings& settings;
    core::Core& core;
    std::vector<std::string> params;  ///< the path's {…} segments, in order
    // The actor handed to the rules that write. Without a session it has no operator id and "-" as
    // its login.
    Actor Who() const { return session ? Actor{session->operatorId, session->login} : Actor{std::nullopt, "-"}; }
    /// The season the game API answers with now.
    int64_t Season() const { return core.GetContent()->seasonId; }
};

using Handler = std::function<HttpAnswer(Context&)>;

// One endpoint under /admin/api/: the right it needs (none for sign-in), whether it writes (then
// the CSRF token is checked), its handler, and whether a success changed the content players
// get (then it is read again before the answer leaves). A path segment "{…}" matches any one
// segment, handed to the handler in order.
struct Route {
    // The path is relative to /admin/api/ and has no leading slash, because Answer strips that
    // prefix before matching.
    std::string method, path;
    // When false, Answer skips both Resume and Authorize, so right and write have no effect on
    // that route.
    bool needsSession;
    Right right;
    bool write;
    Handler handler;
    bool changesContent = false;
    // Filled in by Table() once every route is in the list; Answer copies it to the answer and
    // RouteNames() lists it.
    std::string name = "";  // "METHOD path", for the metrics
};

// Stands for changesContent at the end of a route's entry, where a bare true would say nothing.
constexpr bool kContent = true;

// Declared ahead because the handlers made in AddContentRoutes call it before its definition.
std::optional<json> JsonBody(const HttpRequest& r);

// Whether path matches pattern segment by segment; the "{…}" segments go to *params.
bool PathMatches(std::string_view pattern, std::string_view path, std::vector<std::string>* params) {
    // Cleared on entry so that Answer can use one vector for the whole table. A failed match may
    // leave the first segments in it, so it means something only after true.
    params->clear();
    while (true) {
        size_t ps = pattern.find('/'), qs = path.find('/');
        std::string_view p = pattern.substr(0, ps), q = path.substr(0, qs);
        if (p.size() > 1 && p.front() == '{' && p.back() == '}') {
            // An empty segment never fills a placeholder: "quiz//disabled" does not match
            // "quiz/{id}/disabled".
            if (q.empty()) return false;
            params->emplace_back(q);
        } else if (p != q) {
            return false;
        }
        // At least one side is at its last segment here, so the two positions are equal only when
        // both are, that is, when both have the same number of segments. "quiz" against
        // "quiz/import" or "quiz/" is therefore no match.
        if (ps == std::string_view::npos || qs == std::string_view::npos) return ps == qs;
        pattern.remove_prefix(ps + 1);
        path.remove_prefix(qs + 1);
    }
}

// A whole number of a path segment, or -1.
int64_t IdOf(const std::string& segment) {
    // Eighteen digits at most stay below the 64-bit limit of about 9.2e18, so stoll can't
    // overflow. Signs are refused with the other non-digits, so -1 can only mean a segment that is
    // no number.
    if (segment.empty() || segment.size() > 18 || segment.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(segment);
}

// Success has to be exactly 200: Answer reloads the content only on that status.
HttpAnswer OutcomeAnswer(const Outcome<json>& r) { return r.Ok() ? Json(200, r.Value()) : RefusalAnswer(r.Error()); }

// Used by both season routes, so reading the rules and changing them start from the same defaults.
SeasonDefaults DefaultsOf(const Settings& s) {
    SeasonDefaults d;
    d.turnsPerDay = s.turnsPerDay;
    d.gameWeights.assign(s.gameWeights.begin(), s.gameWeights.end());
    d.maxPoints.assign(s.maxPoints.begin(), s.maxPoints.end());
    return d;
}

// The routes of every content kind: list, add, change.
void AddContentRoutes(std::vector<Route>& routes) {
    // Each name must be one that FindEditableKind knows, since kind is dereferenced while the
    // table is built. The handlers keep the pointer for as long as the static table lives.
    for (const char* name : {"sponsors", "specials", "faq", "texts", "coupons", "teams"}) {
        const EditableKind* kind = FindEditableKind(name);
        routes.push_back({"GET", name, true, Right::read, false, [kind](Context& c) {
                              json rows = ListContent(c.conn, *kind, c.Season());
                              if (std::string_view(kind->name) == "sponsors") AddSponsorGames(c.conn, rows);
                              return Json(200, rows);
                          }});
        // A kind that isn't creatable gets no POST route; its path is still known through GET, so
        // a POST to it answers 405 and not 404.
        if (kind->creatable)
            routes.push_back({"POST", name, true, Right::edit, true,
                              [kind](Context& c) {
                                  auto body = JsonBody(c.request);
                                  if (!body) return Error(400, "Richiesta non valida");
                                  return OutcomeAnswer(CreateContent(c.conn, c.Who(), *kind, *body, c.Season(), Now()));
                              },
                              kContent});
        // The id goes to UpdateContent as the text of the path segment, without passing through
        // IdOf.
        routes.push_back({"PUT", std::string(name) + "/{id}", true, Right::edit, true,
                          [kind](Context& c) {
                              auto body = JsonBody(c.request);
                              if (!body) return Error(400, "Richiesta non valida");
                              return OutcomeAnswer(
                                  UpdateContent(c.conn, c.Who(), *kind, c.params[0], *body, c.Season(), Now()));
                          },
                          kContent});
    }
}

// With exceptions turned off, a syntax error gives a discarded value instead of a throw. Arrays
// and bare values are turned away as well, so handlers can look up keys without checking the type
// first.
std::optional<json> JsonBody(const HttpRequest& r) {
    json j = json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A missing key and a value that isn't a string both read as "": {"login": 5} reaches SignIn as an
// empty login.
std::string Field(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Three outcomes: a refusal of the file as a whole, a 422 listing the bad rows by their line in
// the file, or the count imported. Since a 422 isn't 200, Answer does not reload the content after
// it.
HttpAnswer ImportAnswer(const Outcome<ImportResult>& r) {
    if (!r.Ok()) return RefusalAnswer(r.Error());
    if (!r.Value().errors.empty()) {
        json rows = json::array();
        for (const auto& e : r.Value().errors) rows.push_back({{"line", e.line}, {"error", e.error}});
        return Json(422, {{"error", "Il file ha righe non valide: non è stato importato nulla"}, {"rows", rows}});
    }
    return Json(200, {{"imported", r.Value().imported}});
}

// Built on the first call; the language makes that safe when several threads arrive together.
// After that it is const, and Answer may hold pointers into it.
const std::vector<Route>& Table() {
    static const std::vector<Route> routes = [] {
    // The order in each entry is method, path, needsSession, right, write, handler and, where the
    // content changes, kContent. Name is left out because it is derived below.
    std::vector<Route> routes = {
        {"POST", "session", false, Right::ownAccount, false,
         [](Context& c) {
             auto body = JsonBody(c.request);
             if (!body) return Error(400, "Richiesta non valida");
             // The one route that works without a session. Missing fields arrive as "" and are
             // left for SignIn to judge.
             auto s = SignIn(c.conn, c.policy, Field(*body, "login"), Field(*body, "password"), c.request.client,
                             c.sessionId, Now());
             if (!s.Ok()) return RefusalAnswer(s.Error());
             HttpAnswer a = Json(200, SessionJson(s.Value().session));
             a.headers.emplace_back("Set-Cookie", SessionCookie(s.Value().id, c.policy.lifetimeSeconds));
             return a;
         }},
        {"GET", "session", true, Right::ownAccount, false, [](Context& c) { return Json(200, SessionJson(*c.session)); }},
        {"POST", "session/end", true, Right::ownAccount, true,
         [](Context& c) {
             SignOut(c.conn, c.sessionId);
             HttpAnswer a = Json(200, json::object());
             // An empty value with Max-Age=0 tells the browser to drop its cookie; the session on
             // the server was ended by SignOut just before.
             a.headers.emplace_back("Set-Cookie", SessionCookie("", 0));
             return a;
         }},
        {"POST", "password", true, Right::ownAccount, true,
         [](Context& c) {
             auto body = JsonBody(c.request);
             if (!body) return Error(400, "Richiesta non valida");
             auto r = ChangePassword(c.conn, *c.session, c.sessionId, Field(*body, "current"), Field(*body, "next"), Now());
             return r.Ok() ? Json(200, json::object()) : RefusalAnswer(r.Error());
         }},
        {"GET", "audit", true, Right::read, false,
         [](Context& c) {
             json out = json::array();
             for (const auto& e : AuditLog(c.conn, 200))
                 out.push_back({{"id", e.id}, {"at", e.at}, {"login", e.login}, {"action", e.action},
                                {"target", e.target}, {"before", e.before}, {"after", e.after}});
             return Json(200, out);
         }},
        {"GET", "quiz", true, Right::read, false,
         [](Context& c) {
             // Rows with demo set are left out, and ImportQuiz writes demo = 0, so imported
             // questions show up here. Disabled ones are listed too; otherwise the operator could
             // not find them to enable them again.
             Rows r = c.conn.Query(
                 "SELECT id, description, answer1, answer2, answer3, success, disabled FROM quiz WHERE demo = 0 ORDER BY id");
             json out = json::array();
             for (size_t i = 0; i < r.size(); ++i)
                 out.push_back({{"id", r.Int(i, 0)}, {"description", r.Text(i, 1)}, {"answer1", r.Text(i, 2)},
                                {"answer2", r.Text(i, 3)}, {"answer3", r.Text(i, 4)}, {"success", r.Int(i, 5)},
                                {"disabled", r.Int(i, 6) != 0}});
             return Json(200, out);
         }},
        {"GET", "words", true, Right::read, false,
         [](Context& c) {
             Rows r = c.conn.Query("SELECT id, word, disabled FROM words ORDER BY id");
             json out = json::array();
             for (size_t i = 0; i < r.size(); ++i)
                 out.push_back({{"id", r.Int(i, 0)}, {"word", r.Text(i, 1)}, {"disabled", r.Int(i, 2) != 0}});
             return Json(200, out);
         }},
        {"POST", "quiz/import", true, Right::edit, true,
         [](Context& c) { return ImportAnswer(ImportQuiz(c.conn, c.Who(), c.request.body, Now())); }, kContent},
        {"POST", "words/import", true, Right::edit, true,
         [](Context& c) { return ImportAnswer(ImportWords(c.conn, c.Who(), c.request.body, Now())); }, kContent},
        {"GET", "plays/review", true, Right::read, false,
         [](Context& c) {
             ReviewRules rules;
             // The caps in force: the console's where it set them, else the settings'.
             const auto content = c.core.GetContent();
             // Caps and season come from the same content object, so a reload in between can't
             // pair one season's caps with another's plays.
             rules.maxPoints = content->maxPoints;
             int64_t season = content->seasonId;
             json out = json::array();
             for (const auto& it : PlaysToReview(c.conn, season, rules))
                 out.push_back({{"id", it.playId}, {"userId", it.userId}, {"player", it.player}, {"game", it.gameId},
                                {"points", it.points}, {"credited", it.credited}, {"at", it.resultAt},
                                {"reason", ReviewReasonText(it.reason)}});
             return Json(200, out);
         }},
        {"GET", "report/sponsors", true, Right::read, false,
         [](Context& c) {
             std::string from = QueryValue(c.request.target, "from"), to = QueryValue(c.request.target, "to");
             if (!IsDay(from) || !IsDay(to)) return Error(400, "Date non valide (AAAA-MM-GG)");
             // Takes the newest season in the database and not c.Season(), which is the one in the
             // loaded content. MAX over an empty table is NULL, which COALESCE turns into 0.
             int64_t season = c.conn.Query("SELECT COALESCE(MAX(id), 0) FROM seasons").Int(0, 0);
             json out = json::array();
             // The mean is rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
             for (const auto& r : SponsorReport(c.conn, season, from, to))
                 out.push_back({{"sponsorId", r.sponsorId}, {"sponsor", r.sponsor}, {"gameId", r.gameId},
                                {"game", r.game}, {"day", r.day}, {"plays", r.plays}, {"players", r.players},
                                {"meanPoints", std::round(r.meanPoints * 10) / 10}});
             return Json(200, out);
         }},
        {"GET", "report/sponsors.csv", true, Right::read, false,
         [](Context& c) {
             // Takes the same bounds and the same season as the JSON report, so the file and the
             // table on screen are drawn from the same query.
             std::string from = QueryValue(c.request.target, "from"), to = QueryValue(c.request.target, "to");
             if (!IsDay(from) || !IsDay(to)) return Error(400, "Date non valide (AAAA-MM-GG)");
             int64_t season = c.conn.Query("SELECT COALESCE(MAX(id), 0) FROM seasons").Int(0, 0);
             HttpAnswer a;
             a.contentType = "text/csv; charset=utf-8";
             // "attachment" makes the browser save the answer under this name instead of showing
             // it.
             a.headers.emplace_back("Content-Disposition", "attachment; filename=\"report-sponsor.csv\"");
             a.body = SponsorReportCsv(SponsorReport(c.conn, season, from, to));
             return a;
         }},
        {"GET", "season", true, Right::read, false,
         [](Context& c) { return Json(200, SeasonRules(c.conn, c.Season(), DefaultsOf(c.settings))); }},
        {"PUT", "season", true, Right::edit, true,
         [](Context& c) {
             auto body = JsonBody(c.request);
             if (!body) return Error(400, "Richiesta non valida");
             return OutcomeAnswer(
                 UpdateSeasonRules(c.conn, c.Who(), c.Season(), *body, DefaultsOf(c.settings), Now()));
         },
         kContent},
        {"POST", "sponsors/{id}/images/{slot}", true, Right::edit, true,
         [](Context& c) {
             // Id, slot, sponsor and image are all checked before StoreImage writes anything, so a
             // refused request leaves no file behind. The sponsor's row is changed last, so it can
             // only name a file that is already stored.
             int64_t id = IdOf(c.params[0]);
             if (id < 0) return Error(404, "Risorsa inesistente");
             const std::string& slot = c.params[1];
             // The same four names as in UploadedImage. The slot becomes the start of the stored
             // name, so one accepted here but not there would be saved and then answered with 404
             // when asked for.
             if (slot != "logo" && slot != "elemento1" && slot != "elemento2" && slot != "elemento3")
                 return Error(404, "Risorsa inesistente");
             if (!c.conn.Query("SELECT 1 FROM sponsors WHERE id = ?", {id}).size()) return Error(404, "Risorsa inesistente");
             // The body is the image's own bytes, not a form, so the file's name has to come in
             // the query.
             auto image = CheckImage(QueryValue(c.request.target, "name"), c.request.body);
             if (!image.Ok()) return RefusalAnswer(image.Error());
             auto stored = StoreImage(UploadFolder(c.settings), slot, image.Value(), c.request.body);
             if (!stored.Ok()) return RefusalAnswer(stored.Error());
             return OutcomeAnswer(SetSponsorImage(c.conn, c.Who(), id, slot,
                                                  std::string(kUploadAssetPrefix) + stored.Value(), Now()));
         },
         kContent},
        {"PUT", "sponsors/{id}/games", true, Right::edit, true,
         [](Context& c) {
             int64_t id = IdOf(c.params[0]);
             if (id < 0) return Error(404, "Risorsa inesistente");
             auto body = JsonBody(c.request);
             if (!body) return Error(400, "Richiesta non valida");
             return OutcomeAnswer(SetSponsorGames(c.conn, c.Who(), id, *body, Now()));
         },
         kContent},
        {"POST", "quiz/{id}/disabled", true, Right::edit, true,
         [](Context& c) {
             auto body = JsonBody(c.request);
             // Only a real JSON boolean is taken: 1 or "true" gets the 400 instead of being
             // converted.
             if (!body || !body->contains("disabled") || !(*body)["disabled"].is_boolean())
                 return Error(400, "disabled: serve true o false");
             // A segment that is no number becomes -1, which SetDisabled looks up like any id and
             // answers with notFound when no row has it.
             auto r = SetQuizDisabled(c.conn, c.Who(), IdOf(c.params[0]), (*body)["disabled"].get<bool>(), Now());
             return r.Ok() ? Json(200, json::object()) : RefusalAnswer(r.Error());
         },
         kContent},
        {"POST", "words/{id}/disabled", true, Right::edit, true,
         [](Context& c) {
             auto body = JsonBody(c.request);
             if (!body || !body->contains("disabled") || !(*body)["disabled"].is_boolean())
                 return Error(400, "disabled: serve true o false");
             auto r = SetWordDisabled(c.conn, c.Who(), IdOf(c.params[0]), (*body)["disabled"].get<bool>(), Now());
             return r.Ok() ? Json(200, json::object()) : RefusalAnswer(r.Error());
         },
         kContent},
        {"POST", "plays/{id}/void", true, Right::edit, true,
         [](Context& c) {
             int64_t id = IdOf(c.params[0]);
             if (id < 0) return Error(404, "Risorsa inesistente");
             auto v = VoidPlay(c.conn, c.Who(), id, Now());
             if (!v.Ok()) return RefusalAnswer(v.Error());
             // Voiding lowers points and leaves the content alone, so the route isn't marked
             // kContent and tells the core through PointsLowered instead.
             const Voided& d = v.Value();
             // Committed: this server's rank index and home cache follow before the answer leaves
             // (the others follow the void's notification).
             c.core.PointsLowered(core::Change{core::Change::Kind::lowered, d.season, d.userId, d.playerPoints,
                                               d.teamId, d.teamPoints, d.voids});
             return Json(200, {{"id", d.playId}, {"userId", d.userId}, {"credited", d.credited},
                               {"playerPoints", d.playerPoints}, {"teamPoints", d.teamPoints}});
         }},
        {"GET", "rankings/users", true, Right::read, false,
         [](Context& c) {
             std::string q = QueryValue(c.request.target, "q");
             // Counted in bytes after decoding, so an accented letter takes two of the hundred.
             if (q.size() > 100) return Error(400, "Ricerca troppo lunga");
             // Read once, so that the rank index and the database query are asked about the same
             // season.
             int64_t season = c.Season();
             return Json(200, PlayerRanking(c.conn, c.core.GetRanks().Of(season), season, q,
                                            c.settings.rankTopSize));
         }},
        {"GET", "rankings/teams", true, Right::read, false,
         [](Context& c) { return Json(200, TeamRanking(c.conn, c.Season())); }},
    };
    // Has to come before the naming loop, or the content routes would reach the metrics without
    // names such as "PUT faq/{id}".
    AddContentRoutes(routes);
    for (auto& r : routes) r.name = r.method + " " + r.path;
    return routes;
    }();
    return routes;
}

}  // namespace

// "/admin" must be the whole path or be followed by '/', so "/administrator" is not taken for the
// console. The query is cut first, so "/healthz?x=1" still counts.
bool IsConsoleTarget(std::string_view target) {
    std::string_view path = target.substr(0, target.find('?'));
    return path == "/admin" || path.rfind("/admin/", 0) == 0 || path == "/healthz" || path == "/readyz" ||
           path.rfind(kUploadPathPrefix, 0) == 0;
}

// Looks at the path alone, not the method. The pattern repeats the upload route's path in Table():
// if that path changes, this must follow, or images would be held to the game API's body limit.
bool IsUploadTarget(std::string_view target) {
    std::string_view path = target.substr(0, target.find('?'));
    std::vector<std::string> params;
    return path.rfind("/admin/api/", 0) == 0 &&
           PathMatches("sponsors/{id}/images/{slot}", path.substr(std::string_view("/admin/api/").size()), &params);
}

// The first four are the names Answer sets by hand for what it serves outside the table; keep both
// in step. Answers refused before a route is set keep the default "-", which is not listed here.
std::vector<std::string> RouteNames() {
    std::vector<std::string> names = {"GET admin page", "GET uploaded image", "GET healthz", "GET readyz"};
    for (const auto& r : Table()) names.push_back(r.name);
    return names;
}

// Only references are kept, so core must outlive this object.
Api::Api(core::Core& core) : core_(core), db_(core.GetDb()), settings_(core.GetSettings()) {}

HttpAnswer Api::Answer(const HttpRequest& request) {
    // The work sits in a lambda called on the spot, so each of its many returns still passes
    // through the security headers added at the end.
    HttpAnswer answer = [&]() -> HttpAnswer {
        std::string_view path = request.target.substr(0, request.target.find('?'));
        try {
            // Answers without touching the database, whatever the method, so it stays ok while the
            // database is down.
            if (path == "/healthz") {
                HttpAnswer a = Json(200, {{"status", "ok"}});
                a.route = "GET healthz";
                return a;
            }
            if (path == "/readyz") {
                // Goes to the database for real: a DbError here reaches the catch below, which
                // makes it a 503.
                auto lease = db_.Acquire();
                lease->Query("SELECT 1");
                HttpAnswer a = Json(200, {{"status", "ok"}});
                a.route = "GET readyz";
                return a;
            }
            // Images and page files are served without a session and without leasing a connection.
            if (path.rfind(kUploadPathPrefix, 0) == 0) {
                if (request.method != "GET") return Error(405, "Metodo non consentito");
                HttpAnswer a = UploadedImage(settings_, path.substr(kUploadPathPrefix.size()));
                a.route = "GET uploaded image";
                return a;
            }
            const std::string_view api = "/admin/api/";
            if (path.rfind(api, 0) != 0) {
                if (request.method != "GET") return Error(405, "Metodo non consentito");
                const WebFile* f = FindWebFile(path);
                if (!f) return Error(404, "Risorsa inesistente");
                HttpAnswer a;
                a.contentType = std::string(f->contentType);
                a.body = std::string(f->body);
                a.route = "GET admin page";
                return a;
            }
            path.remove_prefix(api.size());
            const Route* route = nullptr;
            bool pathKnown = false;
            // PathMatches overwrites params for each route it tries, so the chosen route's
            // segments are copied into matched.
            std::vector<std::string> params, matched;
            // The loop goes on after a match because one path can have several methods, as
            // "session" does with POST and GET. pathKnown then separates 405, right path but wrong
            // method, from 404.
            for (const auto& r : Table())
                if (PathMatches(r.path, path, &params)) {
                    pathKnown = true;
                    if (r.method == request.method) route = &r, matched = params;
                }
            if (!route) return pathKnown ? Error(405, "Metodo non consentito") : Error(404, "Risorsa inesistente");
            // Taken only once a route is found, so unknown paths use up no connection; it is held
            // until the handler is done.
            auto lease = db_.Acquire();
            std::string_view sessionId = CookieValue(request.cookie, kSessionCookie);
            std::optional<Session> session;
            if (route->needsSession) {
                auto s = Resume(*lease, policy_, sessionId, Now());
                if (!s.Ok()) return RefusalAnswer(s.Error());
                // The session is copied out of the outcome, which ends with this block; Context
                // later points at the copy.
                session = s.Value();
                // Runs before the handler, which therefore need not check the right or the CSRF
                // token itself.
                if (auto refused = Authorize(*session, route->right, route->write, request.csrfToken))
                    return RefusalAnswer(*refused);
            }
            Context c{request, session ? &*session : nullptr, sessionId, *lease, policy_, settings_, core_,
                      std::move(matched)};
            HttpAnswer a = route->handler(c);
            // Set after the handler, so a request stopped by Resume or Authorize, or one that
            // throws, keeps "-".
            a.route = route->name;
            if (route->changesContent && a.status == 200) {
                // Committed: the next roll and home answer on this server are made from it.
                std::string error;
                // The change is already committed, so a failed reload is only logged and the
                // operator still gets the 200.
                if (!core_.ReloadContent(&error))
                    std::fprintf(stderr, "giostra-server: contenuto non ricaricato: %s\n", error.c_str());
            }
            return a;
        } catch (const DbError& e) {
            // A unique value taken already (a team's code) is the operator's to change; the rest
            // is the database's.
            if (e.kind == DbErrorKind::constraint) return Error(409, "Valore già usato da un'altra voce");
            return Error(503, "Servizio non disponibile");
        }
    }();
    for (const auto& h : ConsoleSecurityHeaders()) answer.headers.push_back(h);
    return answer;
}

}  // namespace giostra::server::console
