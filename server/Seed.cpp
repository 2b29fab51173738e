/*
 * Fills the database with the game's content and, on request, with made-up players. LoadSeed takes
 * a parsed JSON document and writes it table by table inside one transaction, so a malformed
 * document leaves the earlier content in place. AddSyntheticUsers runs after it, because it draws
 * its teams and sponsors from the rows already stored, and it commits in batches. The service
 * keeps part of this content in memory from its start.
 */
#include "server/Seed.h"

#include <map>
#include <random>

extern const char* const kGiostraSeedJson;  // generated from server/seed/seed.json

namespace giostra::server {

// Parsed on the first call only; the language makes that one initialisation thread-safe, and a
// parse that throws is tried again on the next call. The reference stays good until the program
// ends.
const nlohmann::json& EmbeddedSeed() {
    static const nlohmann::json seed = nlohmann::json::parse(kGiostraSeedJson);
    return seed;
}

// A season row stands for the whole content, because LoadSeed writes it in the same transaction as
// the other tables it fills.
bool HasSeed(Conn& conn) { return !conn.Query("SELECT id FROM seasons LIMIT 1").empty(); }

namespace {
// A missing, null or non-string value reads as empty text, so optional fields may be left out of
// the document. Sections fetched with at() have no such default and stop the load by throwing.
std::string S(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Missing or non-numeric values read as 0, and a fraction is cut: 2.9 gives 2, the text "5" gives
// 0.
int64_t I(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int64_t>() : 0;
}
}  // namespace

void LoadSeed(Conn& conn, const nlohmann::json& seed) {
    InTransaction(conn, [&] {
        const auto& season = seed.at("season");
        int64_t sid = I(season, "id");
        conn.Query("DELETE FROM seasons WHERE id = ?", {sid});
        conn.Query("INSERT INTO seasons (id, name, start_at, end_at) VALUES (?, ?, ?, ?)",
                   {sid, S(season, "name"), S(season, "start"), S(season, "end")});
        // Lists its columns one by one so that points, members and games, which are not among
        // them, keep what the players earned. A team that has left the document is not deleted
        // here.
        for (const auto& t : seed.at("teams")) {
            conn.Query(
                "INSERT INTO teams (id, season_id, code, name, color1, color2, color3, url, url2, url3, url4) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET season_id = excluded.season_id, "
                "code = excluded.code, name = excluded.name, color1 = excluded.color1, color2 = excluded.color2, "
                "color3 = excluded.color3, url = excluded.url, url2 = excluded.url2, url3 = excluded.url3, "
                "url4 = excluded.url4",
                {I(t, "id"), sid, S(t, "code"), S(t, "name"), S(t, "color1"), S(t, "color2"), S(t, "color3"),
                 S(t, "url"), S(t, "url2"), S(t, "url3"), S(t, "url4")});
        }
        // These tables hold content only and are emptied before refilling, so a row dropped from
        // the document disappears. Players' rows, such as plays and user_coupons, are not in the
        // list. The names are joined into the SQL because a placeholder cannot stand for a table.
        for (const char* table :
             {"games", "sponsors", "game_sponsors", "faq", "editorial", "quiz", "words", "coupons", "texts"})
            conn.Query(std::string("DELETE FROM ") + table);
        for (const auto& g : seed.at("games"))
            conn.Query("INSERT INTO games (id, position, name, label_text, label_name, background_url, percent_points, "
                       "label_loading, tutorial, content) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {I(g, "id"), I(g, "position"), S(g, "name"), S(g, "labelText"), S(g, "labelName"),
                        S(g, "backgroundUrl"), I(g, "percentPoints"), S(g, "labelLoading"), g.at("tutorial").dump(),
                        g.at("content").dump()});
        // The multiplier is read with at() and must be a number: falling back to 0 would turn
        // every score rolled with that sponsor into 0 points.
        for (const auto& s : seed.at("sponsors"))
            conn.Query("INSERT INTO sponsors (id, name, multiplier, weight, powered_by, url_logo, elemento1, elemento2, "
                       "elemento3, url1, url2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {I(s, "id"), S(s, "name"), s.at("multiplier").get<double>(), I(s, "weight"), S(s, "poweredBy"),
                        S(s, "urlLogo"), S(s, "elementoGiostra1"), S(s, "elementoGiostra2"), S(s, "elementoGiostra3"),
                        S(s, "url1"), S(s, "url2")});
        // A sponsor may name the games that show it: a game id (the sponsor's own weight in that
        // game) or {"id", "weight"}. A game no sponsor names shows every sponsor.
        for (const auto& s : seed.at("sponsors")) {
            auto games = s.find("games");
            if (games == s.end()) continue;
            for (const auto& g : *games) {
                // A sponsor of weight 5 whose games are 3 and an object with id 7 and weight 2
                // stores (3, 5) and (7, 2). An entry of another type becomes game 0, which the
                // range check below refuses.
                int64_t game = g.is_object() ? I(g, "id") : g.is_number_integer() ? g.get<int64_t>() : 0;
                int64_t weight = g.is_object() && g.contains("weight") ? I(g, "weight") : I(s, "weight");
                // Throwing here undoes the whole load, including the tables emptied above.
                if (game < 1 || game > 12 || weight < 1)
                    throw DbError(DbErrorKind::other, "seed: sponsor " + std::to_string(I(s, "id")) +
                                                          ": gioco o peso non valido (1–12, peso ≥ 1)");
                conn.Query("INSERT INTO game_sponsors (game_id, sponsor_id, weight) VALUES (?, ?, ?)",
                           {game, I(s, "id"), weight});
            }
        }
        int64_t pos = 0;
        for (const auto& f : seed.at("faq")) {
            ++pos;
            conn.Query("INSERT INTO faq (id, season_id, position, question, answer) VALUES (?, ?, ?, ?, ?)",
                       {pos, sid, pos, S(f, "question"), S(f, "answer")});
        }
        pos = 0;
        for (const auto& e : seed.at("editorial"))
            conn.Query("INSERT INTO editorial (id, season_id, position, group_id, title, description, powered_by, "
                       "background_url, image_list_url, image_url, btn_label) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {I(e, "id"), sid, ++pos, I(e, "groupId"), S(e, "title"), S(e, "description"), S(e, "poweredBy"),
                        S(e, "backgroundUrl"), S(e, "imageListUrl"), S(e, "imageUrl"), S(e, "btnLabel")});
        for (const auto& q : seed.at("quiz"))
            conn.Query("INSERT INTO quiz (id, demo, type_id, image_url, description, answer1, answer2, answer3, success, "
                       "success_description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {I(q, "id"), I(q, "demo"), I(q, "typeId"), S(q, "imageUrl"), S(q, "description"),
                        S(q, "answer_1"), S(q, "answer_2"), S(q, "answer_3"), I(q, "success"),
                        S(q, "successDescription")});
        pos = 0;
        // Words carry no id in the document, so their place in the list, from 1, becomes the id.
        // Plays refer to words by that id: add new words at the end to keep the existing
        // references.
        for (const auto& w : seed.at("words"))
            conn.Query("INSERT INTO words (id, word) VALUES (?, ?)", {++pos, w.get<std::string>()});
        for (const auto& c : seed.at("coupons"))
            conn.Query("INSERT INTO coupons (id, season_id, code, name, min_points, image_url, image_brand_url, "
                       "description, dialog_title, dialog_abstract, dialog_description, dialog_button) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {I(c, "id"), sid, S(c, "code"), S(c, "name"), I(c, "minPoints"), S(c, "imageUrl"),
                        S(c, "imageBrandUrl"), S(c, "description"), S(c, "dialogTitle"), S(c, "dialogAbstract"),
                        S(c, "dialogDescription"), S(c, "dialogButton")});
        for (const auto& [key, value] : seed.at("texts").items())
            conn.Query("INSERT INTO texts (key, value) VALUES (?, ?)", {key, value.get<std::string>()});
        // Kept as JSON text under an ordinary text key, from which Service::Start parses it again.
        conn.Query("INSERT INTO texts (key, value) VALUES (?, ?)", {std::string("tutorialApp"), seed.at("tutorialApp").dump()});
    });
}

int AddSyntheticUsers(Conn& conn, int seasonId, int n, uint64_t randomSeed) {
    std::mt19937_64 rng(randomSeed);
    // Ordered by id so that the same random seed, content and count of earlier players give the
    // same draws.
    Rows teams = conn.Query("SELECT id FROM teams WHERE season_id = ? ORDER BY id", {int64_t{seasonId}});
    Rows sponsors = conn.Query("SELECT id, multiplier FROM sponsors ORDER BY id");
    if (teams.empty() || sponsors.empty()) throw DbError(DbErrorKind::other, "nessun contenuto: esegui prima seed");
    Rows base = conn.Query("SELECT COUNT(*) FROM users WHERE subject LIKE 'seed-user-%'");
    // Numbering continues after the players of earlier runs: with 500 present the next subject is
    // seed-user-501.
    int64_t first = base.Int(0, 0);
    // The rank index on points takes players in random order: with SQLite's default page cache
    // (2 MB) most of a million inserts read their index page from the file again.
    if (!conn.IsPostgres()) conn.ExecScript("PRAGMA cache_size = -262144");
    const int batch = 2000;
    // Team totals are added once per batch, not once per player: every player would otherwise
    // update one of a few rows, a fifth of the statements of a million players.
    struct TeamGain {
        int64_t points = 0, members = 0, games = 0;
    };
    // With n = 4500 this commits 2000, 2000 and 500 players; if a later batch fails, the earlier
    // ones stay.
    for (int done = 0; done < n; done += batch) {
        InTransaction(conn, [&] {
            std::map<int64_t, TeamGain> gains;
            for (int k = done; k < std::min(n, done + batch); ++k) {
                int64_t idx = first + k + 1;
                std::string subject = "seed-user-" + std::to_string(idx);
                std::string name = "Giocatore " + std::to_string(idx);
                Rows u = conn.Query("INSERT INTO users (subject, name, created_at) VALUES (?, ?, CURRENT_TIMESTAMP) RETURNING id",
                                    {subject, name});
                int64_t userId = u.Int(0, 0);
                int64_t team = teams.Int(rng() % teams.size(), 0);
                int plays = 1 + static_cast<int>(rng() % 3);
                int64_t total = 0, credits = 0;
                for (int p = 0; p < plays; ++p) {
                    size_t s = rng() % sponsors.size();
                    double mult = sponsors.Real(s, 1);
                    int64_t points = static_cast<int64_t>(rng() % 5000);
                    // Uses the same sums as Service::SetResult: 3333 points at 1.5 make 4999.5,
                    // rounded away from zero to 5000, which earns 1 + 5000 / 1000 = 6 credits.
                    int64_t credited = std::llround(points * mult);
                    total += credited;
                    credits += 1 + credited / 1000;
                    // The empty result_day keeps these plays out of Service::History, which skips
                    // such rows, while they still count in the totals.
                    conn.Query("INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, percent_points, "
                               "status, points, credited, credits_earned, rolled_at, result_at, result_day) "
                               "VALUES (?, ?, ?, ?, ?, 100, 'done', ?, ?, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '')",
                               {userId, int64_t{seasonId}, static_cast<int64_t>(1 + rng() % 12), sponsors.Int(s, 0), mult,
                                points, credited, 1 + credited / 1000});
                }
                conn.Query("INSERT INTO user_seasons (user_id, season_id, team_id, points, credits, games_played, intro_pending) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0)",
                           {userId, int64_t{seasonId}, team, total, credits, int64_t{plays}});
                TeamGain& gain = gains[team];
                gain.points += total;
                gain.members += 1;
                gain.games += plays;
            }
            for (const auto& [team, gain] : gains)
                conn.Query("UPDATE teams SET points = points + ?, members = members + ?, games = games + ? WHERE id = ?",
                           {gain.points, gain.members, gain.games, team});
        });
    }
    return n;
}

}  // namespace giostra::server
