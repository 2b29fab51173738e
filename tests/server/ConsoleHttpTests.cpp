// The console over HTTP on the real server, both databases: sign-in and its cookie, rights and
// CSRF checked by the server whatever the page does, throttling, imports, the page's files and
// the health checks; edits of the season and the sponsors reaching the game API's next roll and
// home answer without a restart (also through another server), uploads, and voided plays.
#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/console/Api.h"
#include "server/console/Operators.h"
#include "tests/server/Suite.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace giostra::test {
namespace {

using nlohmann::json;
namespace console = server::console;
// Shared by the operators created here. The access log test also searches the log for it, so it
// must stay a text that would not turn up there by chance.
const std::string kHttpPassword = "una password abbastanza lunga";

// Adds to the running server a viewer, an editor and a client rooted at the server itself. Tests
// that also play build a second Client, which speaks to the game API.
class ConsoleHttp : public ServerSuite {
protected:
    void SetUp() override {
        ServerSuite::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would carry on in a test already skipped.
        if (IsSkipped()) return;
        auto conn = server_->Db();
        // The operators are written straight to the database, since creating one over HTTP would
        // need an operator first. The actor has no id, just the name "cli".
        for (auto [login, role] : {std::pair{"vera", console::Role::viewer}, std::pair{"ezio", console::Role::editor}})
            ASSERT_TRUE(console::AddOperator(*conn, {std::nullopt, "cli"}, login, role, kHttpPassword, false, false, 1).Ok());
        // The server's root, not the game API's "/api/".
        std::string base = server_->BaseUrl();
        // The base URL ends in "api/", four characters, and cutting them keeps the slash before:
        // "host/api/" becomes "host/". Paths given to web_ therefore start with "admin/" or
        // "api/", without a leading slash.
        web_ = std::make_unique<Client>(base.substr(0, base.size() - 4), server_->CaFile());
    }
    void TearDown() override {
        // The client goes before the server it talks to is stopped.
        web_.reset();
        ServerSuite::TearDown();
    }
    // Signs in and answers the session id (from the cookie) and the CSRF token.
    std::pair<std::string, std::string> SignInAs(const std::string& login, const std::string& cookie = "") {
        std::vector<std::string> headers = {"Content-Type: application/json"};
        if (!cookie.empty()) headers.push_back("Cookie: " + std::string(console::kSessionCookie) + "=" + cookie);
        Response r = web_->Send("POST", "admin/api/session", json{{"login", login}, {"password", kHttpPassword}}.dump(), headers);
        // EXPECT and not ASSERT: GoogleTest's fatal checks need a function that returns void, and
        // this one returns a pair.
        EXPECT_EQ(r.status, 200) << r.body;
        std::string setCookie = r.Header("Set-Cookie");
        std::string prefix = std::string(console::kSessionCookie) + "=";
        EXPECT_EQ(setCookie.rfind(prefix, 0), 0u) << setCookie;
        // The id lies between the prefix and the first semicolon. With a prefix of 5 characters
        // and the semicolon at 8, the length is 8 - 5 = 3.
        std::string id = setCookie.substr(prefix.size(), setCookie.find(';') - prefix.size());
        return {id, r.json.value("csrfToken", "")};
    }
    // An empty id or csrf leaves its header out altogether, which is how the tests send a request
    // without a session or without a token.
    Response Call(const std::string& method, const std::string& path, const std::string& body, const std::string& id,
                  const std::string& csrf = "") {
        std::vector<std::string> headers;
        // An unrelated cookie comes first, so the server has to find its own by name and cannot
        // just take the start of the header.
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
    // This sign-in carries the first session's cookie, as a browser would. Afterwards the new id
    // must differ and the first session must be over.
    Response again = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", kHttpPassword}}.dump(),
                                {"Cookie: " + std::string(console::kSessionCookie) + "=" + first});
    std::string cookie = again.Header("Set-Cookie");
    for (const char* flag : {"; Path=/", "; Secure", "; HttpOnly", "; SameSite=Strict", "; Max-Age=43200"})
        EXPECT_NE(cookie.find(flag), std::string::npos) << flag << " in " << cookie;
    // Takes the text between the first '=' and the first ';'. For "s=abc; Path=/" these are at 1
    // and 5, so the length is 5 - 1 - 1 = 3.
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
    // The refused attempt just above must leave the session alive, or this one would answer 401
    // and not 200.
    EXPECT_EQ(Call("POST", "session/end", "{}", second, again.json["csrfToken"]).status, 200);
    EXPECT_EQ(Call("GET", "session", "", second).status, 401);
}

TEST_P(ConsoleHttp, RightsAndCsrfAreCheckedByTheServerOnEveryWrite) {
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, editorCsrf] = SignInAs("ezio");
    // A file that would import cleanly, so each refusal below can come only from the session, the
    // role or the token.
    const std::string csv = "domanda,risposta1,risposta2,risposta3,corretta,spiegazione\nNuova?,A,B,C,1,Bene\n";
    int64_t before = Quiz();
    // 401 means no valid session, and 403 a known session whose role or token falls short. The
    // forged id is as long as a real one, so its length alone does not give it away. The last case
    // shows that a token belongs to one session: the viewer's is valid, but not for the editor.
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
        // Counted after each case, because a 403 sent after the rows were written would otherwise
        // pass.
        EXPECT_EQ(Quiz(), before) << c.what << ": nothing written";
    }
    EXPECT_EQ(Call("GET", "quiz", "", viewer).status, 200) << "a viewer reads";
    // The same file with the editor's own token goes in, which proves that the refusals above were
    // not about its contents.
    Response ok = Call("POST", "quiz/import", csv, editor, editorCsrf);
    EXPECT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.json["imported"], 1);
    EXPECT_EQ(Quiz(), before + 1);
    Response log = Call("GET", "audit", "", viewer);
    ASSERT_EQ(log.status, 200);
    EXPECT_EQ(log.json[0]["action"], "quiz.import");
    EXPECT_EQ(log.json[0]["login"], "ezio");
    // An unknown path is a 404, while a known path with a method it does not take is a 405. Both
    // are asked with a valid session, so that the 401 does not come first.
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
    // Over HTTP a file with bad rows is a 422 with the list, although ImportQuiz itself returns
    // Ok. The comparison below is exact, so the list may hold nothing but the line and the error.
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.json["rows"], json::parse(R"([{"line":3,"error":"la corretta deve essere 1, 2 o 3"}])"));
    EXPECT_EQ(Quiz(), before);
}

TEST_P(ConsoleHttp, RepeatedWrongPasswordsAreThrottled) {
    // Five failures are still answered as plain wrong passwords; the hold shows from the sixth
    // attempt on.
    for (int i = 0; i < 5; ++i) {
        Response r = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", "sbagliata-123"}}.dump(), {});
        EXPECT_EQ(r.status, 401) << i;
        EXPECT_EQ(r.json["error"], "Utente o password errati");
        EXPECT_EQ(r.Header("Set-Cookie"), "");
    }
    // The right password this time: during the hold even that must get a 429 and no cookie, so the
    // answer does not tell that it was right.
    Response held = web_->Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", kHttpPassword}}.dump(), {});
    EXPECT_EQ(held.status, 429);
    // A missing header gives 0 here and fails the next check. The wait is counted down from 900
    // seconds, and the lower bound leaves room for the time the test itself has taken.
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
    // Climbing paths, plain and percent-encoded, and names outside the page's own files get the
    // same 404, so the answer does not reveal whether such a file exists.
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
    // Two plays, of 100 and 200 points. The sponsors and games are whatever the server rolls, so
    // the expected rows are read from the database below.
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
    // The expected report, worked out from the stored plays. The first ten characters of rolled_at
    // are the day, and "ORDER BY 3" sorts by it. Rows are compared by index, so this order must
    // match the report's. The names stand in GROUP BY because PostgreSQL demands it of selected
    // columns that are not aggregated.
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
    // The two plays may fall in one row or in two, depending on the rolls; the sum is 2 either
    // way.
    EXPECT_EQ(plays, 2);
    Response file = Call("GET", "report/sponsors.csv", "", viewer);
    ASSERT_EQ(file.status, 200);
    EXPECT_EQ(file.Header("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_NE(file.Header("Content-Disposition").find("attachment"), std::string::npos);
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the header row.
    EXPECT_EQ(file.body.rfind(csv, 0), 0u);
    // One line feed for each row and one for the header.
    EXPECT_EQ(std::count(file.body.begin(), file.body.end(), '\n'), static_cast<long>(want.size()) + 1);
    // The value decodes to an impossible date followed by a quote and SQL. It has to be refused as
    // a bad date, with no report in the answer.
    EXPECT_EQ(Call("GET", "report/sponsors?from=2026-13-99%27%20OR%201=1", "", viewer).status, 400);
}

// Makes a real PNG in memory, so the upload test needs no file on disk. Each pixel takes 3 bytes,
// so 48 by 24 is 3456 bytes before compression.
std::string Png(int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 3));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 13);
    std::string out;
    // The library takes a plain function pointer, so the lambda captures nothing and gets the
    // string through ctx. It appends, which stays right however many pieces arrive.
    auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
    stbi_write_png_to_func(sink, &out, w, h, 3, pixels.data(), w * 3);
    return out;
}

// Tests often ask twice in a row: the first answer may come from the database and the next from
// memory, and both have to be right.
Response Home(Client& game, const Player& p) { return game.Post("user/users/home", std::string(), p.jwt); }

// The season as the console shows it, with game 9 the only one rolled and a changed cap and
// turns per day.
json OnlyGameNine(json season, int turnsPerDay, int cap) {
    // Builds the body for saving a season from the answer that reads it, copying only the fields
    // named here.
    json games = json::array();
    // Each game stays in the list, since a list short of one is refused. Weight 0 is what keeps a
    // game from being rolled; the caps of the others are left as they were.
    for (const auto& g : season["games"])
        games.push_back({{"id", g["id"]},
                         {"weight", g["id"] == 9 ? 1 : 0},
                         {"maxPoints", g["id"] == 9 ? json(cap) : g["maxPoints"]},
                         {"percentPoints", g["percentPoints"]}});
    return {{"startAt", season["startAt"]}, {"endAt", season["endAt"]}, {"turnsPerDay", turnsPerDay}, {"games", games}};
}

TEST_P(ConsoleHttp, AVoidedPlayLeavesThePlayersAndTheTeamsTotalsAndTheRank) {
    Client game(*server_);
    Player p = SignIn(game, *server_, "void-me", "Vito", "lombardia");
    Player other = SignIn(game, *server_, "keeper", "Kia", "lombardia");
    std::vector<int64_t> plays;
    // Two plays, so that voiding the second must leave the first one's points in place. The other
    // player, in the same team, shows that the team loses just the voided play.
    for (int points : {1000, 3000}) {
        Response roll = game.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
        ASSERT_EQ(roll.status, 200) << roll.body;
        plays.push_back(roll.json["userPlayed"]["id"]);
        ASSERT_EQ(game.Post("game/games/setResult", json{{"id", plays.back()}, {"points", points}}, p.jwt).status, 200);
    }
    Response otherRoll = game.Post("game/games/roll", json{{"mondoId", other.season}}, other.jwt);
    ASSERT_EQ(game.Post("game/games/setResult", json{{"id", otherRoll.json["userPlayed"]["id"]}, {"points", 1500}},
                        other.jwt)
                  .status,
              200);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Home(game, p).status, 200);  // the second from memory
    auto conn = server_->Db();
    // Reads the player's points and credits and the team's points from the database at the moment
    // of each call, so it serves for both before and after.
    auto totals = [&] {
        server::Rows r = conn->Query(
            "SELECT us.points, us.credits, t.points FROM user_seasons us JOIN team_totals t ON t.id = us.team_id "
            "WHERE us.user_id = ?",
            {p.userId});
        return std::vector<int64_t>{r.Int(0, 0), r.Int(0, 1), r.Int(0, 2)};
    };
    const std::vector<int64_t> before = totals();
    // What the play gave is read from its row and not taken to be the 3000 sent, so the test holds
    // whatever share of the points was credited.
    server::Rows voided = conn->Query("SELECT credited, credits_earned FROM plays WHERE id = ?", {plays[1]});
    const int64_t credited = voided.Int(0, 0), credits = voided.Int(0, 1);

    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, csrf] = SignInAs("ezio");
    const std::string path = "plays/" + std::to_string(plays[1]) + "/void";
    EXPECT_EQ(Call("POST", path, "{}", viewer, viewerCsrf).status, 403);
    EXPECT_EQ(Call("POST", path, "{}", editor).status, 403) << "no CSRF token";
    EXPECT_EQ(totals(), before) << "refused voids change nothing";
    EXPECT_EQ(Call("POST", "plays/999999/void", "{}", editor, csrf).status, 404);
    Response ok = Call("POST", path, "{}", editor, csrf);
    ASSERT_EQ(ok.status, 200) << ok.body;
    // Points leave both the player and the team, credits the player. If the play credited its full
    // 3000, a player on 4000 goes to 1000 and a team on 5500 to 2500.
    EXPECT_EQ(totals(), (std::vector<int64_t>{before[0] - credited, before[1] - credits, before[2] - credited}));
    // A second void has to be refused, or the same points would be taken off twice.
    EXPECT_EQ(Call("POST", path, "{}", editor, csrf).status, 409) << "once only";

    // The game API: the home answer (from the database, then from memory) and the rankings.
    for (int i = 0; i < 2; ++i) {
        // HomeMismatch compares the answer with the rows in the database and returns what differs,
        // so an empty text means they agree. Both rounds matter: a void that reached the database
        // but not the memory would show here.
        Response home = Home(game, p);
        ASSERT_EQ(home.status, 200);
        EXPECT_EQ(HomeMismatch(home.json, *conn, p.userId), "") << "answer " << i;
    }
    Response ranking = game.Post("game/games/getUsersRanking", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(ranking.status, 200);
    // Without this flag a ranking that lacks the player would pass, since the checks in the loop
    // would never run.
    bool listed = false;
    for (const auto& row : ranking.json["ranking"])
        if (row["user"]["id"] == p.userId) {
            listed = true;
            // The game API writes points and order as strings, while the console's rankings
            // further down give them as numbers.
            EXPECT_EQ(row["user"]["points"], std::to_string(before[0] - credited));
            EXPECT_EQ(row["order"], std::to_string(SqlDenseRank(*conn, before[0] - credited))) << row.dump();
        }
    EXPECT_TRUE(listed) << ranking.body;
    // "vit" finds Vito without regard to case and leaves out Kia, so one row is expected.
    Response live = Call("GET", "rankings/users?q=vit", "", viewer);
    ASSERT_EQ(live.status, 200) << live.body;
    ASSERT_EQ(live.json.size(), 1u) << live.body;
    EXPECT_EQ(live.json[0]["points"], before[0] - credited);
    // The position is the rank among all players, not the place within the search results.
    EXPECT_EQ(live.json[0]["position"], SqlDenseRank(*conn, before[0] - credited));
    Response teams = Call("GET", "rankings/teams", "", viewer);
    bool teamSeen = false;
    for (const auto& t : teams.json)
        if (t["name"] == "Lombardia") {
            teamSeen = true;
            EXPECT_EQ(t["points"], before[2] - credited);
        }
    EXPECT_TRUE(teamSeen) << teams.body;
    // The newest entry must be the void, with the player's points on either side of it; the
    // refused attempts must not appear above it.
    Response log = Call("GET", "audit", "", viewer);
    EXPECT_EQ(log.json[0]["action"], "play.void");
    EXPECT_EQ(log.json[0]["before"]["playerPoints"], before[0]);
    EXPECT_EQ(log.json[0]["after"]["playerPoints"], before[0] - credited);
}

TEST_P(ConsoleHttp, ThePlayerSearchMatchesNamesLiterally) {
    Client game(*server_);
    // The first two names differ in one character, an underscore against an X, and the third holds
    // a percent sign: the two characters that SQL's LIKE treats as wildcards.
    for (auto [subject, name] : {std::pair{"s1", "Anna_Rossi"}, {"s2", "AnnaXRossi"}, {"s3", "100% Anna"}}) SignIn(game, *server_, subject, name);
    auto [viewer, csrf] = SignInAs("vera");
    // As a wildcard, "a_r" would find AnnaXRossi too, and "%25", which decodes to a percent sign,
    // would find all three players. The encoded quote with SQL after it is just a name nobody has,
    // so it finds none and still answers 200. An empty query lists everyone.
    struct Case {
        const char* query;
        size_t found;
    } cases[] = {{"anna", 3}, {"a_r", 1}, {"%25", 1}, {"%27%20OR%201=1%20--", 0}, {"", 3}};
    for (const auto& c : cases) {
        Response r = Call("GET", std::string("rankings/users?q=") + c.query, "", viewer);
        ASSERT_EQ(r.status, 200) << c.query << ": " << r.body;
        EXPECT_EQ(r.json.size(), c.found) << c.query << ": " << r.body;
    }
}

TEST_P(ConsoleHttp, ContentEditsAreCheckedWholeAuditedAndShowInTheGameApi) {
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, csrf] = SignInAs("ezio");
    Client game(*server_);
    Player p = SignIn(game, *server_, "reader", "Rita", "lombardia");
    // Puts the home answer in memory before any edit, so the later checks show that an edit
    // replaces what is kept there.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Home(game, p).status, 200);
    Response teams = Call("GET", "teams", "", viewer);
    ASSERT_EQ(teams.status, 200);
    const std::string team = "teams/" + std::to_string(p.auth["team"]["id"].get<int64_t>());
    // Each body has a single fault. A wrong value is a 400 and a target that does not exist a 404,
    // whether it is a team or a text.
    struct Case {
        const char* what;
        std::string method, path, body;
        int status;
    } refused[] = {
        {"an unknown field", "PUT", team, R"({"nome":"X"})", 400},
        {"a bad colour", "PUT", team, R"({"color1":"red"})", 400},
        {"a path outside the bundle", "PUT", team, R"({"url3":"../../etc/passwd"})", 400},
        {"an empty name", "PUT", team, R"({"name":""})", 400},
        {"not JSON", "PUT", team, "name=X", 400},
        {"an unknown team", "PUT", "teams/999", R"({"name":"X"})", 404},
        {"a text that is not there", "PUT", "texts/nope.nope", R"({"value":"X"})", 404},
        {"tutorial pages that are not a list", "PUT", "texts/tutorialApp", R"({"value":"{"})", 400},
        {"a FAQ without its answer", "POST", "faq", R"({"question":"Perché?"})", 400},
        {"a sponsor multiplier of 0", "PUT", "sponsors/1", R"({"multiplier":0})", 400},
        {"a sponsor weight of 0 (the roll would take it as 1)", "PUT", "sponsors/1", R"({"weight":0})", 400},
    };
    // The whole audit answer is kept as text. If it is identical after the refusals, none of them
    // left an entry.
    const std::string audit = Call("GET", "audit", "", viewer).body;
    for (const auto& c : refused) {
        Response r = Call(c.method, c.path, c.body, editor, csrf);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_TRUE(r.json["error"].is_string()) << c.what;
    }
    EXPECT_EQ(Call("PUT", team, R"({"name":"Nuova"})", viewer, viewerCsrf).status, 403);
    // The code is well formed but belongs to another team, so this is a conflict, 409, and not a
    // bad value, 400.
    Response taken = Call("PUT", team, R"({"code":"piemonte"})", editor, csrf);
    EXPECT_EQ(taken.status, 409) << "another team's code: " << taken.body;
    EXPECT_EQ(Call("GET", "audit", "", viewer).body, audit) << "nothing written";

    // Accepted edits show in the next answers of the game API, the home one from memory too.
    Response renamed = Call("PUT", team, R"({"name":"Lombardia <b>Nord</b>"})", editor, csrf);
    // The markup in the name is accepted and must come back unchanged from the game API, as must
    // the question's below.
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Home(game, p).json["team"]["name"], "Lombardia <b>Nord</b>") << i;
    // Position 99 puts the question after the seeded ones, which is why the check below can look
    // at the last of the list.
    Response faq = Call("POST", "faq", R"({"question":"<script>x</script>?","answer":"Così.","position":99})", editor, csrf);
    ASSERT_EQ(faq.status, 200) << faq.body;
    Response faqs = game.Post("game/utilities/faq", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(faqs.status, 200);
    EXPECT_EQ(faqs.json["questions"].back()["question"], "<script>x</script>?");
    ASSERT_EQ(Call("PUT", "texts/faq.txtTitle", R"({"value":"DOMANDE"})", editor, csrf).status, 200);
    EXPECT_EQ(game.Post("game/utilities/faq", json{{"mondoId", p.season}}, p.jwt).json["txtTitle"], "DOMANDE");
    Response log = Call("GET", "audit", "", viewer);
    // Three edits were accepted and the newest comes first, so the entries run in reverse: the
    // text, the question, then the team.
    EXPECT_EQ(log.json[0]["action"], "texts.update");
    EXPECT_EQ(log.json[1]["action"], "faq.create");
    EXPECT_EQ(log.json[2]["action"], "teams.update");
    EXPECT_EQ(log.json[2]["before"]["name"], "Lombardia");
    EXPECT_EQ(log.json[2]["after"]["name"], "Lombardia <b>Nord</b>");
}

TEST_P(ConsoleHttp, EveryRequestHasOneAccessLogLineWithoutTokensCookiesQueriesOrBodies) {
    Client game(*server_);
    Player p = SignIn(game, *server_, "logged", "Lia");
    auto [viewer, csrf] = SignInAs("vera");
    // The query and the body each carry a marked word that must not reach the log. The request id
    // is chosen here so that this request's line can be found again.
    Response home = game.Send("POST", "user/users/home?secret-query=1", "{\"secret-body\":1}",
                              {"authorization: " + p.jwt, "X-Request-Id: req-home.1"});
    ASSERT_EQ(home.status, 200);
    Call("GET", "rankings/users?q=secret-search", "", viewer);
    // This must remain the last request: the wait below ends when its line closes the log. Its id
    // has spaces and an exclamation mark, so the server has to replace it.
    Response bad = web_->Send("GET", "admin/api/audit", "", {"X-Request-Id: not valid!"});
    ASSERT_EQ(bad.status, 401);
    // Lines are written in batches by a thread of their own: wait for them.
    std::vector<json> lines;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string log;
    while (std::chrono::steady_clock::now() < deadline) {
        // The file is read again from the start in each round, and the list is rebuilt, so lines
        // are not counted twice.
        std::ifstream in(server_->DataDir() + "/server.log");
        log.assign(std::istreambuf_iterator<char>(in), {});
        lines.clear();
        std::istringstream each(log);
        // Parsing without exceptions lets a last line that is only half written be passed over; a
        // later round reads it whole.
        for (std::string line; std::getline(each, line);)
            if (auto j = json::parse(line, nullptr, false); !j.is_discarded() && j.is_object()) lines.push_back(j);
        if (!lines.empty() && lines.back()["route"] == "GET audit") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(lines.empty()) << log;
    // Points into lines, so that vector must not change from here on.
    const json* homeLine = nullptr;
    for (const auto& l : lines) {
        // Exactly the seven fields checked below: an extra one, through which a secret could slip
        // in, fails the test.
        EXPECT_EQ(l.size(), 7u) << l.dump();
        for (const char* key : {"time", "requestId", "method", "route", "status", "latencyMs", "client"})
            EXPECT_TRUE(l.contains(key)) << key << " in " << l.dump();
        if (l["requestId"] == "req-home.1") homeLine = &l;
    }
    ASSERT_NE(homeLine, nullptr) << log;
    // The route is the method and the path, with the query cut off.
    EXPECT_EQ((*homeLine)["route"], "POST user/users/home");
    EXPECT_EQ((*homeLine)["status"], 200);
    EXPECT_EQ((*homeLine)["client"], "127.0.0.1");
    EXPECT_TRUE((*homeLine)["latencyMs"].is_number());
    EXPECT_EQ(lines.back()["status"], 401);
    EXPECT_EQ(lines.back()["requestId"].get<std::string>().size(), 16u) << "a fresh id for a malformed one";
    // The marker "secret-" covers the query, the body and the search sent above. On failure only
    // the first 12 characters are printed, so the test's own output does not show a whole token.
    for (const std::string& secret : {p.jwt, p.refresh, viewer, csrf, std::string("secret-"), kHttpPassword})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret.substr(0, 12) << "… in the log";
}

// The personal ranking from memory writes its texts and top rows once for as long as they hold:
// an edit of its title or of a team shows in the very next answer, and in the one after it.
TEST_P(ConsoleHttp, ContentEditsShowInTheNextPersonalRanking) {
    auto [editor, csrf] = SignInAs("ezio");
    Client game(*server_);
    Player p = SignIn(game, *server_, "reader", "Rita", "lombardia");
    ASSERT_EQ(Home(game, p).status, 200);  // the caller's row in memory
    auto ranking = [&] { return game.Post("game/games/getUsersRanking", json{{"mondoId", p.season}}, p.jwt); };
    // Returns a readable text if the caller has no row, so a failed comparison says what went
    // wrong.
    auto teamOfCaller = [&](const Response& r) {
        for (const json& row : r.json["ranking"])
            if (row["user"]["id"] == p.userId) return row["team"]["name"].get<std::string>();
        return std::string("(no row of the caller)");
    };
    // The first round may build the kept texts and rows, and the second reads them. Both must hold
    // the old values, or the edits below would prove nothing.
    for (int i = 0; i < 2; ++i) {
        Response r = ranking();
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.json["txtTitle"], "CLASSIFICA PERSONALE");
        EXPECT_EQ(teamOfCaller(r), "Lombardia");
    }
    const std::string team = "teams/" + std::to_string(p.auth["team"]["id"].get<int64_t>());
    // Both edits come before the next ranking is asked for, so a single answer has to pick up the
    // new title and the new team name together.
    ASSERT_EQ(Call("PUT", team, R"({"name":"Lombardia Nord"})", editor, csrf).status, 200);
    ASSERT_EQ(Call("PUT", "texts/usersRanking.txtTitle", R"({"value":"I MIGLIORI"})", editor, csrf).status, 200);
    // The first answer shows that the kept texts were renewed, and the second that the old ones do
    // not come back.
    for (int i = 0; i < 2; ++i) {
        Response r = ranking();
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.json["txtTitle"], "I MIGLIORI") << i;
        EXPECT_EQ(teamOfCaller(r), "Lombardia Nord") << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, ConsoleHttp, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

// The same console over a server that rolls by the weights (no fixed roll sequence).
class ConsoleLive : public ConsoleHttp {
protected:
    // Replaces the suite's environment with an empty one, so the weights saved by the tests decide
    // each roll.
    std::map<std::string, std::string> Env() override { return {}; }
};

TEST_P(ConsoleLive, ASeasonEditReachesTheNextRollAndHomeAnswerWithoutARestart) {
    Client game(*server_);
    Player p = SignIn(game, *server_, "season-player");
    // Five turns are left, and the answer is in memory by the second round, before the season
    // changes.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Home(game, p).json["userGame"]["numGiocate"], 5);
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, csrf] = SignInAs("ezio");
    Response season = Call("GET", "season", "", viewer);
    ASSERT_EQ(season.status, 200) << season.body;
    ASSERT_EQ(season.json["games"].size(), 12u);
    EXPECT_EQ(season.json["turnsPerDay"], 5);
    // Game 9 alone, 7 turns a day and a cap of 1234: three values that differ from what was there,
    // each checked separately below.
    const json wanted = OnlyGameNine(season.json, 7, 1234);

    // Four copies of the valid season, each broken in one way: no game with a weight, an end
    // before the start, a game left out, and a cap of 0. A 400 can then be put down to that one
    // fault.
    json noWeight = wanted, backwards = wanted, elevenGames = wanted, noCap = wanted;
    for (auto& g : noWeight["games"]) g["weight"] = 0;
    backwards["endAt"] = "2000-01-01";
    elevenGames["games"].erase(0);
    noCap["games"][0]["maxPoints"] = 0;
    for (const json& bad : {noWeight, backwards, elevenGames, noCap}) {
        Response r = Call("PUT", "season", bad.dump(), editor, csrf);
        EXPECT_EQ(r.status, 400) << bad.dump() << ": " << r.body;
    }
    EXPECT_EQ(Call("PUT", "season", wanted.dump(), viewer, viewerCsrf).status, 403);
    EXPECT_EQ(Call("GET", "season", "", viewer).json, season.json) << "nothing written";

    Response saved = Call("PUT", "season", wanted.dump(), editor, csrf);
    ASSERT_EQ(saved.status, 200) << saved.body;
    // No turn has been used yet, so the number left equals the new turns per day.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Home(game, p).json["userGame"]["numGiocate"], 7) << "answer " << i;
    std::vector<int64_t> plays;
    // With a single weighted game the draw leaves nothing to chance, so a roll of another game
    // would mean that the old weights are still in use.
    for (int i = 0; i < 3; ++i) {
        Response roll = game.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
        ASSERT_EQ(roll.status, 200) << roll.body;
        EXPECT_EQ(roll.json["userPlayed"]["gameId"], 9) << "the only game with a weight";
        plays.push_back(roll.json["userPlayed"]["id"]);
    }
    // 1235 is one over the cap. The refusal must leave the play open, because the next line sends
    // the cap itself, 1234, for the same play.
    EXPECT_EQ(game.Post("game/games/setResult", json{{"id", plays[0]}, {"points", 1235}}, p.jwt).status, 422)
        << "the new cap";
    EXPECT_EQ(game.Post("game/games/setResult", json{{"id", plays[0]}, {"points", 1234}}, p.jwt).status, 200);
    Response log = Call("GET", "audit", "", viewer);
    EXPECT_EQ(log.json[0]["action"], "season.update");
    EXPECT_EQ(log.json[0]["before"]["turnsPerDay"], 5);
    EXPECT_EQ(log.json[0]["after"]["turnsPerDay"], 7);
}

TEST_P(ConsoleLive, ANewSponsorLogoReachesTheNextRollAndBadUploadsAreRefused) {
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, csrf] = SignInAs("ezio");
    Response sponsors = Call("GET", "sponsors", "", viewer);
    ASSERT_EQ(sponsors.status, 200);
    ASSERT_FALSE(sponsors.json.empty());
    const std::string png = Png(48, 24);
    const std::string folder = server_->DataDir() + "/uploads";
    // The folder need not exist before the first accepted upload, and then counts as 0 files.
    auto stored = [&] {
        size_t n = 0;
        if (std::filesystem::exists(folder))
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    };
    const std::string first = "sponsors/" + std::to_string(sponsors.json[0]["id"].get<int64_t>()) + "/images/logo";
    // Each upload has one fault. The type is judged by the contents and the name together: text
    // called .png and a PNG called .jpg are both refused. The oversized file starts as a real PNG
    // and has 3 MiB added, so only its size is wrong.
    struct Case {
        const char* what;
        std::string path, body, id, csrf;
        int status;
    } refused[] = {
        {"a name with a folder", first + "?name=..%2Fx.png", png, editor, csrf, 400},
        {"a text file named .png", first + "?name=x.png", "GIF89a no, just text", editor, csrf, 400},
        {"a PNG named .jpg", first + "?name=x.jpg", png, editor, csrf, 400},
        {"an oversized file", first + "?name=big.png", png + std::string(3 << 20, 'x'), editor, csrf, 413},
        {"a viewer", first + "?name=x.png", png, viewer, viewerCsrf, 403},
        {"no CSRF token", first + "?name=x.png", png, editor, "", 403},
        {"an unknown slot", "sponsors/1/images/sfondo?name=x.png", png, editor, csrf, 404},
    };
    for (const auto& c : refused) {
        Response r = Call("POST", c.path, c.body, c.id, c.csrf);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    }
    // Checks both places an upload could leave a trace: the folder here and the sponsors' rows
    // below.
    EXPECT_EQ(stored(), 0u) << "nothing stored";
    EXPECT_EQ(Call("GET", "sponsors", "", viewer).json, sponsors.json) << "no sponsor changed";
    // Only the upload takes a body over the game API's 64 KiB.
    EXPECT_EQ(Call("PUT", "season", std::string(100 * 1024, ' '), editor, csrf).status, 413);
    Client game(*server_);
    // 100 KiB is over the 64 KiB limit, and needs no sign-in to be refused.
    EXPECT_EQ(game.Post("user/users/auth", std::string(100 * 1024, ' ')).status, 413);

    // Every sponsor gets a new logo, so whichever the roll draws shows its own.
    std::map<int64_t, std::string> logoOf;
    for (const auto& s : sponsors.json) {
        int64_t id = s["id"];
        // The name decodes to "Logo Nuovo.PNG": a space and a capital extension are accepted here.
        // The stored name begins with the slot, "logo-", and not with the name sent.
        Response r = Call("POST", "sponsors/" + std::to_string(id) + "/images/logo?name=Logo%20Nuovo.PNG", png, editor, csrf);
        ASSERT_EQ(r.status, 200) << r.body;
        logoOf[id] = r.json["urlLogo"];
        EXPECT_EQ(logoOf[id].rfind(std::string(server::console::kUploadAssetPrefix) + "logo-", 0), 0u) << logoOf[id];
        // Fetched without a cookie, since players have to see the logo too. It must come back byte
        // for byte as it was sent.
        Response image = web_->Send("GET", logoOf[id], "", {});
        EXPECT_EQ(image.status, 200) << logoOf[id];
        EXPECT_EQ(image.body, png);
        EXPECT_EQ(image.Header("Content-Type"), "image/png");
    }
    // Each upload has its own file, even though the bytes are the same for each sponsor.
    EXPECT_EQ(stored(), sponsors.json.size());
    // "..%2F" decodes to a step up out of the upload folder, and has to be a 404.
    EXPECT_EQ(web_->Send("GET", std::string(server::console::kUploadAssetPrefix) + "..%2Fgiostra.db", "", {}).status, 404);
    Player p = SignIn(game, *server_, "logo-player");
    Response roll = game.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(roll.status, 200) << roll.body;
    // at() throws for a sponsor that got no logo above, where operator[] would quietly compare
    // with an empty text.
    EXPECT_EQ(roll.json["sponsor"]["urlLogo"], logoOf.at(roll.json["sponsor"]["id"].get<int64_t>()));
    EXPECT_EQ(Call("GET", "audit", "", viewer).json[0]["action"], "sponsors.update");
}

TEST_P(ConsoleLive, ASponsorGivenToOneGameIsRolledOnlyWithItAndAGameWithNoneRollsAmongAll) {
    auto [viewer, viewerCsrf] = SignInAs("vera");
    auto [editor, csrf] = SignInAs("ezio");
    // Rolls of games 9 and 1 only, enough turns for both to come up many times.
    json season = OnlyGameNine(Call("GET", "season", "", viewer).json, 40, 1000);
    // Game 1 gets the same weight as game 9, so each roll is an even draw between the two.
    for (auto& g : season["games"])
        if (g["id"] == 1) g["weight"] = 1;
    ASSERT_EQ(Call("PUT", "season", season.dump(), editor, csrf).status, 200);
    const json sponsors = Call("GET", "sponsors", "", viewer).json;
    ASSERT_GE(sponsors.size(), 3u);
    for (const auto& s : sponsors) EXPECT_EQ(s["games"], json::array()) << "the seed gives no sponsor a game";
    const int64_t only = sponsors[1]["id"];
    const std::string path = "sponsors/" + std::to_string(only) + "/games";

    // The faults concern the list itself, the target, or the caller's rights. The body in the last
    // three cases is a valid one, so the refusal there is not about the contents.
    struct Case {
        const char* what;
        std::string path, body, id, csrf;
        int status;
    } refused[] = {
        {"game 13", path, R"({"games":[{"id":13,"weight":1}]})", editor, csrf, 400},
        {"a game twice", path, R"({"games":[{"id":9,"weight":1},{"id":9,"weight":2}]})", editor, csrf, 400},
        {"a weight of 0", path, R"({"games":[{"id":9,"weight":0}]})", editor, csrf, 400},
        {"a weight over 1000", path, R"({"games":[{"id":9,"weight":1001}]})", editor, csrf, 400},
        {"a game as a bare number", path, R"({"games":[9]})", editor, csrf, 400},
        {"an unknown field", path, R"({"games":[],"peso":1})", editor, csrf, 400},
        {"no list", path, R"({"games":{"id":9}})", editor, csrf, 400},
        {"an unknown sponsor", "sponsors/999/games", R"({"games":[{"id":9,"weight":1}]})", editor, csrf, 404},
        {"a viewer", path, R"({"games":[{"id":9,"weight":1}]})", viewer, viewerCsrf, 403},
        {"no CSRF token", path, R"({"games":[{"id":9,"weight":1}]})", editor, "", 403},
    };
    for (const auto& c : refused) {
        Response r = Call("PUT", c.path, c.body, c.id, c.csrf);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_TRUE(r.json["error"].is_string()) << c.what;
    }
    EXPECT_EQ(Call("GET", "sponsors", "", viewer).json, sponsors) << "nothing written";
    // Looks at the table as well, since a row left there could affect rolls even if the console
    // did not list it.
    EXPECT_EQ(server_->Db()->Query("SELECT COUNT(*) FROM game_sponsors").Int(0, 0), 0);

    Response set = Call("PUT", path, R"({"games":[{"id":9,"weight":5}]})", editor, csrf);
    ASSERT_EQ(set.status, 200) << set.body;
    EXPECT_EQ(set.json["games"], json::parse(R"([{"id":9,"weight":5}])"));
    Response log = Call("GET", "audit", "", viewer);
    EXPECT_EQ(log.json[0]["action"], "sponsors.games");
    EXPECT_EQ(log.json[0]["before"]["games"], json::array());
    EXPECT_EQ(log.json[0]["after"]["games"], set.json["games"]);
    // The change must touch one sponsor: the others still have an empty list.
    for (const auto& s : Call("GET", "sponsors", "", viewer).json)
        EXPECT_EQ(s["games"], s["id"] == only ? set.json["games"] : json::array()) << s["id"];

    // Without a restart: game 9 shows only its own sponsor; game 1, with none of its own, draws
    // among every sponsor as before (that one included).
    Client game(*server_);
    Player p = SignIn(game, *server_, "sponsor-player");
    std::map<int64_t, std::set<int64_t>> sponsorsOf;
    // Forty rolls use up exactly the 40 turns set above; one more would exceed them. With two
    // equal weights, the chance that one game never comes up is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        Response roll = game.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
        ASSERT_EQ(roll.status, 200) << roll.body;
        sponsorsOf[roll.json["userPlayed"]["gameId"]].insert(roll.json["sponsor"]["id"].get<int64_t>());
    }
    // Fatal, because operator[] below would create an empty set for a game that never came up.
    ASSERT_EQ(sponsorsOf.size(), 2u);
    EXPECT_EQ(sponsorsOf[9], std::set<int64_t>{only});
    EXPECT_GE(sponsorsOf[1].size(), 2u) << "game 1 draws among all sponsors";
    std::set<int64_t> all;
    for (const auto& s : sponsors) all.insert(s["id"].get<int64_t>());
    // std::includes needs sorted ranges, which std::set provides. It checks that game 1 was given
    // no sponsor outside the known list.
    EXPECT_TRUE(std::includes(all.begin(), all.end(), sponsorsOf[1].begin(), sponsorsOf[1].end()));
    // What the rolls stored agrees with what they answered.
    EXPECT_EQ(server_->Db()->Query("SELECT COUNT(*) FROM plays WHERE game_id = 9 AND sponsor_id <> ?", {only}).Int(0, 0), 0);

    // An empty list gives the game back to every sponsor.
    ASSERT_EQ(Call("PUT", path, R"({"games":[]})", editor, csrf).status, 200);
    // Clearing the list must remove the rows, leaving the table as it was before the first edit.
    EXPECT_EQ(server_->Db()->Query("SELECT COUNT(*) FROM game_sponsors").Int(0, 0), 0);
}

// ConsoleLive needs its own instantiation. The tests written for ConsoleHttp are not repeated
// here, since a test belongs to the suite it names.
INSTANTIATE_TEST_SUITE_P(Storage, ConsoleLive, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

// Two servers on one PostgreSQL database: an edit or a void made through one reaches the other's
// next roll and home answer as its notification arrives.
TEST(ConsoleTwoServers, AnEditAndAVoidThroughOneServerReachTheOther) {
    std::string dir = TestServer::NewDataDir();
    // Always PostgreSQL, whatever the other suites run on, because the two servers share one
    // database and learn of each other's changes through its notifications.
    TestDatabase db("postgres", dir);
    if (db.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
    TestServer::Options o;
    o.db = db.Url();
    TestServer a(dir, o);
    // The first server has already seeded the shared database, so the second starts without doing
    // it again.
    o.seed = false;
    TestServer b(dir, o);
    auto conn = a.Db();
    ASSERT_TRUE(console::AddOperator(*conn, {std::nullopt, "cli"}, "ezio", console::Role::editor, kHttpPassword, false,
                                     false, 1)
                    .Ok());
    std::string base = a.BaseUrl();
    Client web(base.substr(0, base.size() - 4), a.CaFile());
    Response signed_in = web.Send("POST", "admin/api/session", json{{"login", "ezio"}, {"password", kHttpPassword}}.dump(), {});
    ASSERT_EQ(signed_in.status, 200);
    std::string cookie = signed_in.Header("Set-Cookie");
    // Only the part before the first semicolon, the name and the id, goes back to the server; the
    // rest are instructions for the browser.
    std::vector<std::string> headers = {"Cookie: " + cookie.substr(0, cookie.find(';')),
                                        "X-CSRF-Token: " + signed_in.json["csrfToken"].get<std::string>()};
    Client ga(a), gb(b);
    // The player signs in and plays through b alone, while the edits go through a, so whatever
    // changes for the player has crossed from one server to the other.
    Player p = SignIn(gb, b, "far-player", "Fausto", "lombardia");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Home(gb, p).status, 200);  // b answers from memory now
    Response season = web.Send("GET", "admin/api/season", "", headers);
    // The sponsor is saved before the season because the wait below watches only the season's
    // turns. PostgreSQL delivers notifications in commit order, so once the 6 turns show, the
    // earlier edit has been announced too.
    ASSERT_EQ(web.Send("PUT", "admin/api/sponsors/3/games", R"({"games":[{"id":9,"weight":1}]})", headers).status,
              200);
    ASSERT_EQ(web.Send("PUT", "admin/api/season", OnlyGameNine(season.json, 6, 40000).dump(), headers).status, 200);
    // Asks every 20 milliseconds for up to 20 seconds, since a notification has no fixed delay.
    // The condition is tried once more after the loop, and that last result is what the caller
    // gets.
    auto until = [](auto done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    EXPECT_TRUE(until([&] { return Home(gb, p).json["userGame"]["numGiocate"] == 6; })) << "the other server's home";
    Response roll = gb.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(roll.status, 200);
    EXPECT_EQ(roll.json["userPlayed"]["gameId"], 9) << "the other server's roll";
    EXPECT_EQ(roll.json["sponsor"]["id"], 3) << "game 9's own sponsor, on the other server too";
    int64_t play = roll.json["userPlayed"]["id"];
    // 30000 is within the cap of 40000 saved above through the other server.
    ASSERT_EQ(gb.Post("game/games/setResult", json{{"id", play}, {"points", 30000}}, p.jwt).status, 200);
    // The play must show in b's home answer before it is voided. Otherwise the 0 awaited below
    // could be the state from before the play, and the void would prove nothing.
    ASSERT_TRUE(until([&] { return HomeMismatch(Home(gb, p).json, *conn, p.userId, 6).empty(); }));
    ASSERT_EQ(web.Send("POST", "admin/api/plays/" + std::to_string(play) + "/void", "{}", headers).status, 200);
    // It was the player's only play, so the points must return to "0", a string as elsewhere in
    // the game API.
    EXPECT_TRUE(until([&] { return Home(gb, p).json["userGame"]["points"] == "0"; })) << Home(gb, p).body;
    EXPECT_EQ(HomeMismatch(Home(gb, p).json, *conn, p.userId, 6), "");
    // Both servers work in this directory, so they are stopped before it is removed.
    a.Kill();
    b.Kill();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
