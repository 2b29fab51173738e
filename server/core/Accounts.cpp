#include "server/core/Accounts.h"

#include <set>

#include "server/core/ChangeFeed.h"
#include "server/core/ScopeExit.h"

namespace giostra::server::core {

namespace {

// A sign-in lasts at most this long through refreshes; then the host token is needed again.
constexpr int64_t kFamilyLifeMs = 30LL * 24 * 3600 * 1000;

struct MembershipRow {
    int64_t teamId;
    std::string lastSignInDay;
    static MembershipRow Read(RowReader& r) { return {r.Int(), r.Text()}; }
};

struct RotatedRow {
    int64_t userId, season;
    static RotatedRow Read(RowReader& r) { return {r.Int(), r.Int()}; }
};

struct FamilyRow {
    int64_t generation;
    bool revoked;
    int64_t rotatedAtMs, userId, season;
    static FamilyRow Read(RowReader& r) { return {r.Int(), r.Flag(), r.Int(), r.Int(), r.Int()}; }
};

std::string TokenPair(const std::string& jwt, const std::string& refresh) {
    return nlohmann::ordered_json{{"jwtToken", jwt}, {"refreshToken", refresh}}.dump();
}

}  // namespace

Accounts::Accounts(const Settings& settings, const Clock& clock, const LiveContent& content, const Tokens& tokens, Db& db,
                   HomeCache& cache, HomeAnswers& answers, RankBook& ranks)
    : settings_(settings),
      clock_(clock),
      content_(content),
      tokens_(tokens),
      db_(db),
      cache_(cache),
      answers_(answers),
      ranks_(ranks) {}

Refusal Accounts::CheckKnown(const Caller& c) {
    // A player's row is never deleted while the server runs: once seen, it is there for good.
    struct Memo {
        const Accounts* owner = nullptr;
        std::set<std::pair<int64_t, int64_t>> known;
    };
    thread_local Memo memo;
    if (memo.owner != this) memo.known.clear(), memo.owner = this;
    const std::pair key{c.userId, c.season};
    if (memo.known.count(key)) return std::nullopt;
    auto lease = db_.Acquire();
    if (!QueryRecord<IdRow>(*lease, "SELECT 1 FROM user_seasons WHERE user_id = ? AND season_id = ?",
                            {c.userId, c.season}))
        return DomainError{Fault::badToken};
    memo.known.insert(key);
    return std::nullopt;
}

Result<Body> Accounts::SignIn(const std::string& hostToken) {
    auto claims = tokens_.VerifyHost(hostToken);
    if (!claims) return Fault::badToken;
    std::string subject = OptString(*claims, "sub");
    std::string name = OptString(*claims, "name");
    std::string teamCode = OptString(*claims, "team");
    if (subject.empty() || subject.size() > 128 || name.size() > 100) return Fault::badToken;
    if (name.empty()) name = "Giocatore";
    const auto held = content_.Get();
    const Content& k = *held;
    int64_t season = k.seasonId;
    std::string today = clock_.Today();
    int64_t signedIn = 0;
    bool membersChanged = false;
    ScopeExit forget{[&] {
        if (membersChanged) cache_.MembersChanged();
        if (signedIn) {
            cache_.Forget(season, signedIn);
            ranks_.Of(season).Touch(signedIn);  // a new name or team shows in the ranking's rows
        }
    }};
    return db_.Write([&](Conn& conn) -> Result<Body> {
        int64_t userId = QueryRecord<IdRow>(conn,
                                            "INSERT INTO users (subject, name, created_at) VALUES (?, ?, ?) "
                                            "ON CONFLICT (subject) DO UPDATE SET name = excluded.name RETURNING id",
                                            {subject, name, Clock::IsoTime(clock_.Now())})
                             .value()
                             .id;
        signedIn = userId;
        int64_t wantedTeam = 0;
        for (const auto& [id, t] : k.teams)
            if (!teamCode.empty() && t.code == teamCode) wantedTeam = id;
        auto membership = QueryRecord<MembershipRow>(
            conn,
            std::string("SELECT team_id, last_signin_day FROM user_seasons WHERE user_id = ? AND season_id = ?") +
                conn.ForUpdate(),
            {userId, season});
        bool brivo = true;
        if (!membership) {
            // New players join their store's region, else the smallest team.
            if (!wantedTeam)
                wantedTeam = QueryRecord<IdRow>(conn, "SELECT id FROM teams WHERE season_id = ? ORDER BY members, id LIMIT 1",
                                                {season})
                                 .value()
                                 .id;
            conn.Query(
                "INSERT INTO user_seasons (user_id, season_id, team_id, intro_pending, last_signin_day, "
                "count_access) VALUES (?, ?, ?, 1, ?, 1)",
                {userId, season, wantedTeam, today});
            conn.Query("UPDATE teams SET members = members + 1 WHERE id = ?", {wantedTeam});
            membersChanged = true;
        } else {
            int64_t current = membership->teamId;
            brivo = membership->lastSignInDay != today;
            if (wantedTeam && wantedTeam != current) {
                conn.Query("UPDATE user_seasons SET team_id = ?, is_new_team = 1 WHERE user_id = ? AND season_id = ?",
                           {wantedTeam, userId, season});
                conn.Query("UPDATE teams SET members = members - 1 WHERE id = ?", {current});
                conn.Query("UPDATE teams SET members = members + 1 WHERE id = ?", {wantedTeam});
                membersChanged = true;
            }
            conn.Query(
                "UPDATE user_seasons SET last_signin_day = ?, count_access = count_access + 1 "
                "WHERE user_id = ? AND season_id = ?",
                {today, userId, season});
        }
        int64_t nowMs = clock_.Now() * 1000;
        int64_t family = QueryRecord<IdRow>(conn,
                                            "INSERT INTO refresh_families (user_id, season_id, gen, revoked, "
                                            "rotated_at_ms, created_at_ms) VALUES (?, ?, 0, 0, 0, ?) RETURNING id",
                                            {userId, season, nowMs})
                             .value()
                             .id;
        PublishChange(conn, {membersChanged ? Change::Kind::members : Change::Kind::player, season, userId});
        // Read inside the transaction, so nothing of it may be kept: the forget above runs
        // after the commit.
        return answers_.Read(conn, userId, season, brivo, tokens_.AccessToken(userId, season, family, 0),
                             tokens_.RefreshToken(family, 0), false);
    });
}

Result<Body> Accounts::Home(const Caller& c) {
    auto lease = db_.Acquire();
    // The home answer hands back the pair the client holds: it renews nothing by itself, so a
    // stolen access token cannot be stretched past its expiry through it. Plain reads (no write
    // lock) unless a one-time notice has to be marked as shown.
    return answers_.Read(*lease, c.userId, c.season, false, c.token, tokens_.RefreshToken(c.family, c.generation),
                         true);
}

Result<Body> Accounts::Refresh(const std::string& token) {
    auto id = tokens_.ParseRefresh(token);
    if (!id) return Fault::badRefresh;
    const int64_t family = id->family, generation = id->generation;
    int64_t nowMs = clock_.Now() * 1000;
    return db_.Write([&](Conn& conn) -> Result<Body> {
        // One statement moves the family on: of many parallel refreshes with one token, exactly
        // one gets here; the others see the new generation below.
        auto won = QueryRecord<RotatedRow>(conn,
                                           "UPDATE refresh_families SET gen = gen + 1, rotated_at_ms = ? "
                                           "WHERE id = ? AND gen = ? AND revoked = 0 AND created_at_ms > ? "
                                           "RETURNING user_id, season_id",
                                           {nowMs, family, generation, nowMs - kFamilyLifeMs});
        if (won)
            return TokenPair(tokens_.AccessToken(won->userId, won->season, family, generation + 1),
                             tokens_.RefreshToken(family, generation + 1));
        auto f = QueryRecord<FamilyRow>(
            conn, "SELECT gen, revoked, rotated_at_ms, user_id, season_id FROM refresh_families WHERE id = ?", {family});
        if (!f || f->revoked) return Fault::badRefresh;
        if (!QueryRecord<IdRow>(conn, "SELECT 1 FROM refresh_families WHERE id = ? AND created_at_ms > ?",
                                {family, nowMs - kFamilyLifeMs}))
            return Fault::badRefresh;
        if (f->generation == generation + 1 && nowMs - f->rotatedAtMs <= settings_.refreshGraceSeconds * 1000LL) {
            // A retry of a refresh whose answer was lost: the same successor again.
            return TokenPair(tokens_.AccessToken(f->userId, f->season, family, f->generation),
                             tokens_.RefreshToken(family, f->generation));
        }
        // An old token presented again: someone else may hold the family, so it ends here.
        conn.Query("UPDATE refresh_families SET revoked = 1 WHERE id = ?", {family});
        return Fault::refreshReused;
    });
}

}  // namespace giostra::server::core
