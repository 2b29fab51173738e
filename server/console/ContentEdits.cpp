/*
 * Lets an operator list and change sponsors, specials, FAQ, texts, coupons, teams, the season
 * rules and the games tied to a sponsor. One table of kinds describes the editable tables, and the
 * generic list, update and create code builds its SQL, checks and JSON from it. For a write, the
 * JSON body is checked before the transaction begins; inside it the rows are changed, the states
 * before and after go to the audit, and a content change is published. Season rules and sponsor
 * games do not fit one row of one table, so they have their own checks but end with the same
 * steps.
 */
#include "server/console/ContentEdits.h"

#include <cmath>
#include <set>

#include "server/core/ChangeFeed.h"

namespace giostra::server::console {

using nlohmann::json;
using Kind = EditableField::Kind;

namespace {

constexpr int64_t kLongText = 2000;

// Each field gives its JSON name, its column, its kind and, for numbers and text, the lowest and
// highest value or length. Table and column names are pasted into the SQL as they stand, so they
// must be plain identifiers. The vector must not change once built, because FindEditableKind and
// CheckedFields hand out pointers into it.
const std::vector<EditableKind>& Kinds() {
    static const std::vector<EditableKind> kinds = {
        {"sponsors", "sponsors", "id", false, false, true,
         {{"name", "name", Kind::text, 1, 100},
          // The roll counts a weight below 1 as 1: the console offers only what the roll does.
          {"weight", "weight", Kind::integer, 1, 1000},
          {"multiplier", "multiplier", Kind::real, 1, 10},
          {"poweredBy", "powered_by", Kind::text, 0, 200},
          {"urlLogo", "url_logo", Kind::assetPath},
          {"elemento1", "elemento1", Kind::assetPath},
          {"elemento2", "elemento2", Kind::assetPath},
          {"elemento3", "elemento3", Kind::assetPath},
          {"url1", "url1", Kind::assetPath},
          {"url2", "url2", Kind::assetPath}},
         {"name"}},
        {"specials", "editorial", "id", false, true, true,
         {{"position", "position", Kind::integer, 0, 10000},
          {"groupId", "group_id", Kind::integer, 0, 10000},
          {"title", "title", Kind::text, 1, 200},
          {"description", "description", Kind::text, 0, kLongText},
          {"poweredBy", "powered_by", Kind::text, 0, 200},
          {"backgroundUrl", "background_url", Kind::assetPath},
          {"imageListUrl", "image_list_url", Kind::assetPath},
          {"imageUrl", "image_url", Kind::assetPath},
          {"btnLabel", "btn_label", Kind::text, 0, 50}},
         {"title"}},
        {"faq", "faq", "id", false, true, true,
         {{"position", "position", Kind::integer, 0, 10000},
          {"question", "question", Kind::text, 1, 500},
          {"answer", "answer", Kind::text, 1, kLongText}},
         {"question", "answer"}},
        {"texts", "texts", "key", true, false, false, {{"value", "value", Kind::text, 0, kLongText}}, {}},
        {"coupons", "coupons", "id", false, true, true,
         {{"code", "code", Kind::text, 1, 50},
          {"name", "name", Kind::text, 1, 200},
          {"minPoints", "min_points", Kind::integer, 0, 1000000000},
          {"imageUrl", "image_url", Kind::assetPath},
          {"imageBrandUrl", "image_brand_url", Kind::assetPath},
          {"description", "description", Kind::text, 0, kLongText},
          {"dialogTitle", "dialog_title", Kind::text, 0, 200},
          {"dialogAbstract", "dialog_abstract", Kind::text, 0, 200},
          {"dialogDescription", "dialog_description", Kind::text, 0, kLongText},
          {"dialogButton", "dialog_button", Kind::text, 0, 50}},
         {"code", "name", "minPoints"}},
        {"teams", "teams", "id", false, true, true,
         {{"code", "code", Kind::text, 1, 50},
          {"name", "name", Kind::text, 1, 100},
          {"color1", "color1", Kind::color},
          {"color2", "color2", Kind::color},
          {"color3", "color3", Kind::color},
          {"url", "url", Kind::assetPath},
          {"url2", "url2", Kind::assetPath},
          {"url3", "url3", Kind::assetPath},
          {"url4", "url4", Kind::assetPath}},
         {"code", "name", "color1", "color2", "color3"}},
    };
    return kinds;
}

Refusal Bad(const std::string& why) { return Refusal{Refused::badInput, why, 0}; }

// An empty path is accepted and stands for no picture. Otherwise "assets/assetbundles/a/b.png"
// passes, while "assets/assetbundles/" fails on its last slash, "assets/assetbundles/A.png" on the
// capital, and a name such as "a..b" on the double dot, wherever it stands.
bool IsAssetPath(const std::string& v) {
    if (v.empty()) return true;
    if (v.rfind("assets/assetbundles/", 0) != 0 || v.size() > 300 || v.find("..") != std::string::npos) return false;
    for (char c : v)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/'))
            return false;
    return v.back() != '/';
}

// Needs exactly '#' and six hex digits in either case, so "#FFaa00" passes and "#FFF" does not.
// Unlike an asset path, an empty colour is refused.
bool IsColor(const std::string& v) {
    if (v.size() != 7 || v[0] != '#') return false;
    // The cast matters because isxdigit is undefined for a negative char, which a byte of accented
    // text can be.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    return true;
}

// Checks one value and makes the parameter that stores it; the refusal names the field.
std::optional<Refusal> Check(const EditableField& f, const json& v, Param* out) {
    // The first switch finishes the numeric kinds and returns; the rest share the string test
    // below and then the second switch. On a refusal *out is left untouched.
    const std::string name = f.name;
    switch (f.kind) {
        case Kind::integer: {
            if (!v.is_number_integer()) return Bad(name + ": serve un numero intero");
            int64_t n = v.get<int64_t>();
            // An unsigned value above INT64_MAX would turn negative in the conversion:
            // 9223372036854775808 would become the lowest int64_t. Pinning it to INT64_MAX lets
            // the range test below refuse it as too large.
            if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) n = INT64_MAX;
            if (n < f.min || n > f.max)
                return Bad(name + ": fuori dai limiti (" + std::to_string(f.min) + "–" + std::to_string(f.max) + ")");
            *out = n;
            return std::nullopt;
        }
        case Kind::real: {
            if (!v.is_number()) return Bad(name + ": serve un numero");
            // A whole number is fine here too: 2 is read as 2.0. The isfinite test is needed
            // because NaN compares false with both limits and would otherwise pass.
            double d = v.get<double>();
            if (!std::isfinite(d) || d < static_cast<double>(f.min) || d > static_cast<double>(f.max))
                return Bad(name + ": fuori dai limiti (" + std::to_string(f.min) + "–" + std::to_string(f.max) + ")");
            *out = d;
            return std::nullopt;
        }
        default: break;
    }
    if (!v.is_string()) return Bad(name + ": serve un testo");
    std::string s = v.get<std::string>();
    switch (f.kind) {
        case Kind::text:
            // Lengths are counted in bytes, not letters: "perché" is 7 in UTF-8. The casts keep
            // the comparison signed, like the limits.
            if (static_cast<int64_t>(s.size()) < f.min || static_cast<int64_t>(s.size()) > f.max)
                return Bad(name + ": lunghezza fuori dai limiti (" + std::to_string(f.min) + "–" + std::to_string(f.max) +
                           ")");
            // Reading the bytes as unsigned keeps those of accented letters at 0x80 or more; as
            // signed chars they could be negative and be refused as control characters. A carriage
            // return is refused, so line breaks must be a plain "\n".
            for (unsigned char c : s)
                if (c < 0x20 && c != '\n' && c != '\t') return Bad(name + ": caratteri di controllo non ammessi");
            break;
        case Kind::assetPath:
            if (!IsAssetPath(s)) return Bad(name + ": percorso non valido (assets/assetbundles/…, minuscole)");
            break;
        case Kind::color:
            if (!IsColor(s)) return Bad(name + ": colore non valido (#RRGGBB)");
            break;
        case Kind::jsonArray: {
            // With exceptions turned off, bad JSON comes back as a discarded value, which becomes
            // a refusal instead of a throw. The text is stored as it was sent, not as the parsed
            // form, and the field's length limits are not applied.
            json parsed = json::parse(s, nullptr, false);
            if (parsed.is_discarded() || !parsed.is_array()) return Bad(name + ": serve un elenco JSON");
            break;
        }
        default: break;
    }
    *out = std::move(s);
    return std::nullopt;
}

// The key comes first and the fields follow in the kind's order. RowJson reads by position and
// relies on exactly this layout.
std::string Columns(const EditableKind& k) {
    std::string cols = k.keyColumn;
    for (const auto& f : k.fields) cols += std::string(", ") + f.column;
    return cols;
}

// Column 0 is the key, so field c sits in column c + 1. The key is shown as "id" whatever its
// column is called: a row of texts keyed by "key" still gets "id" in its JSON.
json RowJson(const EditableKind& k, const Rows& r, size_t i) {
    json row;
    if (k.textKey) row["id"] = r.Text(i, 0);
    else row["id"] = r.Int(i, 0);
    for (size_t c = 0; c < k.fields.size(); ++c) {
        const auto& f = k.fields[c];
        if (f.kind == Kind::integer) row[f.name] = r.Int(i, c + 1);
        else if (f.kind == Kind::real) row[f.name] = r.Real(i, c + 1);
        else row[f.name] = r.Text(i, c + 1);
    }
    return row;
}

// The texts that the module reads as a JSON list: a bad one would stop the content from loading.
const EditableKind& TextKindFor(const EditableKind& k, const std::string& key) {
    // It differs from the texts entry in Kinds just in the kind of "value", and must keep the same
    // table, key and column. It is static because the result is returned by reference and
    // CheckedFields keeps pointers to its fields.
    static const EditableKind pages = {"texts", "texts", "key", true, false, false,
                                       {{"value", "value", Kind::jsonArray}}, {}};
    return (std::string(k.name) == "texts" && key == "tutorialApp") ? pages : k;
}

// Gives nothing when the key does not exist or, for a kind tied to a season, when the row belongs
// to another season, so callers can answer notFound in both cases. The lock makes sense only
// inside a transaction, where it holds the row until the end.
std::optional<json> ReadRow(Conn& conn, const EditableKind& k, const Param& key, int64_t season, bool lock) {
    std::string sql = "SELECT " + Columns(k) + " FROM " + k.table + " WHERE " + k.keyColumn + " = ?";
    std::vector<Param> params = {key};
    if (k.seasonScoped) {
        sql += " AND season_id = ?";
        params.push_back(season);
    }
    if (lock) sql += conn.ForUpdate();
    Rows r = conn.Query(sql, params);
    if (r.empty()) return std::nullopt;
    return RowJson(k, r, 0);
}

// The checked values of the fields body names, in the kind's order; a refusal for an unknown
// field or a bad value.
Outcome<std::vector<std::pair<const EditableField*, Param>>> CheckedFields(const EditableKind& k, const json& body) {
    if (!body.is_object()) return Bad("serve un oggetto JSON");
    std::vector<std::pair<const EditableField*, Param>> out;
    // Collects the allowed names during the first pass, so that the second pass can tell a
    // misspelt field from a real one.
    std::set<std::string> known;
    for (const auto& f : k.fields) {
        known.insert(f.name);
        auto it = body.find(f.name);
        if (it == body.end()) continue;
        Param p;
        if (auto bad = Check(f, *it, &p)) return *bad;
        out.emplace_back(&f, std::move(p));
    }
    // "id" is let through but never stored, so a row can be sent back just as it was listed. Any
    // other unknown name refuses the whole body, even when the rest is valid.
    for (const auto& [name, value] : body.items())
        if (name != "id" && !known.count(name)) return Bad(name + ": campo sconosciuto");
    return out;
}

}  // namespace

// The pointer stays valid for the life of the program, since it points into the static table. It
// is null for an unknown name, which the caller must test.
const EditableKind* FindEditableKind(const std::string& name) {
    for (const auto& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

// Both ends count, so a season still runs on its last day. When seasons overlap, the one that
// started last wins; when there is none at all, the result is 0.
int64_t CurrentSeasonId(Conn& conn, const std::string& today) {
    // The same choice as the game API's: the season running today, else the latest one.
    Rows r = conn.Query("SELECT id FROM seasons WHERE start_at <= ? AND end_at >= ? ORDER BY start_at DESC LIMIT 1",
                        {today, today});
    if (r.empty()) r = conn.Query("SELECT id FROM seasons ORDER BY end_at DESC LIMIT 1");
    return r.empty() ? 0 : r.Int(0, 0);
}

// The writers here call it as the last step of their transaction block, after the audit. Sponsor
// edits made through SetSponsorGames and SetSponsorImage pass 0 as the season.
void PublishContentChange(Conn& conn, int64_t season) {
    core::PublishChange(conn, core::Change{core::Change::Kind::content, season});
}

json ListContent(Conn& conn, const EditableKind& k, int64_t season) {
    std::string sql = "SELECT " + Columns(k) + " FROM " + k.table;
    std::vector<Param> params;
    if (k.seasonScoped) {
        sql += " WHERE season_id = ?";
        params.push_back(season);
    }
    sql += std::string(" ORDER BY ") + k.keyColumn;
    Rows r = conn.Query(sql, params);
    // Starting from an array makes an empty table come out as [] and not as null.
    json out = json::array();
    for (size_t i = 0; i < r.size(); ++i) out.push_back(RowJson(k, r, i));
    return out;
}

Outcome<json> UpdateContent(Conn& conn, const Actor& actor, const EditableKind& kindIn, const std::string& keyText,
                            const json& body, int64_t season, int64_t now) {
    // This must come before the checks, because it decides which rules "value" is held to: for
    // "tutorialApp" it has to be a JSON list, for other texts plain text.
    const EditableKind& k = TextKindFor(kindIn, keyText);
    Param key = keyText;
    if (!k.textKey) {
        // At most 18 digits are let through, and the largest such number, 999999999999999999, fits
        // in int64_t, so stoll cannot throw. A key that is not a number cannot name a row, hence
        // notFound and not badInput. A minus sign is refused in the same way.
        if (keyText.empty() || keyText.size() > 18 || keyText.find_first_not_of("0123456789") != std::string::npos)
            return Refused::notFound;
        key = static_cast<int64_t>(std::stoll(keyText));
    }
    auto fields = CheckedFields(k, body);
    if (!fields.Ok()) return fields.Error();
    // Also needed for the SQL: with no field the UPDATE would have an empty SET list. A body with
    // nothing but "id" ends here.
    if (fields.Value().empty()) return Bad("nessun campo da cambiare");
    return InTransaction(conn, [&]() -> Outcome<json> {
        // Locks the row before reading it, so the "before" of the audit is the state this update
        // really replaces.
        auto before = ReadRow(conn, k, key, season, true);
        if (!before) return Refused::notFound;
        std::string sql = std::string("UPDATE ") + k.table + " SET ";
        std::vector<Param> params;
        for (size_t i = 0; i < fields.Value().size(); ++i) {
            if (i) sql += ", ";
            sql += std::string(fields.Value()[i].first->column) + " = ?";
            params.push_back(fields.Value()[i].second);
        }
        // The season is not repeated here: the locked read above has already shown that the row
        // belongs to it. The parameters must follow the order of the question marks, so the key is
        // added after the values.
        sql += std::string(" WHERE ") + k.keyColumn + " = ?";
        params.push_back(key);
        conn.Query(sql, params);
        // The update changes neither the key nor the season, so the row is found again and *after
        // can be read without a test. The answer is the row as the database holds it.
        auto after = ReadRow(conn, k, key, season, false);
        Audit(conn, actor, std::string(k.name) + ".update", std::string(k.name) + " " + keyText, *before, *after, now);
        PublishContentChange(conn, season);
        return *after;
    });
}

Outcome<json> CreateContent(Conn& conn, const Actor& actor, const EditableKind& k, const json& body, int64_t season,
                            int64_t now) {
    if (!k.creatable) return Refused::notFound;
    auto fields = CheckedFields(k, body);
    if (!fields.Ok()) return fields.Error();
    // A required field must be named in the body; its value has already passed Check. Coupons need
    // "minPoints", for example, but 0 is a valid value for it.
    for (const char* required : k.required) {
        bool named = false;
        for (const auto& [f, v] : fields.Value()) named = named || std::string(f->name) == required;
        if (!named) return Bad(std::string(required) + ": campo obbligatorio");
    }
    return InTransaction(conn, [&]() -> Outcome<json> {
        // The content tables number their rows themselves (the seed gives the first ids).
        if (conn.IsPostgres()) conn.Query(std::string("LOCK TABLE ") + k.table + " IN SHARE ROW EXCLUSIVE MODE");
        // The lock above conflicts with itself, so on Postgres two creations cannot read the same
        // highest id. The highest is taken over all seasons: after 41 comes 42, and an empty table
        // starts at 1.
        int64_t id = conn.Query(std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + k.table).Int(0, 0);
        std::string cols = "id", marks = "?";
        std::vector<Param> params = {id};
        if (k.seasonScoped) {
            cols += ", season_id";
            marks += ", ?";
            params.push_back(season);
        }
        // Each column is written, also those the body left out: integers then start at 0, reals at
        // 1.0 and the others as empty text. The fields are matched by address, which works because
        // CheckedFields points into this same k.
        for (const auto& f : k.fields) {
            Param v = f.kind == Kind::integer ? Param(int64_t{0}) : f.kind == Kind::real ? Param(1.0) : Param(std::string());
            for (const auto& [named, value] : fields.Value())
                if (named == &f) v = value;
            cols += std::string(", ") + f.column;
            marks += ", ?";
            params.push_back(v);
        }
        conn.Query(std::string("INSERT INTO ") + k.table + " (" + cols + ") VALUES (" + marks + ")", params);
        auto after = ReadRow(conn, k, Param(id), season, false);
        Audit(conn, actor, std::string(k.name) + ".create", std::string(k.name) + " " + std::to_string(id), json(),
              *after, now);
        PublishContentChange(conn, season);
        return *after;
    });
}

// Unset values show the defaults that d supplies. A missing season gives an empty object, which
// UpdateSeasonRules takes as notFound.
json SeasonRules(Conn& conn, int64_t season, const SeasonDefaults& d) {
    Rows s = conn.Query("SELECT id, name, start_at, end_at, COALESCE(turns_per_day, -1) FROM seasons WHERE id = ?",
                        {season});
    json out = json::object();
    if (s.empty()) return out;
    // NULL was read as -1, so a negative number means unset, while a stored 0 stays 0 and is not
    // replaced by the default.
    out = {{"id", s.Int(0, 0)},
           {"name", s.Text(0, 1)},
           {"startAt", s.Text(0, 2)},
           {"endAt", s.Text(0, 3)},
           {"turnsPerDay", s.Int(0, 4) >= 0 ? s.Int(0, 4) : d.turnsPerDay}};
    Rows g = conn.Query(
        "SELECT id, name, COALESCE(weight, -1), COALESCE(max_points, -1), percent_points FROM games ORDER BY id");
    json games = json::array();
    for (size_t i = 0; i < g.size(); ++i) {
        int64_t id = g.Int(i, 0);
        // An id outside 1 to 12 uses entry 0 of the defaults. The entries are read with at(), so
        // game 12 needs a list of at least 13 or the call throws.
        size_t at = id >= 1 && id <= 12 ? static_cast<size_t>(id) : 0;
        games.push_back({{"id", id},
                         {"name", g.Text(i, 1)},
                         {"weight", g.Int(i, 2) >= 0 ? g.Int(i, 2) : d.gameWeights.at(at)},
                         {"maxPoints", g.Int(i, 3) >= 0 ? g.Int(i, 3) : d.maxPoints.at(at)},
                         {"percentPoints", g.Int(i, 4)}});
    }
    out["games"] = games;
    return out;
}

namespace {

bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
    // The digits were checked just above, so stoi cannot throw here.
    int month = std::stoi(d.substr(5, 2)), day = std::stoi(d.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

Outcome<json> UpdateSeasonRules(Conn& conn, const Actor& actor, int64_t season, const json& body,
                                const SeasonDefaults& d, int64_t now) {
    if (!body.is_object()) return Bad("serve un oggetto JSON");
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = body.find(key);
        if (it == body.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto integer = [&](const json& j, const char* key, int64_t lo, int64_t hi) -> std::optional<int64_t> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        // A huge unsigned number is refused before it is converted and could turn negative. The
        // cast of hi is right because the upper limits passed here are positive.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return std::nullopt;
        int64_t v = it->get<int64_t>();
        return v < lo || v > hi ? std::nullopt : std::optional<int64_t>(v);
    };
    auto start = text("startAt"), end = text("endAt");
    if (!start || !IsDate(*start)) return Bad("startAt: data non valida (AAAA-MM-GG)");
    if (!end || !IsDate(*end)) return Bad("endAt: data non valida (AAAA-MM-GG)");
    // Comparing text works as comparing dates, since year, month and day have fixed widths in that
    // order: "2025-09-30" sorts before "2025-10-01". A season of a single day, with equal dates,
    // is accepted.
    if (*end < *start) return Bad("endAt: la fine viene prima dell'inizio");
    auto turns = integer(body, "turnsPerDay", 0, 100);
    if (!turns) return Bad("turnsPerDay: serve un numero intero tra 0 e 100");
    auto games = body.find("games");
    // Twelve entries with ids from 1 to 12 and no repeats, as checked below, can only be each game
    // exactly once. This is what makes the sum of the weights cover the whole list.
    if (games == body.end() || !games->is_array() || games->size() != 12)
        return Bad("games: servono i dodici giochi");
    struct GameRules {
        int64_t id, weight, maxPoints, percent;
    };
    std::vector<GameRules> rules;
    std::set<int64_t> seen;
    int64_t weights = 0;
    for (const auto& g : *games) {
        if (!g.is_object()) return Bad("games: serve un oggetto per gioco");
        auto id = integer(g, "id", 1, 12);
        if (!id || !seen.insert(*id).second) return Bad("games: id di gioco non valido o ripetuto");
        const std::string which = "gioco " + std::to_string(*id);
        auto weight = integer(g, "weight", 0, 1000);
        if (!weight) return Bad(which + ": peso tra 0 e 1000");
        auto cap = integer(g, "maxPoints", 1, 1000000);
        if (!cap) return Bad(which + ": punteggio massimo tra 1 e 1000000");
        auto percent = integer(g, "percentPoints", 1, 1000);
        if (!percent) return Bad(which + ": percentuale tra 1 e 1000");
        // A single weight of 0 is allowed, so the total is tested after the loop. It cannot
        // overflow: twelve times 1000 is 12000.
        weights += *weight;
        rules.push_back({*id, *weight, *cap, *percent});
    }
    // A roll draws a game by the weights: with all of them 0 there would be nothing to draw.
    if (weights == 0) return Bad("games: almeno un gioco deve avere peso maggiore di 0");
    return InTransaction(conn, [&]() -> Outcome<json> {
        json before = SeasonRules(conn, season, d);
        if (before.empty()) return Refused::notFound;
        conn.Query("UPDATE seasons SET start_at = ?, end_at = ?, turns_per_day = ? WHERE id = ?",
                   {*start, *end, *turns, season});
        // The games table has no season in its key, so these weights and limits are shared by all
        // seasons; only the dates and the turns belong to the season given.
        for (const auto& r : rules)
            conn.Query("UPDATE games SET weight = ?, max_points = ?, percent_points = ? WHERE id = ?",
                       {r.weight, r.maxPoints, r.percent, r.id});
        json after = SeasonRules(conn, season, d);
        Audit(conn, actor, "season.update", "season " + std::to_string(season), before, after, now);
        PublishContentChange(conn, season);
        return after;
    });
}

namespace {

json GamesOfSponsor(Conn& conn, int64_t sponsorId) {
    Rows r = conn.Query("SELECT game_id, weight FROM game_sponsors WHERE sponsor_id = ? ORDER BY game_id", {sponsorId});
    json games = json::array();
    for (size_t i = 0; i < r.size(); ++i) games.push_back({{"id", r.Int(i, 0)}, {"weight", r.Int(i, 1)}});
    return games;
}

}  // namespace

// Reads the links of all sponsors with one query and groups them, instead of one query for each
// sponsor. The rows must carry "id", as ListContent gives them; a sponsor with no links gets an
// empty list.
void AddSponsorGames(Conn& conn, json& sponsors) {
    Rows r = conn.Query("SELECT sponsor_id, game_id, weight FROM game_sponsors ORDER BY sponsor_id, game_id");
    std::map<int64_t, json> bySponsor;
    for (size_t i = 0; i < r.size(); ++i)
        bySponsor[r.Int(i, 0)].push_back({{"id", r.Int(i, 1)}, {"weight", r.Int(i, 2)}});
    for (auto& s : sponsors) {
        auto it = bySponsor.find(s.value("id", int64_t{0}));
        s["games"] = it == bySponsor.end() ? json::array() : it->second;
    }
}

// Replaces the whole list and does not merge: if games 1 and 3 are linked and the body names just
// 3 with weight 2, the link to 1 goes. An empty list removes all links. Weights start at 1, so a
// game is taken away by leaving it out.
Outcome<json> SetSponsorGames(Conn& conn, const Actor& actor, int64_t sponsorId, const json& body, int64_t now) {
    auto games = body.is_object() ? body.find("games") : body.end();
    if (!body.is_object() || games == body.end() || !games->is_array()) return Bad("games: serve un elenco di giochi");
    for (const auto& [name, value] : body.items())
        if (name != "games") return Bad(name + ": campo sconosciuto");
    // Serves to find repeated ids and also keeps the new links in order of game id.
    std::map<int64_t, int64_t> weightOf;
    for (const auto& g : *games) {
        auto number = [&](const char* key, int64_t lo, int64_t hi) -> std::optional<int64_t> {
            auto it = g.is_object() ? g.find(key) : g.end();
            if (!g.is_object() || it == g.end() || !it->is_number_integer()) return std::nullopt;
            if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return std::nullopt;
            int64_t v = it->get<int64_t>();
            return v < lo || v > hi ? std::nullopt : std::optional<int64_t>(v);
        };
        auto id = number("id", 1, 12);
        if (!id || weightOf.count(*id)) return Bad("games: id di gioco non valido o ripetuto");
        auto weight = number("weight", 1, 1000);
        if (!weight) return Bad("gioco " + std::to_string(*id) + ": peso tra 1 e 1000");
        for (const auto& [name, value] : g.items())
            if (name != "id" && name != "weight") return Bad("games: " + name + ": campo sconosciuto");
        weightOf[*id] = *weight;
    }
    return InTransaction(conn, [&]() -> Outcome<json> {
        // Locking the sponsor's row makes two edits of the same sponsor wait for each other, so
        // their deletes and inserts cannot mix. It also gives the name for the audit.
        Rows sponsor = conn.Query(std::string("SELECT name FROM sponsors WHERE id = ?") + conn.ForUpdate(), {sponsorId});
        if (sponsor.empty()) return Refused::notFound;
        json before = {{"id", sponsorId}, {"name", sponsor.Text(0, 0)}, {"games", GamesOfSponsor(conn, sponsorId)}};
        conn.Query("DELETE FROM game_sponsors WHERE sponsor_id = ?", {sponsorId});
        for (const auto& [game, weight] : weightOf)
            conn.Query("INSERT INTO game_sponsors (game_id, sponsor_id, weight) VALUES (?, ?, ?)",
                       {game, sponsorId, weight});
        // The copy keeps id and name, so the two audit states differ in "games" alone, which is
        // read back from the table.
        json after = before;
        after["games"] = GamesOfSponsor(conn, sponsorId);
        Audit(conn, actor, "sponsors.games", "sponsors " + std::to_string(sponsorId), before, after, now);
        PublishContentChange(conn, 0);
        return after;
    });
}

// Turns a slot name into a field of the sponsors kind and leaves the rest to UpdateContent: the
// path check, the lock, the audit and notFound for an unknown sponsor. An empty path clears the
// picture. The "sponsors" entry must stay in Kinds, because the pointer is used without a test.
Outcome<json> SetSponsorImage(Conn& conn, const Actor& actor, int64_t sponsorId, const std::string& slot,
                              const std::string& assetPath, int64_t now) {
    static const std::map<std::string, std::string> fieldOf = {
        {"logo", "urlLogo"}, {"elemento1", "elemento1"}, {"elemento2", "elemento2"}, {"elemento3", "elemento3"}};
    auto it = fieldOf.find(slot);
    if (it == fieldOf.end()) return Bad("immagine sconosciuta: logo, elemento1, elemento2 o elemento3");
    return UpdateContent(conn, actor, *FindEditableKind("sponsors"), std::to_string(sponsorId),
                         json{{it->second, assetPath}}, 0, now);
}

}  // namespace giostra::server::console
