/*
 * Builds the JSON of the home answer by joining text prepared from the content with one player's
 * own values. Use renders the content's part once and puts it in force whole; it runs at
 * construction and again whenever Core reloads the content. Read takes the player from the
 * database, spends one-time notices and can store the result in the cache, while FromMemory
 * answers from that cache without a query. Both fill an Answer and end in Append, so the two paths
 * give the same layout. The fragments carry their own commas and braces, so they fit together only
 * in the order Append writes them.
 */
#include "server/core/HomeAnswer.h"

#include <cstdlib>

#include "server/JsonOut.h"

namespace giostra::server::core {

using json = nlohmann::json;

namespace {

// The player's row the answer is made of.
struct PlayerRow {
    std::string name, subject, createdAt;
    int64_t teamId, points, credits;
    std::string turnsDay;
    // Counts only for the day in turnsDay; Append ignores it when that day is not today.
    int64_t turnsUsed;
    bool newTeam, introPending;
    int64_t pendingPlays, couponsToOffer, gamesPlayed;
    // Takes the user id, then the season id. The inner join gives no row for a user who has no
    // record in that season, which Read reports as a DbError. Both counts are limited to the same
    // season.
    static constexpr const char* kSql =
        "SELECT u.name, u.subject, u.created_at, us.team_id, us.points, us.credits, us.turns_day, "
        "us.turns_used, us.is_new_team, us.intro_pending, "
        "(SELECT COUNT(*) FROM plays p WHERE p.user_id = u.id AND p.season_id = us.season_id AND p.status = "
        "'pending'), "
        "(SELECT COUNT(*) FROM user_coupons uc WHERE uc.user_id = u.id AND uc.season_id = us.season_id AND "
        "uc.offered = 0), us.games_played "
        "FROM users u JOIN user_seasons us ON us.user_id = u.id WHERE u.id = ? AND us.season_id = ?";
    // Values in braces are evaluated left to right, so each call takes the next column. The SELECT
    // list, the fields and this list must keep one order; games_played comes last, after the two
    // counts.
    static PlayerRow Read(RowReader& r) {
        return {r.Text(), r.Text(), r.Text(), r.Int(), r.Int(),  r.Int(),
                r.Text(), r.Int(),  r.Flag(), r.Flag(), r.Int(), r.Int(), r.Int()};
    }
};

// The columns are read by position, so a query for this row must select id, points and members in
// that order.
struct TeamTotalsRow {
    int64_t id, points, members;
    static TeamTotalsRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int()}; }
};

// A won coupon not yet announced; every field is written as a string.
struct CouponRow {
    std::string id, name, imageUrl, imageBrandUrl, description, dialogTitle, dialogAbstract, dialogDescription,
        dialogButton;
    // The LIMIT gives the coupon won earliest, with the lower id first on a tie. Further coupons
    // keep offered = 0 and wait for later reads, one per answer.
    static constexpr const char* kSql =
        "SELECT c.id, c.name, c.image_url, c.image_brand_url, c.description, c.dialog_title, "
        "c.dialog_abstract, "
        "c.dialog_description, c.dialog_button FROM user_coupons uc JOIN coupons c ON c.id = "
        "uc.coupon_id "
        "WHERE uc.user_id = ? AND uc.season_id = ? AND uc.offered = 0 ORDER BY uc.won_at, c.id LIMIT 1";
    static CouponRow Read(RowReader& r) {
        return {r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text()};
    }
};

// Renders the "user" object here, once, so that a cached standing can be written out again without
// escaping the name and subject on every answer. The text has no comma before or after it; Append
// adds them.
Standing StandingOf(const PlayerRow& u, int64_t userId) {
    Standing s;
    s.userJson = "\"user\":{\"fidelityCard\":\"\",\"id\":";
    json_out::Int(s.userJson, userId);
    s.userJson += ',';
    AppendField(s.userJson, "name", u.name);
    s.userJson += ',';
    AppendField(s.userJson, "userBrivoId", u.subject);
    s.userJson += ",\"signature\":0,\"birthDate\":\"\",";
    AppendField(s.userJson, "dateSignature", u.createdAt);
    s.userJson += '}';
    s.name = u.name;
    s.gamesPlayed = u.gamesPlayed;
    s.teamId = u.teamId;
    s.points = u.points;
    s.credits = u.credits;
    s.turnsDay = u.turnsDay;
    s.turnsUsed = u.turnsUsed;
    s.pending = u.pendingPlays;
    return s;
}

}  // namespace

// The key is copied as it is, so it must be text that needs no JSON escaping. The value's quotes
// come from json_out::String.
void AppendField(std::string& out, const char* key, std::string_view value) {
    out += '"';
    out += key;
    out += "\":";
    json_out::String(out, value);
}

// The variable parts of one answer.
struct HomeAnswers::Answer {
    // The pointers and string views here own nothing: what they refer to must stay alive and
    // unchanged until Append returns.
    const Standing* standing = nullptr;
    int64_t userId = 0, season = 0, rank = 0, teamPosition = 0;
    TeamTotals team;
    bool newTeam = false, intro = false, withBrivo = false;
    const CouponRow* coupon = nullptr;  // the coupon offered now, if any
    std::string_view jwt, refresh, today;
};

HomeAnswers::HomeAnswers(const Settings& settings, const Clock& clock, const LiveContent& content, const Tokens& tokens,
                         RankBook& ranks, HomeCache& cache)
    : settings_(settings), clock_(clock), tokens_(tokens), ranks_(ranks), cache_(cache) {
    // Use dereferences the content, so one must already be in force; Core::Start sets it before it
    // calls Wire.
    Use(content.Get());
}

namespace {

// Comma-separated "key":"value" pairs.
void Fields(std::string& out, std::initializer_list<std::pair<const char*, std::string_view>> list) {
    bool first = true;
    for (const auto& [key, value] : list) {
        if (!first) out += ',';
        first = false;
        AppendField(out, key, value);
    }
}

}  // namespace

// Cuts the team object at the numbers that change: Append writes head, position, mid, members,
// points, afterPoints, points again, tail. Only the last piece closes the object.
HomeAnswers::TeamJson HomeAnswers::TeamFragments(const Content& k, const Content::Team& t) {
    TeamJson j;
    j.head = ",\"team\":{\"id\":";
    json_out::Int(j.head, t.id);
    j.head += ',';
    AppendField(j.head, "name", t.name);
    j.head += ",\"position\":";
    j.mid += ',';
    Fields(j.mid, {{"color1", t.color1}, {"color2", t.color2}, {"url", t.url}, {"color3", t.color3}});
    j.mid += ",\"members\":";
    j.afterPoints += ',';
    AppendField(j.afterPoints, "url2", t.url2);
    j.afterPoints += ",\"pointsTeam\":";
    j.tail += ',';
    Fields(j.tail, {{"url3", t.url3}, {"url4", t.url4}});
    for (int u = 5; u <= 10; ++u) j.tail += ",\"url" + std::to_string(u) + "\":\"\"";
    j.tail += '}';
    std::string text = k.Text("newTeam.text");
    // Replaces the first "{team}" only; 6 is the length of that placeholder. With the team
    // "Rossi", "Sei in {team}!" becomes "Sei in Rossi!". A text without the placeholder stays as
    // it is.
    if (auto p = text.find("{team}"); p != std::string::npos) text.replace(p, 6, t.name);
    j.newTeam = ",\"showNewTeam\":{";
    Fields(j.newTeam, {{"text", text}, {"labelButton", k.Text("newTeam.labelButton")}});
    j.newTeam += '}';
    return j;
}

void HomeAnswers::Use(std::shared_ptr<const Content> content) {
    const Content& k = *content;
    auto f = std::make_shared<Fragments>();
    // Resolved once here so that FromMemory needs no lookup by season. The index must stay at this
    // address for as long as these fragments are in use.
    f->currentRanks = &ranks_.Of(k.seasonId);
    // The same as Fields, each value being the text "<group>.<key>".
    auto texts = [&](std::string& out, const std::string& group, std::initializer_list<const char*> keys) {
        bool first = true;
        for (const char* key : keys) {
            if (!first) out += ',';
            first = false;
            AppendField(out, key, k.Text(group + "." + key));
        }
    };
    // "info" after its id: the season's name and the six tutorial pages.
    std::string& info = f->infoTail;
    AppendField(info, "name", k.seasonName);
    // Six pages are written whatever the content holds. With four pages in tutorialApp, the fifth
    // and sixth come from an empty object and carry five empty strings each.
    for (size_t i = 0; i < 6; ++i) {
        json page = i < k.tutorialApp.size() ? k.tutorialApp[i] : json::object();
        info += ",\"tutorialApp" + std::to_string(i + 1) + "\":{";
        // The strings OptString returns live until the end of this statement, so the views Fields
        // receives are valid while it runs.
        Fields(info, {{"title", OptString(page, "title")},
                      {"description", OptString(page, "description")},
                      {"labelButton", OptString(page, "labelButton")},
                      {"supportText", OptString(page, "supportText")},
                      {"imageUrl", OptString(page, "imageUrl")}});
        info += '}';
    }
    info += '}';
    for (const auto& [id, t] : k.teams) f->teamJson[id] = TeamFragments(k, t);
    // Stands in for a team id the content does not hold: id 0 and empty texts, with the same keys
    // as a real team.
    f->unknownTeam = TeamFragments(k, Content::Team{});
    f->introJson = ",\"intro\":{";
    texts(f->introJson, "intro", {"title", "description", "labelButton", "description2"});
    f->introJson += '}';
    f->brivoJson = ",\"brivo\":{\"id\":1,";
    texts(f->brivoJson, "brivo", {"title", "description", "imageUrl", "btnLabel", "txtImpegno"});
    f->brivoJson += '}';
    // The flag goes out as the string "true" or "false", not as a JSON boolean. The brace added
    // below closes the whole answer, so this fragment must be the last one appended.
    f->faqJson = ",\"faqEnabled\":";
    json_out::String(f->faqJson, k.faqEnabled ? "true" : "false");
    f->faqJson += '}';
    // Moving the pointer keeps the same object alive, and ties the fragments to the content they
    // were made from: Append takes turnsPerDay and Read the current season from it. Set comes
    // last, so a reader sees finished fragments only.
    f->content = std::move(content);
    fragments_.Set(std::move(f));
}

void HomeAnswers::Append(std::string& out, const Fragments& f, const Answer& a) const {
    const Standing& s = *a.standing;
    out += "{\"auth\":{\"jwtToken\":";
    json_out::String(out, a.jwt);
    out += ",\"refreshToken\":";
    json_out::String(out, a.refresh);
    out += "},";
    out += s.userJson;
    out += ",\"info\":{\"id\":";
    json_out::Int(out, a.season);
    out += ',';
    out += f.infoTail;
    out += ",\"userGame\":{\"points\":";
    json_out::IntString(out, s.points);
    out += ",\"credits\":";
    json_out::Int(out, s.credits);
    out += ",\"numPending\":";
    json_out::Int(out, s.pending);
    out += ",\"numGiocate\":";
    const int64_t turnsPerDay = f.content->turnsPerDay;
    // Turns left today. With 5 a day and 2 used today it writes 3; if turnsDay is another day,
    // none are used yet and it writes 5. The floor at 0 matters when a reload lowers the daily
    // turns below what was already used.
    json_out::Int(out, s.turnsDay == a.today ? std::max<int64_t>(0, turnsPerDay - s.turnsUsed) : turnsPerDay);
    out += ",\"position\":";
    json_out::Int(out, a.rank);
    out += ",\"isNewTeam\":";
    json_out::Bool(out, a.newTeam);
    auto teamIt = f.teamJson.find(s.teamId);
    const TeamJson& team = teamIt == f.teamJson.end() ? f.unknownTeam : teamIt->second;
    // The key is present either way, with empty texts for a player who is not new to the team.
    out += a.newTeam ? std::string_view(team.newTeam)
                     : std::string_view(",\"showNewTeam\":{\"text\":\"\",\"labelButton\":\"\"}");
    // The intro's presence is what marks a first access, so it is left out otherwise.
    if (a.intro) out += f.introJson;
    out += '}';
    out += team.head;
    json_out::Int(out, a.teamPosition);
    out += team.mid;
    json_out::Int(out, a.team.members);
    out += ",\"points\":";
    json_out::Int(out, a.team.points);
    out += team.afterPoints;
    // The team's total appears twice, as "points" and as "pointsTeam", which is the key
    // afterPoints ends with.
    json_out::Int(out, a.team.points);
    out += team.tail;
    if (a.coupon) {
        const CouponRow& cp = *a.coupon;
        out += ",\"coupon\":{";
        Fields(out, {{"id", cp.id},
                     {"name", cp.name},
                     {"imageUrl", cp.imageUrl},
                     {"imageBrandUrl", cp.imageBrandUrl},
                     {"description", cp.description},
                     {"dialogTitle", cp.dialogTitle},
                     {"dialogAbstract", cp.dialogAbstract},
                     {"dialogDescription", cp.dialogDescription},
                     {"dialogButton", cp.dialogButton}});
        out += '}';
    }
    out += ",\"homepage\":{\"url1\":\"\",\"url2\":\"\"},\"asset\":{\"url\":\"\",\"urlkey\":\"\"}";
    if (a.withBrivo) out += f.brivoJson;
    out += f.faqJson;
}

// Writes as well as reads: the notices it puts in the answer are marked as shown on the same
// connection, so a second call does not repeat them. Throws DbError when the user has no record in
// the season.
Body HomeAnswers::Read(Conn& conn, int64_t userId, int64_t season, bool withBrivo, const std::string& jwt,
                       const std::string& refresh, bool fillCache) {
    // Tickets first: a write reported while this reads keeps what it read out of the cache.
    const auto fragments = fragments_.Get();
    // Taken from the fragments held for this whole call, so a reload in the meantime cannot mix
    // two contents in one answer.
    const int64_t currentSeason = fragments->content->seasonId;
    HomeCache::Ticket ticket = cache_.Prepare(season, userId);
    HomeCache::Ticket teamsTicket = cache_.PrepareTeams();
    auto u = QueryRecord<PlayerRow>(conn, PlayerRow::kSql, {userId, season});
    if (!u) throw DbError(DbErrorKind::other, "utente senza stagione");
    Answer a;
    Standing standing = StandingOf(*u, userId);
    a.standing = &standing;
    a.userId = userId;
    a.season = season;
    a.withBrivo = withBrivo;
    a.jwt = jwt;
    a.refresh = refresh;
    // The answer holds only a view of the day, so this string has to last until Append has run.
    std::string today = clock_.Today();
    a.today = today;
    a.newTeam = u->newTeam;
    a.intro = u->introPending;
    // The flag was copied into the answer above, so clearing the row affects later reads and not
    // this one.
    if (a.newTeam)
        conn.Query("UPDATE user_seasons SET is_new_team = 0 WHERE user_id = ? AND season_id = ?", {userId, season});
    if (a.intro)
        conn.Query("UPDATE user_seasons SET intro_pending = 0 WHERE user_id = ? AND season_id = ?", {userId, season});
    auto teamRows = QueryRecords<TeamTotalsRow>(conn, "SELECT id, points, members FROM team_totals WHERE season_id = ?",
                                                {season});
    std::vector<std::pair<int64_t, TeamTotals>> teams;
    std::map<int64_t, TeamTotals> byId;
    for (const TeamTotalsRow& row : teamRows) {
        TeamTotals t{row.points, row.members};
        teams.push_back({row.id, t});
        byId[row.id] = t;
        if (row.id == standing.teamId) a.team = t;
    }
    // The position depends on points alone, so teams with equal totals share it. If the player's
    // team has no row, a.team keeps its default values.
    a.teamPosition = TeamPosition(teams, a.team.points);
    // Inside a sign-in's transaction the rows may not be committed yet: only plain reads fill.
    if (fillCache && season == currentSeason) cache_.StoreTeams(byId, teamsTicket);
    // The rank comes from the index in memory, not from a query, and depends only on the season
    // and the points.
    a.rank = ranks_.Of(season).DenseRank(standing.points);
    // A coupon won and not yet announced is offered once.
    std::optional<CouponRow> coupon;
    // The count came with the player's row, so the second query is skipped when nothing waits to
    // be offered.
    if (u->couponsToOffer > 0) coupon = QueryRecord<CouponRow>(conn, CouponRow::kSql, {userId, season});
    if (coupon) {
        conn.Query("UPDATE user_coupons SET offered = 1 WHERE user_id = ? AND coupon_id = ?",
                   {userId, int64_t{std::strtoll(coupon->id.c_str(), nullptr, 10)}});
        a.coupon = &*coupon;
    }
    std::string out;
    out.reserve(3072);
    Append(out, *fragments, a);
    // Only an answer without one-time notices can be given again from memory.
    bool notices = a.newTeam || a.intro || u->couponsToOffer > 0;
    // With two coupons waiting, this answer offers one and nothing is stored, so the next request
    // reads the database and finds the other. The standing is moved away only here, because Append
    // reads it through a.standing.
    if (fillCache && !notices && season == currentSeason) cache_.Store(season, userId, std::move(standing), ticket);
    return out;
}

// Returns false, with out untouched, when the season is not the current one or the cache lacks the
// player or the team; the answer then has to come from Read. The notice fields keep their
// defaults, which fits the rule that Read stores no standing while notices are due.
bool HomeAnswers::FromMemory(const Caller& c, std::string& out) const {
    // This thread's hold of the fixed parts: no reference count written on every call.
    const Fragments* fragments = fragments_.Here();
    if (c.season != fragments->content->seasonId) return false;
    Answer a;
    const Standing* standing = cache_.FindHere(c.season, c.userId);
    if (!standing) return false;
    if (!cache_.TeamStanding(standing->teamId, &a.team, &a.teamPosition)) return false;
    a.standing = standing;
    a.userId = c.userId;
    a.season = c.season;
    // Looked up at each call rather than cached with the standing, so other players' results can
    // move the rank while the standing stays the same.
    a.rank = fragments->currentRanks->DenseRank(standing->points);
    // The refresh token is a MAC: worked out once per sign-in generation on this thread.
    struct RefreshMemo {
        uint64_t owner = 0;
        int64_t family = -1, generation = -1;
        std::string token;
    };
    // One memo per thread, shared by every HomeAnswers object used on it, hence the owner in the
    // comparison. It holds one token: a call for another family, or for generation 4 after 3,
    // replaces it. a.refresh views this string, so the memo must not change before Append returns.
    thread_local RefreshMemo memo;
    if (memo.owner != memoId_ || memo.family != c.family || memo.generation != c.generation)
        memo = RefreshMemo{memoId_, c.family, c.generation, tokens_.RefreshToken(c.family, c.generation)};
    a.jwt = c.token;
    a.refresh = memo.token;
    const std::string& today = clock_.Today();
    a.today = today;
    Append(out, *fragments, a);
    return true;
}

}  // namespace giostra::server::core
