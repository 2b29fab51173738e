/*
 * Carries a play from the roll to its recorded result. Roll spends a turn and stores a pending
 * play with everything drawn for it; Games lists the pending ones, and Quiz and Word look up what
 * was drawn. SetResult checks the claim before it opens the write, then finishes the play and
 * updates totals, coupons and team points in one transaction. The rank book and the home cache are
 * shared with other requests and are touched only after the write has succeeded, apart from
 * forgetting the caller's cached home, which happens on failure too. The answer is stored with the
 * play, so that a repeated request gets the same one.
 */
#include "server/core/Plays.h"

#include <cmath>
#include <random>

#include "games/GameIds.h"
#include "server/Crypto.h"
#include "server/JsonOut.h"
#include "server/core/HomeAnswer.h"
#include "server/core/ChangeFeed.h"
#include "server/core/ScopeExit.h"
#include "server/verify/Bounds.h"
#include "server/verify/ReplayCheck.h"

namespace giostra::server::core {

using ojson = nlohmann::ordered_json;

namespace {

// One generator per thread, so draws need no lock. Its seed packs eight random bytes, first byte
// highest.
thread_local std::mt19937_64 tRandom{[] {
    std::string b = RandomBytes(8);
    uint64_t s = 0;
    // The cast to unsigned char matters where char is signed: byte FF would otherwise widen to -1
    // and set all the higher bits, wiping out the bytes already shifted in. With it, 01 then FF
    // gives 0x01FF.
    for (char c : b) s = (s << 8) | static_cast<unsigned char>(c);
    return s;
}()};

struct RollsRow {
    int64_t rolls;  // the player's rolls this season, this one included
    static RollsRow Read(RowReader& r) { return {r.Int()}; }
};

// seed is 0 for a play stored without one, and RollJson then leaves the seed out of the answer.
struct PendingPlayRow {
    int64_t id, gameId, sponsorId;
    double multiplier;
    int64_t percent, seed;
    static PendingPlayRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int(), r.Real(), r.Int(), r.Int()}; }
};

// What the check of a result needs to know of the play, read before the write.
struct CheckedPlayRow {
    // The query in SetResult turns missing values into 0: seed when the play has none,
    // correctAnswer when the play has no question.
    int64_t userId, gameId, seed, percent, correctAnswer;
    std::string status, rolledAt;
    static CheckedPlayRow Read(RowReader& r) {
        return {r.Int(), r.Int(), r.Int(), r.Int(), r.Int(), r.Text(), r.Text()};
    }
};

// The play being resulted, locked where the database has row locks.
struct ResultedPlayRow {
    // Both SELECTs in SetResult must list these six columns first and in this order.
    int64_t userId, gameId;
    double multiplier;
    std::string status;
    // The points the player claimed, or the counted points where no claim was stored. A retry is
    // compared with this, because the counted points can differ from the claim.
    int64_t points;
    std::string resultJson;  // the recorded answer, once done
    static ResultedPlayRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Real(), r.Text(), r.Int(), r.Text()}; }
};

// The player's season totals after a result.
struct TotalsRow {
    // On PostgreSQL gamesPlayed is left at 0, since the totals are worked out rather than returned
    // by an UPDATE; ResultAnswer does not read it.
    int64_t points, credits, teamId, gamesPlayed, countAccess, voids;
    static TotalsRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int(), r.Int(), r.Int(), r.Int()}; }
};

// The parts a team's points are added to on PostgreSQL (team_point_parts): a player's results
// always go to the same part, and players of one team rarely share one at a time.
constexpr int64_t kTeamParts = 32;

struct TeamAfterRow {
    int64_t points;
    std::string name;
    static TeamAfterRow Read(RowReader& r) { return {r.Int(), r.Text()}; }
};

// The player's totals before a result and their team's, read with the play (PostgreSQL).
struct PlayerBeforeRow {
    int64_t points, credits, teamId, countAccess;
    bool hasTeam;
    int64_t teamPoints;
    std::string teamName;
    int64_t voids;
    // Continues on the reader that has just read the play's six columns. The team's columns are
    // consumed even when there is no team, because voids comes after them and would otherwise be
    // read from the wrong column.
    static PlayerBeforeRow Read(RowReader& r, bool noTeam) {
        PlayerBeforeRow b{r.Int(), r.Int(), r.Int(), r.Int(), !noTeam, 0, {}, 0};
        b.teamPoints = r.Int();
        b.teamName = r.Text();
        b.voids = r.Int();
        return b;
    }
};

struct QuizRow {
    int64_t id, typeId;
    std::string imageUrl, description, answer1, answer2, answer3;
    int64_t success;
    std::string successDescription;
    // Ends in FROM so that each query can add its own source; whatever is added has to name the
    // quiz table q.
    static constexpr const char* kColumns =
        "SELECT q.id, q.type_id, q.image_url, q.description, q.answer1, q.answer2, q.answer3, q.success, "
        "q.success_description FROM ";
    static QuizRow Read(RowReader& r) {
        return {r.Int(), r.Int(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Int(), r.Text()};
    }
    std::string Json() const {
        return ojson{{"id", id},
                     {"typeId", typeId},
                     {"imageUrl", imageUrl},
                     {"description", description},
                     {"answer_1", answer1},
                     {"answer_2", answer2},
                     {"answer_3", answer3},
                     {"success", success},
                     {"successDescription", successDescription}}
            .dump();
    }
};

struct WordRow {
    std::string word;
    static WordRow Read(RowReader& r) { return {r.Text()}; }
};

// A rolled play as the module reads it: the play, the game's tutorial and content, the sponsor.
// The seed is there only for a play that has one (a replayable game draws from it).
ojson RollJson(const Content& k, int64_t playId, int64_t gameId, int64_t sponsorId, double multiplier,
               int64_t percent, int64_t seed = 0) {
    // at throws for a game the content does not have, so callers pass only games of this content.
    const auto& g = k.games.at(gameId);
    const Content::Sponsor& s = k.SponsorOf(sponsorId);
    ojson r;
    r["userPlayed"] = {{"id", playId}, {"gameId", gameId}, {"status", "pending"}, {"contentId", gameId}};
    // Seeds that Roll draws start at 1, which leaves 0 free to mean that there is none.
    if (seed > 0) r["userPlayed"]["seed"] = seed;
    r["game"] = {{"points", multiplier}, {"percentPoints", percent}};
    r["tutorial"] = {{"title", OptString(g.tutorial, "title")},
                     {"gameName", OptString(g.tutorial, "gameName")},
                     {"imageUrl", OptString(g.tutorial, "imageUrl")},
                     {"imageUrl2", OptString(g.tutorial, "imageUrl2")},
                     {"imageUrl3", OptString(g.tutorial, "imageUrl3")},
                     {"text1", OptString(g.tutorial, "text1")},
                     {"text2", OptString(g.tutorial, "text2")},
                     {"text3", OptString(g.tutorial, "text3")},
                     {"labelSponsorizzato", OptString(g.tutorial, "labelSponsorizzato")},
                     {"txtButton", OptString(g.tutorial, "txtButton")}};
    // The content is free-form JSON: a groupId that is absent or not an integer becomes 0, since
    // get would throw on a string.
    auto groupIt = g.content.find("groupId");
    r["content"] = {
        {"id", gameId},
        {"poweredBy", s.poweredBy},
        {"groupId", groupIt != g.content.end() && groupIt->is_number_integer() ? groupIt->get<int64_t>() : 0},
        {"imageUrl", OptString(g.content, "imageUrl")},
        {"detailUrl", OptString(g.content, "detailUrl")},
        {"title", OptString(g.content, "title")},
        {"description", OptString(g.content, "description")}};
    r["labelLoading"] = g.labelLoading;
    r["sponsor"] = {{"id", s.id},
                    {"name", s.name},
                    {"urlLogo", s.urlLogo},
                    {"elementoGiostra1", s.e1},
                    {"elementoGiostra2", s.e2},
                    {"elementoGiostra3", s.e3},
                    {"url1", s.url1},
                    {"url2", s.url2}};
    return r;
}

}  // namespace

Plays::Plays(const Settings& settings, const Clock& clock, const LiveContent& content, Db& db, RankBook& ranks,
             HomeCache& cache)
    : settings_(settings), clock_(clock), content_(content), db_(db), ranks_(ranks), cache_(cache) {}

// The write settles the turn, the game, the sponsor and the play row; the JSON is built from these
// afterwards. Multiplier and percentage are stored with the play, so a later change of content
// does not alter a play already rolled.
Result<Body> Plays::Roll(const Caller& c) {
    const auto held = content_.Get();
    const Content& k = *held;
    std::string today = clock_.Today();
    // Runs when Roll returns, so after the write. Forgetting earlier would let a home call read
    // the old rows and cache them again.
    ScopeExit forget{[&] { cache_.Forget(c.season, c.userId); }};
    // What the transaction decides; the answer is written after the commit, outside the write
    // lock.
    struct Rolled {
        // sponsor points into the content k, which held keeps alive until the answer is written.
        int64_t playId, gameId;
        const Content::Sponsor* sponsor;
        int64_t percent, seed;
    };
    // An attempt can be repeated, so the choices are locals of the lambda and leave it only
    // through the return value; nothing of a failed attempt carries over.
    Result<Rolled> rolled = db_.Write([&](Conn& conn) -> Result<Rolled> {
        // Spending a turn is one conditional statement: parallel rolls cannot overspend.
        auto spent = QueryRecord<RollsRow>(
            conn,
            "UPDATE user_seasons SET turns_used = CASE WHEN turns_day = ? THEN turns_used + 1 ELSE 1 "
            "END, "
            "turns_day = ?, rolls = rolls + 1 WHERE user_id = ? AND season_id = ? AND ? > 0 "
            "AND (turns_day <> ? OR turns_used < ?) RETURNING rolls",
            {today, today, c.userId, c.season, k.turnsPerDay, today, k.turnsPerDay});
        // No row came back, either because the caller has no row for the season or because no turn
        // is left. With a limit of 3, the third roll of a day moves turns_used from 2 to 3, the
        // fourth fails the comparison, and the first roll of another day sets it to 1. The
        // separate test of the limit above 0 is needed because a new day would otherwise pass even
        // with a limit of 0.
        if (!spent) {
            if (!QueryRecord<IdRow>(conn, "SELECT 1 FROM user_seasons WHERE user_id = ? AND season_id = ?",
                                    {c.userId, c.season}))
                return Fault::badToken;
            return Fault::noTurns;
        }
        // rolls already includes this roll, so n counts from 0 and the first roll takes the first
        // element of a sequence.
        int64_t n = spent->rolls - 1;
        int64_t gameId = 0;
        const Content::Sponsor* sponsor = nullptr;
        const auto& seq = settings_.rollSequence;
        // A configured sequence replaces chance for game and sponsor: with four entries, n = 5
        // takes entry 1. The seed further down is still random.
        if (!seq.empty()) {
            gameId = seq[n % seq.size()];
            sponsor = &k.SponsorInTurn(gameId, static_cast<uint64_t>(n));
        } else {
            // A weighted draw. With weights 2, 3 and 5 for games 1 to 3 and 0 for the others,
            // total is 10; a pick of 4 falls to 2 after game 1 and to -1 after game 2, so game 2
            // is chosen. A weight of 0 is never chosen, because it cannot take pick below zero.
            // total has to be positive, as a remainder by zero is undefined.
            int total = 0;
            for (int g = 1; g <= 12; ++g) total += k.gameWeights[g];
            int64_t pick = static_cast<int64_t>(tRandom() % total);
            for (int g = 1; g <= 12 && !gameId; ++g)
                if ((pick -= k.gameWeights[g]) < 0) gameId = g;
            sponsor = &k.DrawSponsor(gameId, tRandom());
        }
        // These stay null, and are stored as null, unless the quiz or the word game was drawn.
        // That null is what later makes Quiz or Word find nothing for the play.
        Param question = nullptr, word = nullptr;
        // Under a sequence the questions and words also go in turn: with 3 quiz ids, n = 4 takes
        // index 1. The list of the drawn game must not be empty.
        uint64_t r = seq.empty() ? tRandom() : static_cast<uint64_t>(n);
        if (gameId == kQuizGameId) question = k.quizIds[r % k.quizIds.size()];
        if (gameId == kWordGameId) word = k.wordIds[r % k.wordIds.size()];
        int64_t percent = k.games.at(gameId).percent;
        // The seed of a replayable game's play: 1 … 2^32 − 1, the server's choice, never the module's.
        const int64_t seed = static_cast<int64_t>(1 + tRandom() % 0xFFFFFFFFull);
        int64_t playId =
            QueryRecord<IdRow>(conn,
                               "INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, "
                               "percent_points, status, question_id, word_id, rolled_at, seed) VALUES (?, ?, ?, ?, ?, "
                               "?, 'pending', ?, ?, ?, ?) RETURNING id",
                               {c.userId, c.season, gameId, sponsor->id, sponsor->multiplier, percent, question, word,
                                Clock::IsoTime(clock_.Now()), seed})
                .value()
                .id;
        PublishChange(conn, {Change::Kind::player, c.season, c.userId});
        return Rolled{playId, gameId, sponsor, percent, seed};
    });
    if (!rolled.Ok()) return rolled.Error();
    const Rolled& r = rolled.Value();
    return RollJson(k, r.playId, r.gameId, r.sponsor->id, r.sponsor->multiplier, r.percent, r.seed).dump();
}

// Every game in gameOrder gets an entry, also with no pending plays; two pending plays of a game
// give "games": 2 and two elements in "plays". A pending play of a game outside gameOrder is not
// shown.
Result<Body> Plays::Games(const Caller& c) {
    const auto held = content_.Get();
    const Content& k = *held;
    auto lease = db_.Acquire();
    auto pending = QueryRecords<PendingPlayRow>(*lease,
                                                "SELECT id, game_id, sponsor_id, multiplier, percent_points, "
                                                "COALESCE(seed, 0) FROM plays "
                                                "WHERE user_id = ? AND season_id = ? AND status = 'pending' ORDER BY id",
                                                {c.userId, c.season});
    ojson r = {{"txtTitle", k.Text("games.txtTitle")},
               {"txtAbstract", k.Text("games.txtAbstract")},
               {"btnLabelDemo", k.Text("games.btnLabelDemo")},
               {"btnLabelGioca", k.Text("games.btnLabelGioca")}};
    ojson list = ojson::array();
    for (int64_t gameId : k.gameOrder) {
        const auto& g = k.games.at(gameId);
        ojson plays = ojson::array();
        for (const PendingPlayRow& p : pending)
            if (p.gameId == gameId)
                plays.push_back(RollJson(k, p.id, gameId, p.sponsorId, p.multiplier, p.percent, p.seed));
        // Built with placeholder ids only to take its "tutorial" part, so that a game without
        // pending plays has one too; the rest is discarded.
        ojson roll = RollJson(k, 0, gameId, 0, 0, g.percent);
        list.push_back({{"id", gameId},
                        {"name", g.name},
                        {"labelName", g.labelName},
                        {"labelText", g.labelText},
                        {"games", static_cast<int64_t>(plays.size())},
                        {"backgroundUrl", g.backgroundUrl},
                        {"tutorial", roll["tutorial"]},
                        {"plays", plays}});
    }
    r["list"] = list;
    return r.dump();
}

namespace {

// The answer to a result, as recorded with the play. Written by hand: it is made while the
// batch holds the write lock.
std::string ResultAnswer(const Content& k, const Caller& c, int64_t playId, int64_t credited, int64_t earned,
                         int64_t rank, const std::string& at, const TotalsRow& us,
                         const std::optional<TeamAfterRow>& team) {
    // Commas are placed by hand: AppendField writes the key and the value but no separator, so
    // each call after another field needs one before it. Strings must go through AppendField,
    // which makes them valid JSON strings; text appended directly would not be escaped.
    std::string out = "{\"userPlayed\":{\"id\":";
    json_out::Int(out, playId);
    out += ",\"status\":\"done\",\"points\":";
    json_out::Int(out, credited);
    out += ",\"pointsTeam\":";
    // A player without a team gets 0 points and an empty team name, so the keys are there in both
    // cases.
    json_out::Int(out, team ? team->points : 0);
    out += ',';
    AppendField(out, "team", team ? std::string_view(team->name) : std::string_view());
    out += ",\"pointsTeamResult\":";
    json_out::Int(out, credited);
    out += ',';
    AppendField(out, "resultTimestamp", at);
    out += "},\"userGame\":{\"id\":";
    json_out::Int(out, c.userId);
    out += ",\"userId\":";
    json_out::Int(out, c.userId);
    out += ",\"mondoId\":";
    json_out::Int(out, c.season);
    out += ",\"points\":";
    json_out::Int(out, us.points);
    // The three rank keys carry the same number, the dense rank, in which equal totals share a
    // place.
    for (const char* key : {",\"rowNumber\":", ",\"rank\":", ",\"denseRank\":"}) {
        out += key;
        json_out::Int(out, rank);
    }
    out += ',';
    AppendField(out, "dateRankUpdate", at);
    out += ",\"showIntro\":false,\"countAccess\":";
    json_out::Int(out, us.countAccess);
    out += "},\"creditsTotal\":";
    json_out::IntString(out, us.credits);
    out += ",\"credits\":";
    json_out::IntString(out, earned);
    out += ",\"pointsTotal\":";
    json_out::IntString(out, us.points);
    out += ",\"points\":";
    json_out::IntString(out, credited);
    out += ",\"rank\":";
    json_out::IntString(out, rank);
    // Each key doubles as the name of its text: textEnd1 is read from setResult.textEnd1.
    for (const char* key : {"textEnd1", "textEnd2", "creditsText", "rankUpdatedText", "labelButton"}) {
        out += ',';
        AppendField(out, key, k.Text(std::string("setResult.") + key));
    }
    out += '}';
    return out;
}

}  // namespace

// Works in three stages: an optional check of the claim with no write open, one transaction that
// decides and records, then the updates in memory. The transaction reads the play again and trusts
// nothing the first stage saw of its state, since another request may have finished the play in
// between.
Result<Body> Plays::SetResult(const Caller& c, int64_t playId, int64_t points, std::string_view playLog) {
    const auto held = content_.Get();
    const Content& k = *held;
    const verify::VerifyMode mode = settings_.verifyResults;
    // The check runs before the write, on this worker thread: a replay is CPU work that must not
    // hold the write lock, and a refused result writes nothing at all.
    verify::PlayCheck check;
    // Stays like this when checking is off or the play does not qualify for a check.
    check.reason = "not checked";
    if (mode != verify::VerifyMode::Off) {
        std::optional<CheckedPlayRow> f;
        {
            // The block ends the lease before the replay starts, so the connection is not held
            // during CPU work.
            auto lease = db_.Acquire();
            f = QueryRecord<CheckedPlayRow>(*lease,
                                            "SELECT p.user_id, p.game_id, COALESCE(p.seed, 0), p.percent_points, "
                                            "COALESCE(q.success, 0), p.status, p.rolled_at FROM plays p LEFT JOIN "
                                            "quiz q ON q.id = "
                                            "p.question_id WHERE p.id = ? AND p.season_id = ?",
                                            {playId, c.season});
        }
        // Only a claim that could still be recorded is worth a replay. The others are left
        // unchecked, and the transaction answers them with their own fault before it looks at the
        // decision.
        if (f && f->userId == c.userId && f->status == "pending" && points >= 0 &&
            points <= k.maxPoints[f->gameId])
            check = verify::CheckPlay({.gameId = static_cast<int>(f->gameId),
                                       .seed = f->seed,
                                       .claimed = points,
                                       .log = playLog,
                                       .correctAnswer = static_cast<int>(f->correctAnswer),
                                       .percentPoints = static_cast<int>(f->percent),
                                       .playedSeconds = verify::SecondsBetween(f->rolledAt,
                                                                               Clock::IsoTime(clock_.Now()))});
    }
    // Decided once, outside the lambda, so a repeated attempt of the write uses the same decision
    // without another replay.
    const verify::Credit decision = verify::Decide(mode, check, points);
    // These carry the new totals out of the transaction for the updates in memory. A teamPoints of
    // -1 means that no team is to be updated, as 0 is a valid total.
    int64_t newPoints = 0, newVoids = 0, teamId = 0, teamPoints = -1;
    ScopeExit forget{[&] { cache_.Forget(c.season, c.userId); }};
    Result<Body> result = db_.Write([&](Conn& conn) -> Result<Body> {
        newPoints = 0, newVoids = 0, teamPoints = -1;  // a retried attempt starts over
        const bool postgres = conn.IsPostgres();
        // PostgreSQL: one round trip reads and locks the play and the caller's totals, and reads
        // the team's (a write then needs one more); SQLite reads the play alone. Each table is
        // reached by its key alone, so that no plan prepared while the tables were small walks
        // a player's plays or a season's players instead.
        std::optional<ResultedPlayRow> p;
        std::optional<PlayerBeforeRow> before;
        if (postgres) {
            // Gives one row, or none if the play or the caller's season row is missing. The lock
            // names p and us only: PostgreSQL does not lock the optional side of an outer join. A
            // team's total is its own row plus the sum of its parts, with COALESCE covering a team
            // that has no parts yet.
            Rows r = conn.Query(
                "SELECT p.user_id, p.game_id, p.multiplier, p.status, COALESCE(p.claimed_points, p.points), "
                "p.result_json, us.points, us.credits, us.team_id, us.count_access, t.points + (SELECT "
                "COALESCE(SUM(tp.points), 0) FROM team_point_parts tp WHERE tp.team_id = t.id), t.name, us.voids "
                "FROM plays p CROSS JOIN user_seasons us LEFT JOIN teams t ON t.id = us.team_id "
                "WHERE p.id = ? AND p.season_id = ? AND us.user_id = ? AND us.season_id = ? FOR UPDATE OF p, us",
                {playId, c.season, c.userId, c.season});
            if (!r.empty()) {
                RowReader reader(r, 0);
                p = ResultedPlayRow::Read(reader);
                // Column 10, counted from 0, is the team's total: six columns of the play, then
                // points, credits, team_id and count_access. It is null when the join found no
                // team.
                before = PlayerBeforeRow::Read(reader, r.IsNull(0, 10));
            }
        } else {
            p = QueryRecord<ResultedPlayRow>(conn,
                                             "SELECT user_id, game_id, multiplier, status, COALESCE(claimed_points, "
                                             "points), result_json FROM plays WHERE id = ? AND season_id = ?",
                                             {playId, c.season});
        }
        // Another user's play is answered exactly like a missing one.
        if (!p || p->userId != c.userId) return Fault::noPlay;
        // This comes before the range test and the decision, so a retry gets its stored answer
        // whatever the check made of it. Nothing is added a second time.
        if (p->status == "done") {
            // A retried request gets the recorded answer again; a different one is refused.
            if (p->points == points) return p->resultJson;
            return Fault::resultRecorded;
        }
        // Both ends are allowed: 0 and exactly cap pass. The fault carries the cap as text.
        int64_t cap = k.maxPoints[p->gameId];
        if (points < 0 || points > cap) return DomainError{Fault::pointsOutOfRange, std::to_string(cap)};
        if (!decision.accept) return Fault::resultRefused;
        // What the play is credited for: the claim, or under `enforce` the replay's points.
        const int64_t counted = std::clamp<int64_t>(decision.credited, 0, cap);
        // Rounds to the nearest whole point, halves upwards: 1250 counted at 1.5 gives 1875, and
        // 333 gives 500 from 499.5.
        int64_t credited = std::llround(static_cast<double>(counted) * p->multiplier);
        // A result earns one credit plus one for each full thousand credited: 0 points earn 1,
        // 1875 earn 2.
        int64_t earned = 1 + credited / 1000;
        int64_t now = clock_.Now();
        // One time string serves the play, the coupons, the last play and the answer, so they
        // agree exactly; History relies on this to order a play and its coupons.
        std::string at = Clock::IsoTime(now);
        const std::string today = clock_.Today();
        TotalsRow us{};
        std::optional<TeamAfterRow> team;
        if (postgres) {
            // The player's row is locked: its totals after this result are known before the write.
            us = {before->points + credited, before->credits + earned, before->teamId, 0, before->countAccess,
                  before->voids};
            if (before->hasTeam) team = TeamAfterRow{before->teamPoints + credited, before->teamName};
        } else {
            // SQLite has no earlier reading of the totals, so the UPDATE returns them as they
            // stand after this result, and the coupons below are judged on those.
            auto after = QueryRecord<TotalsRow>(conn,
                                                "UPDATE user_seasons SET points = points + ?, credits = credits + ?, "
                                                "games_played = games_played + 1, last_play_at = ? WHERE user_id = ? "
                                                "AND season_id = ? RETURNING points, credits, team_id, games_played, "
                                                "count_access, voids",
                                                {credited, earned, at, c.userId, c.season});
            if (!after) return Fault::noPlay;
            us = *after;
            team = QueryRecord<TeamAfterRow>(
                conn, "UPDATE teams SET points = points + ?, games = games + 1 WHERE id = ? RETURNING points, name",
                {credited, us.teamId});
            // Every coupon within reach is tried on each result, and ON CONFLICT skips those
            // already held, which keep their first date. With thresholds 1000 and 5000, going from
            // 4800 to 5200 adds only the second.
            conn.Query(
                "INSERT INTO user_coupons (user_id, coupon_id, season_id, won_at, won_day) "
                "SELECT ?, id, season_id, ?, ? FROM coupons WHERE season_id = ? AND min_points <= ? "
                "ON CONFLICT DO NOTHING",
                {c.userId, at, today, c.season, us.points});
        }
        newPoints = us.points;
        newVoids = us.voids;
        teamId = us.teamId;
        teamPoints = team ? team->points : -1;
        // Totals only grow, so the rank after this result counts the distinct totals above it.
        int64_t rank = ranks_.Of(c.season).DenseRank(newPoints);
        // Must be built before the play is updated, because the same text is stored in result_json
        // and returned to the caller.
        std::string out = ResultAnswer(k, c, playId, credited, earned, rank, at, us, team);
        // The order is that of the placeholders in kPlayDone. The counted points go to points and
        // the player's own claim to claimed_points; verified points and verdict are null when
        // there are none.
        const std::vector<Param> playDone = {counted,
                                             credited,
                                             earned,
                                             at,
                                             today,
                                             out,
                                             points,
                                             check.verifiedPoints ? Param(*check.verifiedPoints) : Param(nullptr),
                                             decision.verdict ? Param(std::string(verify::VerdictName(*decision.verdict)))
                                                              : Param(nullptr),
                                             int64_t{decision.flagged ? 1 : 0},
                                             playId};
        // The test for 'pending' together with RETURNING shows whether this attempt really
        // finished the play: no row back means that it did not.
        static constexpr const char* kPlayDone =
            "UPDATE plays SET status = 'done', points = ?, credited = ?, credits_earned = ?, result_at = ?, "
            "result_day = ?, result_json = ?, claimed_points = ?, verified_points = ?, verdict = ?, flagged = ? "
            "WHERE id = ? AND status = 'pending' RETURNING id";
        std::optional<IdRow> done;
        // On PostgreSQL a result adds its team points to part userId % 32, so user 70 always adds
        // to part 6.
        if (postgres) {
            // The player's totals, the coupons they reach and the play in one statement.
            std::vector<Param> params = {credited, earned, at, c.userId, c.season, c.userId, at, today, c.season};
            // The first nine values belong to the two WITH parts, five for us and four for won;
            // those of kPlayDone must follow, as its text comes last.
            params.insert(params.end(), playDone.begin(), playDone.end());
            // won takes the points from what us returns. All parts of one statement see the same
            // snapshot, so reading user_seasons there would give the total before this result and
            // miss a coupon just reached.
            done = QueryRecord<IdRow>(
                conn,
                std::string("WITH us AS (UPDATE user_seasons SET points = points + ?, credits = credits + ?, "
                            "games_played = games_played + 1, last_play_at = ? WHERE user_id = ? AND season_id = ? "
                            "RETURNING points), "
                            "won AS (INSERT INTO user_coupons (user_id, coupon_id, season_id, won_at, won_day) "
                            "SELECT ?, c.id, c.season_id, ?, ? FROM coupons c, us WHERE c.season_id = ? AND "
                            "c.min_points <= us.points ON CONFLICT DO NOTHING) ") +
                    kPlayDone,
                params);
            // A team's points go to one of its parts, never its one row, so that results of one
            // team do not queue on one row lock; and they are added at the commit, where every
            // batch locks the parts it adds to in one order, so batches side by side never
            // deadlock on them.
            if (team)
                conn.Defer(
                    "INSERT INTO team_point_parts (team_id, part, points, games) VALUES (?, ?, ?, 1) "
                    "ON CONFLICT (team_id, part) DO UPDATE SET points = team_point_parts.points + excluded.points, "
                    "games = team_point_parts.games + 1",
                    {us.teamId, c.userId % kTeamParts, credited});
        } else {
            // On SQLite the totals, the team and the coupons are already written above, so only
            // the play is left.
            done = QueryRecord<IdRow>(conn, kPlayDone, playDone);
        }
        // By now totals and coupons have been changed in this transaction, so the attempt is given
        // up with an exception instead of being answered.
        if (!done) throw DbError(DbErrorKind::busy, "giocata cambiata durante la transazione");
        Change change{Change::Kind::result, c.season, c.userId, newPoints};
        // The change names a team only when one was credited.
        if (teamPoints >= 0) change.teamId = teamId, change.teamPoints = teamPoints;
        change.voids = newVoids;
        PublishChange(conn, change);
        return out;
    });
    // newPoints is still 0 when a retry got its stored answer, so the rank book is not touched
    // again for it. A total that is still 0 is not entered either.
    if (result.Ok() && newPoints > 0) ranks_.Of(c.season).Apply(c.userId, newPoints, newVoids);
    // Limited to results of the content's own season, so that one for another season does not
    // alter the team's points in the cache.
    if (result.Ok() && teamPoints >= 0 && c.season == k.seasonId) cache_.RaiseTeamPoints(teamId, teamPoints);
    return result;
}

// Joins from the play to its question, so a missing play, another user's play and a play without a
// question all end in noPlay.
Result<Body> Plays::Quiz(const Caller& c, int64_t playId) {
    auto lease = db_.Acquire();
    auto q = QueryRecord<QuizRow>(*lease,
                                  std::string(QuizRow::kColumns) +
                                      "plays p JOIN quiz q ON q.id = p.question_id WHERE p.id = ? AND p.user_id = ? "
                                      "AND p.season_id = ?",
                                  {playId, c.userId, c.season});
    if (!q) return Fault::noPlay;
    return q->Json();
}

// Needs no caller and no play: it draws one of the content's demo ids, a list that must not be
// empty. An id without a row in quiz gives noContent.
Result<Body> Plays::QuizDemo() {
    const auto held = content_.Get();
    const auto& ids = held->demoQuizIds;
    auto lease = db_.Acquire();
    auto q = QueryRecord<QuizRow>(*lease, std::string(QuizRow::kColumns) + "quiz q WHERE q.id = ?",
                                  {ids[tRandom() % ids.size()]});
    if (!q) return Fault::noContent;
    return q->Json();
}

// Follows the same path as Quiz, through word_id, and likewise gives noPlay for a play that has no
// word.
Result<Body> Plays::Word(const Caller& c, int64_t playId) {
    auto lease = db_.Acquire();
    auto w = QueryRecord<WordRow>(*lease,
                                  "SELECT w.word FROM plays p JOIN words w ON w.id = p.word_id WHERE p.id = ? AND "
                                  "p.user_id = ? AND p.season_id = ?",
                                  {playId, c.userId, c.season});
    if (!w) return Fault::noPlay;
    return ojson{{"word", w->word}}.dump();
}

}  // namespace giostra::server::core
