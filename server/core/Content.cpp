/*
 * Reads a season's whole content from the database into one Content object and answers lookups and
 * sponsor choices from it. Loading goes in a fixed order: the season first, since teams and FAQ
 * depend on its id, and the sponsors before the game lists that point into them by index. A
 * missing season, game, sponsor, team, question or word makes the load give null and an Italian
 * message instead of a partial object. The lookups rely on this, as the sponsor choices divide by
 * sizes and totals that must not be zero.
 */
#include "server/core/Content.h"

#include <algorithm>

namespace giostra::server::core {

using json = nlohmann::json;

namespace {

struct SeasonRow {
    int64_t id;
    std::string name, startAt, endAt;
    int64_t turnsPerDay;  // -1: the settings'
    // Braces evaluate their items from left to right, so these reads must follow the column order
    // of the SELECT. The same holds for the other rows here.
    static SeasonRow Read(RowReader& r) { return {r.Int(), r.Text(), r.Text(), r.Text(), r.Int()}; }
};

struct GameRow {
    int64_t id, position;
    std::string name, labelText, labelName, backgroundUrl;
    int64_t percent;
    std::string labelLoading, tutorial, content;
    int64_t weight, maxPoints;  // -1: the settings'
    static GameRow Read(RowReader& r) {
        // Twelve reads for twelve columns: a column added to the query needs its place here and in
        // the field order above.
        return {r.Int(), r.Int(), r.Text(), r.Text(), r.Text(), r.Text(), r.Int(), r.Text(), r.Text(), r.Text(),
                r.Int(), r.Int()};
    }
};

struct SponsorRow {
    Content::Sponsor sponsor;
    static SponsorRow Read(RowReader& r) {
        // Filled field by field, each read a statement of its own, so the order of these lines is
        // the column order.
        Content::Sponsor s;
        s.id = r.Int();
        s.name = r.Text();
        s.multiplier = r.Real();
        s.weight = r.Int();
        s.poweredBy = r.Text();
        s.urlLogo = r.Text();
        s.e1 = r.Text();
        s.e2 = r.Text();
        s.e3 = r.Text();
        s.url1 = r.Text();
        s.url2 = r.Text();
        return {std::move(s)};
    }
};

struct GameSponsorRow {
    int64_t gameId, sponsorId, weight;
    static GameSponsorRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int()}; }
};

struct TeamRow {
    Content::Team team;
    static TeamRow Read(RowReader& r) {
        return {{r.Int(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text()}};
    }
};

struct TextRow {
    std::string key, value;
    static TextRow Read(RowReader& r) { return {r.Text(), r.Text()}; }
};

struct QuizIdRow {
    int64_t id;
    bool demo;
    static QuizIdRow Read(RowReader& r) { return {r.Int(), r.Flag()}; }
};

}  // namespace

// A missing key and a value that isn't a string both give an empty string, without throwing.
// Sign-in counts on this: a numeric "sub" reads as empty and is refused.
std::string OptString(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const std::string& Content::Text(const std::string& key) const {
    // Static, so the reference returned for an unknown key stays valid after the call; the two
    // lookups below do the same.
    static const std::string kNone;
    auto it = texts.find(key);
    return it == texts.end() ? kNone : it->second;
}

const Content::Team& Content::TeamOf(int64_t id) const {
    static const Team kNoTeam;
    auto it = teams.find(id);
    return it == teams.end() ? kNoTeam : it->second;
}

const Content::Sponsor& Content::SponsorOf(int64_t id) const {
    static const Sponsor kNoSponsor;
    for (const auto& s : sponsors)
        if (s.id == id) return s;
    return kNoSponsor;
}

// Picks by weight: the draw is reduced to 0..total-1, then the weights are taken off in turn until
// the rest drops below zero. Weights 3, 0, 2 count as 3, 1, 2, total 6; draw 9 leaves 3, which
// goes to 0 after the first and to -1 at the second, so the second is chosen. The same draw on the
// same content gives the same sponsor.
const Content::Sponsor& Content::DrawSponsor(int64_t gameId, uint64_t draw) const {
    // A weight below 1 counts as 1: a sponsor in the list is always drawn now and then.
    auto weightOf = [](int64_t w) { return std::max<int64_t>(1, w); };
    // Only ids 1 to 12 have a list of their own; another id, or an empty list, falls through to
    // all sponsors.
    const std::vector<GameSponsor>* own = gameId >= 1 && gameId <= 12 ? &gameSponsors[gameId] : nullptr;
    if (own && !own->empty()) {
        int64_t total = 0;
        for (const auto& s : *own) total += weightOf(s.weight);
        int64_t pick = static_cast<int64_t>(draw % static_cast<uint64_t>(total));
        for (const auto& s : *own)
            if ((pick -= weightOf(s.weight)) < 0) return sponsors[s.index];
    }
    int64_t total = 0;
    // Needs at least one sponsor, or the remainder below would divide by zero; a loaded Content
    // has one.
    for (const auto& s : sponsors) total += weightOf(s.weight);
    int64_t pick = static_cast<int64_t>(draw % static_cast<uint64_t>(total));
    for (const auto& s : sponsors)
        if ((pick -= weightOf(s.weight)) < 0) return s;
    return sponsors.back();
}

// Takes turns instead of drawing, and ignores weights: with three sponsors, n = 7 gives index 1.
// Consecutive values of n go through the whole list before one repeats.
const Content::Sponsor& Content::SponsorInTurn(int64_t gameId, uint64_t n) const {
    const std::vector<GameSponsor>* own = gameId >= 1 && gameId <= 12 ? &gameSponsors[gameId] : nullptr;
    if (own && !own->empty()) return sponsors[(*own)[n % own->size()].index];
    return sponsors[n % sponsors.size()];
}

// On missing content, error is written and null returned, so error must point to a string. It is
// left untouched on success.
std::unique_ptr<Content> LoadContent(Conn& conn, const std::string& today, const Settings& settings,
                                     std::string* error) {
    auto c = std::make_unique<Content>();
    // The settings' values come first; the games' own columns overwrite them further down.
    c->gameWeights = settings.gameWeights;
    c->maxPoints = settings.maxPoints;
    // The current season: the one running today, else the latest one.
    auto season = QueryRecord<SeasonRow>(conn,
                                         "SELECT id, name, start_at, end_at, COALESCE(turns_per_day, -1) FROM seasons "
                                         "WHERE start_at <= ? AND "
                                         "end_at >= ? ORDER BY start_at DESC LIMIT 1",
                                         {today, today});
    // Chosen by the latest end alone, so this may be a season already over or one yet to begin.
    if (!season)
        season = QueryRecord<SeasonRow>(conn,
                                        "SELECT id, name, start_at, end_at, COALESCE(turns_per_day, -1) FROM seasons "
                                        "ORDER BY end_at DESC LIMIT 1");
    if (!season) {
        *error = "nessuna stagione nel database: esegui giostra-server seed";
        return nullptr;
    }
    c->seasonId = season->id;
    c->seasonName = season->name;
    c->seasonStart = season->startAt;
    c->seasonEnd = season->endAt;
    // A stored 0 counts as a real value and gives no turns; only -1, standing for NULL, falls back
    // to the settings.
    c->turnsPerDay = season->turnsPerDay >= 0 ? season->turnsPerDay : settings.turnsPerDay;
    for (GameRow& g : QueryRecords<GameRow>(conn,
                                            "SELECT id, position, name, label_text, label_name, background_url, "
                                            "percent_points, label_loading, tutorial, content, "
                                            "COALESCE(weight, -1), COALESCE(max_points, -1) FROM games "
                                            "ORDER BY position, id")) {
        // Both JSON columns are parsed while loading; text that isn't valid JSON throws out of
        // this function instead of filling error.
        Content::Game game{g.id,           g.position,      g.percent,
                           g.name,         g.labelText,     g.labelName,
                           g.backgroundUrl, g.labelLoading, json::parse(g.tutorial),
                           json::parse(g.content)};
        // The per-game tables are used only for ids 1 to 12. As with the turns, 0 replaces the
        // settings' value and a negative number leaves it.
        if (g.id >= 1 && g.id <= 12) {
            if (g.weight >= 0) c->gameWeights[g.id] = static_cast<int>(g.weight);
            if (g.maxPoints >= 0) c->maxPoints[g.id] = static_cast<int>(g.maxPoints);
        }
        // The map is sorted by id, so the order by position from the query is kept in this
        // separate list.
        c->gameOrder.push_back(game.id);
        c->games[game.id] = std::move(game);
    }
    // Each of the twelve ids must be there; the message names the first one missing.
    for (int64_t id = 1; id <= 12; ++id)
        if (!c->games.count(id)) {
            *error = "contenuto incompleto: manca il gioco " + std::to_string(id);
            return nullptr;
        }
    for (SponsorRow& s : QueryRecords<SponsorRow>(conn,
                                                  "SELECT id, name, multiplier, weight, powered_by, url_logo, "
                                                  "elemento1, elemento2, elemento3, url1, url2 FROM sponsors "
                                                  "ORDER BY id"))
        c->sponsors.push_back(std::move(s.sponsor));
    // Checked before the game lists are read, and what lets the sponsor choices take a remainder
    // without a test.
    if (c->sponsors.empty()) {
        *error = "contenuto incompleto: nessuno sponsor";
        return nullptr;
    }
    // A row naming a game or sponsor that is not there is left out: the game keeps the others.
    for (const GameSponsorRow& gs : QueryRecords<GameSponsorRow>(
             conn, "SELECT game_id, sponsor_id, weight FROM game_sponsors ORDER BY game_id, sponsor_id")) {
        if (gs.gameId < 1 || gs.gameId > 12) continue;
        // Stores the place in the list, not the id: with sponsors 5 and 8, a row for game 3,
        // sponsor 8, weight 2 becomes {1, 2} in list 3. The sponsors must therefore not be
        // reordered or removed afterwards.
        for (size_t i = 0; i < c->sponsors.size(); ++i)
            if (c->sponsors[i].id == gs.sponsorId) c->gameSponsors[gs.gameId].push_back({i, gs.weight});
    }
    // Only this season's teams, so TeamOf gives the empty team for an id from another season.
    for (TeamRow& t : QueryRecords<TeamRow>(conn,
                                            "SELECT id, code, name, color1, color2, color3, url, url2, url3, url4 "
                                            "FROM teams WHERE season_id = ? ORDER BY id",
                                            {c->seasonId}))
        c->teams[t.team.id] = std::move(t.team);
    if (c->teams.empty()) {
        *error = "contenuto incompleto: nessuna squadra";
        return nullptr;
    }
    for (TextRow& t : QueryRecords<TextRow>(conn, "SELECT key, value FROM texts")) c->texts[t.key] = t.value;
    // Looked up with count first, because operator[] would add an empty entry for a missing key
    // and parsing that would throw.
    if (c->texts.count("tutorialApp")) c->tutorialApp = json::parse(c->texts["tutorialApp"]);
    // A question or word an operator took out of the rolls is never rolled again.
    for (const QuizIdRow& q : QueryRecords<QuizIdRow>(conn, "SELECT id, demo FROM quiz WHERE disabled = 0 ORDER BY id"))
        (q.demo ? c->demoQuizIds : c->quizIds).push_back(q.id);
    for (const IdRow& w : QueryRecords<IdRow>(conn, "SELECT id FROM words WHERE disabled = 0 ORDER BY id"))
        c->wordIds.push_back(w.id);
    // Demo and ordinary questions are separate lists and neither stands in for the other, so
    // disabling the last entry of either, or the last word, makes the load fail.
    if (c->quizIds.empty() || c->demoQuizIds.empty() || c->wordIds.empty()) {
        *error = "contenuto incompleto: mancano domande o parole";
        return nullptr;
    }
    // One row is enough: this records only whether the season has any FAQ, not its text.
    c->faqEnabled = QueryRecord<IdRow>(conn, "SELECT id FROM faq WHERE season_id = ? LIMIT 1", {c->seasonId}).has_value();
    return c;
}

}  // namespace giostra::server::core
