#include "server/console/Api.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>

#include "server/console/Banks.h"
#include "server/console/Reports.h"
#include "server/console/Review.h"
#include "server/console/WebFiles.h"

namespace giostra::server::console {

namespace {

using nlohmann::json;

HttpAnswer Json(int status, const json& body) {
    HttpAnswer a;
    a.status = status;
    a.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    return a;
}

HttpAnswer Error(int status, const std::string& message) { return Json(status, {{"error", message}}); }

// Every refusal of the console's rules, as a status and an Italian message, in one place.
HttpAnswer RefusalAnswer(const Refusal& r) {
    switch (r.why) {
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

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

std::string_view CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        size_t end = header.find(';');
        std::string_view part = header.substr(0, end);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=')
            return part.substr(name.size() + 1);
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

std::string SessionCookie(const std::string& id, int64_t maxAge) {
    return std::string(kSessionCookie) + "=" + id + "; Path=/; Max-Age=" + std::to_string(maxAge) +
           "; Secure; HttpOnly; SameSite=Strict";
}

json SessionJson(const Session& s) {
    return {{"login", s.login}, {"role", RoleName(s.role)}, {"mustChangePassword", s.mustChangePassword},
            {"csrfToken", s.csrfToken}, {"expiresAt", s.expiresAt}};
}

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
                if (v[i] == '+') out += ' ';
                else if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
                         std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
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

bool IsDay(const std::string& d) {
    return d.empty() || (d.size() == 10 && d[4] == '-' && d[7] == '-' &&
                         d.find_first_not_of("0123456789-") == std::string::npos);
}

// What a handler is given: the request, its session (for routes that need one) and a connection.
struct Context {
    const HttpRequest& request;
    const Session* session;
    std::string_view sessionId;
    Conn& conn;
    const Policy& policy;
    const Settings& settings;
    Actor Who() const { return session ? Actor{session->operatorId, session->login} : Actor{std::nullopt, "-"}; }
};

using Handler = std::function<HttpAnswer(Context&)>;

// One endpoint under /admin/api/: the right it needs (none for sign-in), whether it writes (then
// the CSRF token is checked), its handler.
struct Route {
    std::string_view method, path;
    bool needsSession;
    Right right;
    bool write;
    Handler handler;
};

std::optional<json> JsonBody(const HttpRequest& r) {
    json j = json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string Field(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

HttpAnswer ImportAnswer(const Outcome<ImportResult>& r) {
    if (!r.Ok()) return RefusalAnswer(r.Error());
    if (!r.Value().errors.empty()) {
        json rows = json::array();
        for (const auto& e : r.Value().errors) rows.push_back({{"line", e.line}, {"error", e.error}});
        return Json(422, {{"error", "Il file ha righe non valide: non è stato importato nulla"}, {"rows", rows}});
    }
    return Json(200, {{"imported", r.Value().imported}});
}

const std::vector<Route>& Table() {
    static const std::vector<Route> routes = {
        {"POST", "session", false, Right::ownAccount, false,
         [](Context& c) {
             auto body = JsonBody(c.request);
             if (!body) return Error(400, "Richiesta non valida");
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
         [](Context& c) { return ImportAnswer(ImportQuiz(c.conn, c.Who(), c.request.body, Now())); }},
        {"POST", "words/import", true, Right::edit, true,
         [](Context& c) { return ImportAnswer(ImportWords(c.conn, c.Who(), c.request.body, Now())); }},
        {"GET", "plays/review", true, Right::read, false,
         [](Context& c) {
             ReviewRules rules;
             rules.maxPoints = c.settings.maxPoints;
             int64_t season = c.conn.Query("SELECT COALESCE(MAX(id), 0) FROM seasons").Int(0, 0);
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
             int64_t season = c.conn.Query("SELECT COALESCE(MAX(id), 0) FROM seasons").Int(0, 0);
             json out = json::array();
             for (const auto& r : SponsorReport(c.conn, season, from, to))
                 out.push_back({{"sponsorId", r.sponsorId}, {"sponsor", r.sponsor}, {"gameId", r.gameId},
                                {"game", r.game}, {"day", r.day}, {"plays", r.plays}, {"players", r.players},
                                {"meanPoints", std::round(r.meanPoints * 10) / 10}});
             return Json(200, out);
         }},
        {"GET", "report/sponsors.csv", true, Right::read, false,
         [](Context& c) {
             std::string from = QueryValue(c.request.target, "from"), to = QueryValue(c.request.target, "to");
             if (!IsDay(from) || !IsDay(to)) return Error(400, "Date non valide (AAAA-MM-GG)");
             int64_t season = c.conn.Query("SELECT COALESCE(MAX(id), 0) FROM seasons").Int(0, 0);
             HttpAnswer a;
             a.contentType = "text/csv; charset=utf-8";
             a.headers.emplace_back("Content-Disposition", "attachment; filename=\"report-sponsor.csv\"");
             a.body = SponsorReportCsv(SponsorReport(c.conn, season, from, to));
             return a;
         }},
    };
    return routes;
}

}  // namespace

bool IsConsoleTarget(std::string_view target) {
    std::string_view path = target.substr(0, target.find('?'));
    return path == "/admin" || path.rfind("/admin/", 0) == 0 || path == "/healthz" || path == "/readyz";
}

Api::Api(Db& db, const Settings& settings) : db_(db), settings_(settings) {}

HttpAnswer Api::Answer(const HttpRequest& request) {
    HttpAnswer answer = [&]() -> HttpAnswer {
        std::string_view path = request.target.substr(0, request.target.find('?'));
        try {
            if (path == "/healthz") return Json(200, {{"status", "ok"}});
            if (path == "/readyz") {
                auto lease = db_.Acquire();
                lease->Query("SELECT 1");
                return Json(200, {{"status", "ok"}});
            }
            const std::string_view api = "/admin/api/";
            if (path.rfind(api, 0) != 0) {
                if (request.method != "GET") return Error(405, "Metodo non consentito");
                const WebFile* f = FindWebFile(path);
                if (!f) return Error(404, "Risorsa inesistente");
                HttpAnswer a;
                a.contentType = std::string(f->contentType);
                a.body = std::string(f->body);
                return a;
            }
            path.remove_prefix(api.size());
            const Route* route = nullptr;
            bool pathKnown = false;
            for (const auto& r : Table())
                if (r.path == path) {
                    pathKnown = true;
                    if (r.method == request.method) route = &r;
                }
            if (!route) return pathKnown ? Error(405, "Metodo non consentito") : Error(404, "Risorsa inesistente");
            auto lease = db_.Acquire();
            std::string_view sessionId = CookieValue(request.cookie, kSessionCookie);
            std::optional<Session> session;
            if (route->needsSession) {
                auto s = Resume(*lease, policy_, sessionId, Now());
                if (!s.Ok()) return RefusalAnswer(s.Error());
                session = s.Value();
                if (auto refused = Authorize(*session, route->right, route->write, request.csrfToken))
                    return RefusalAnswer(*refused);
            }
            Context c{request, session ? &*session : nullptr, sessionId, *lease, policy_, settings_};
            return route->handler(c);
        } catch (const DbError&) {
            return Error(503, "Servizio non disponibile");
        }
    }();
    for (const auto& h : ConsoleSecurityHeaders()) answer.headers.push_back(h);
    return answer;
}

}  // namespace giostra::server::console
