// The console over HTTP on the real server, both databases: sign-in and its cookie, rights and
// CSRF checked by the server whatever the page does, throttling, imports, the page's files and
// the health checks.
#include "server/console/Api.h"
#include "server/console/Operators.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;
namespace console = server::console;
const std::string kHttpPassword = "una password abbastanza lunga";

class ConsoleHttp : public ServerSuite {
protected:
    void SetUp() override {
        ServerSuite::SetUp();
        if (IsSkipped()) return;
        auto conn = server_->Db();
        for (auto [login, role] : {std::pair{"vera", console::Role::viewer}, std::pair{"ezio", console::Role::editor}})
            ASSERT_TRUE(console::AddOperator(*conn, {std::nullopt, "cli"}, login, role, kHttpPassword, false, false, 1).Ok());
        // The server's root, not the game API's "/api/".
        std::string base = server_->BaseUrl();
        web_ = std::make_unique<Client>(base.substr(0, base.size() - 4), server_->CaFile());
    }
    void TearDown() override {
        web_.reset();
        ServerSuite::TearDown();
    }
    // Signs in and answers the session id (from the cookie) and the CSRF token.
    std::pair<std::string, std::string> SignInAs(const std::string& login, const std::string& cookie = "") {
        std::vector<std::string> headers = {"Content-Type: application/json"};
        if (!cookie.empty()) headers.push_back("Cookie: " + std::string(console::kSessionCookie) + "=" + cookie);
        Response r = web_->Send("POST", "admin/api/session", json{{"login", login}, {"password", kHttpPassword}}.dump(), headers);
        EXPECT_EQ(r.status, 200) << r.body;
        std::string setCookie = r.Header("Set-Cookie");
        std::string prefix = std::string(console::kSessionCookie) + "=";
        EXPECT_EQ(setCookie.rfind(prefix, 0), 0u) << setCookie;
        std::string id = setCookie.substr(prefix.size(), setCookie.find(';') - prefix.size());
        return {id, r.json.value("csrfToken", "")};
    }
    Response Call(const std::string& method, const std::string& path, const std::string& body, const std::string& id,
                  const std::string& csrf = "") {
        std::vector<std::string> headers;
        if (!id.empty()) headers.push_back("Cookie: theme=dark; " + std::string(console::kSessionCookie) + "=" + id);
        if (!csrf.empty()) headers.push_back("X-CSRF-Token: " + csrf);
        return web_->Send(method, "admin/api/" + path, body, headers);
    }
    int64_t Quiz() { return server_->Db()->Query("SELECT COUNT(*) FROM quiz").Int(0, 0); }

    std::unique_ptr<Client> web_;
};

TEST_P(ConsoleHttp, SignInSetsANewPrivateCookieEachTimeAndEndsTheOldSession) {
    Response refused = Call("GET", "session", "", "");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.json["error"], "Accesso richiesto");
    auto [first, csrf1] = SignInAs("ezio");
    EXPECT_EQ(first.size(), 43u);
    Response again = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", kHttpPassword}}.dump(),
                                {"Cookie: " + std::string(console::kSessionCookie) + "=" + first});
    std::string cookie = again.Header("Set-Cookie");
    for (const char* flag : {"; Path=/", "; Secure", "; HttpOnly", "; SameSite=Strict", "; Max-Age=43200"})
        EXPECT_NE(cookie.find(flag), std::string::npos) << flag << " in " << cookie;
    std::string second = cookie.substr(cookie.find('=') + 1, cookie.find(';') - cookie.find('=') - 1);
    EXPECT_NE(second, first) << "a new id at every sign-in";
    EXPECT_EQ(Call("GET", "session", "", first).status, 401) << "the old session ended";
    Response me = Call("GET", "session", "", second);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json["login"], "ezio");
    EXPECT_EQ(me.json["role"], "editor");
    EXPECT_EQ(me.json.count("id"), 0u) << "the id stays in its HttpOnly cookie";
    // Sign-out needs the token too, then ends the session.
    EXPECT_EQ(Call("POST", "session/end", "{}", second).status, 403);
    EXPECT_EQ(Call("POST", "session/end", "{}", second, again.json["csrfToken"]).status, 200);
    EXPECT_EQ(Call("GET", "session", "", second).status, 401);
}

TEST_P(ConsoleHttp, RightsAndCsrfAreCheckedByTheServerOnEveryWrite) {
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, editorCsrf] = SignInAs("ezio");
    const std::string csv = "domanda,risposta1,risposta2,risposta3,corretta,spiegazione\nNuova?,A,B,C,1,Bene\n";
    int64_t before = Quiz();
    struct Case {
        const char* what;
        std::string id, csrf;
        int status;
    } cases[] = {
        {"no session", "", "", 401},
        {"a forged session", std::string(43, 'A'), editorCsrf, 401},
        {"a viewer, with its token", viewer, viewerCsrf, 403},
        {"an editor without the token", editor, "", 403},
        {"an editor with the viewer's token", editor, viewerCsrf, 403},
    };
    for (const auto& c : cases) {
        Response r = Call("POST", "quiz/import", csv, c.id, c.csrf);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_TRUE(r.json["error"].is_string()) << c.what;
        EXPECT_EQ(Quiz(), before) << c.what << ": nothing written";
    }
    EXPECT_EQ(Call("GET", "quiz", "", viewer).status, 200) << "a viewer reads";
    Response ok = Call("POST", "quiz/import", csv, editor, editorCsrf);
    EXPECT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.json["imported"], 1);
    EXPECT_EQ(Quiz(), before + 1);
    Response log = Call("GET", "audit", "", viewer);
    ASSERT_EQ(log.status, 200);
    EXPECT_EQ(log.json[0]["action"], "quiz.import");
    EXPECT_EQ(log.json[0]["login"], "ezio");
    EXPECT_EQ(Call("GET", "nothing-here", "", editor).status, 404);
    EXPECT_EQ(Call("DELETE", "quiz", "", editor, editorCsrf).status, 405);
}

TEST_P(ConsoleHttp, AQuizFileWithOneBadRowNamesItAndImportsNothing) {
    auto [editor, csrf] = SignInAs("ezio");
    int64_t before = Quiz();
    Response r = Call("POST", "quiz/import",
                      "domanda,risposta1,risposta2,risposta3,corretta,spiegazione\n"
                      "Buona?,A,B,C,1,S\n<script>alert(1)</script>,A,B,C,5,S\nAnche buona?,A,B,C,2,S\n",
                      editor, csrf);
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.json["rows"], json::parse(R"([{"line":3,"error":"la corretta deve essere 1, 2 o 3"}])"));
    EXPECT_EQ(Quiz(), before);
}

TEST_P(ConsoleHttp, RepeatedWrongPasswordsAreThrottled) {
    for (int i = 0; i < 5; ++i) {
        Response r = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", "sbagliata-123"}}.dump(), {});
        EXPECT_EQ(r.status, 401) << i;
        EXPECT_EQ(r.json["error"], "Utente o password errati");
        EXPECT_EQ(r.Header("Set-Cookie"), "");
    }
    Response held = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", kHttpPassword}}.dump(), {});
    EXPECT_EQ(held.status, 429);
    int wait = std::atoi(held.Header("Retry-After").c_str());
    EXPECT_GT(wait, 800);
    EXPECT_LE(wait, 900);
    EXPECT_EQ(held.Header("Set-Cookie"), "");
    SignInAs("vera");  // another login from the same address still signs in
}

TEST_P(ConsoleHttp, ThePageIsServedFromTheProgramWithItsOwnOriginOnly) {
    Response page = web_->Get("admin/");
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<html lang=\"it\">"), std::string::npos);
    EXPECT_NE(page.Header("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
    EXPECT_EQ(page.Header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(web_->Get("admin/vendor/uPlot.esm.js").Header("Content-Type"), "text/javascript; charset=utf-8");
    for (const char* path : {"admin/../secrets/host_secret", "admin/%2e%2e/secrets/host_secret", "admin/giostra.db",
                             "admin/tls/key.pem", "admin/package.json"})
        EXPECT_EQ(web_->Get(path).status, 404) << path;
    EXPECT_EQ(web_->Send("POST", "admin/", "", {}).status, 405);
    EXPECT_EQ(web_->Get("healthz").status, 200);
    Response ready = web_->Get("readyz");
    EXPECT_EQ(ready.status, 200);
    EXPECT_EQ(ready.json["status"], "ok");
    // The game API is untouched: still the module's answers, without the console's headers.
    Response game = web_->Send("POST", "api/user/users/home", "", {});
    EXPECT_EQ(game.status, 403);
    EXPECT_EQ(game.Header("Content-Security-Policy"), "");
}

TEST_P(ConsoleHttp, TheSponsorReportAndItsCsvCountThePlaysOfTheGameApi) {
    Client game(*server_);
    Player p = SignIn(game, *server_, "report-player");
    for (int i = 0; i < 2; ++i) {
        Response roll = game.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
        ASSERT_EQ(roll.status, 200) << roll.body;
        ASSERT_EQ(game.Post("game/games/setResult",
                            json{{"id", roll.json["userPlayed"]["id"]}, {"points", 100 * (i + 1)}},
                            p.jwt)
                      .status,
                  200);
    }
    auto [viewer, csrf] = SignInAs("vera");
    Response rows = Call("GET", "report/sponsors", "", viewer);
    ASSERT_EQ(rows.status, 200) << rows.body;
    auto conn = server_->Db();
    server::Rows want = conn->Query(
        "SELECT s.name, g.name, SUBSTR(p.rolled_at, 1, 10), COUNT(*), COUNT(DISTINCT p.user_id) FROM plays p "
        "JOIN sponsors s ON s.id = p.sponsor_id JOIN games g ON g.id = p.game_id "
        "GROUP BY s.name, g.name, SUBSTR(p.rolled_at, 1, 10), p.sponsor_id, p.game_id ORDER BY 3, p.sponsor_id, p.game_id");
    ASSERT_EQ(rows.json.size(), want.size());
    std::string csv = "sponsor,gioco,giorno,giocate,giocatori,punti_medi\r\n";
    int64_t plays = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows.json[i]["sponsor"], want.Text(i, 0));
        EXPECT_EQ(rows.json[i]["plays"], want.Int(i, 3));
        plays += want.Int(i, 3);
    }
    EXPECT_EQ(plays, 2);
    Response file = Call("GET", "report/sponsors.csv", "", viewer);
    ASSERT_EQ(file.status, 200);
    EXPECT_EQ(file.Header("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_NE(file.Header("Content-Disposition").find("attachment"), std::string::npos);
    EXPECT_EQ(file.body.rfind(csv, 0), 0u);
    EXPECT_EQ(std::count(file.body.begin(), file.body.end(), '\n'), static_cast<long>(want.size()) + 1);
    EXPECT_EQ(Call("GET", "report/sponsors?from=2026-13-99%27%20OR%201=1", "", viewer).status, 400);
}

INSTANTIATE_TEST_SUITE_P(Storage, ConsoleHttp, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
