/*
 * Answers the game's requests: sign-in, token refresh, the home page, rolls, results, rankings and
 * texts. Start loads the current season's content and rank index into memory and must succeed
 * first, since the request methods use content_ without checking it. Those methods run inside
 * Guarded, which turns exceptions into error replies, and work on a leased connection; writes
 * bring the rank index and the home cache up to date after their transaction. On PostgreSQL a
 * follower thread applies what other servers report through Notify. HomeFromCache answers from
 * memory, using what an earlier UserAnswer stored.
 */
#include "server/Service.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <set>
#include <unordered_map>

#include "games/GameIds.h"
#include "server/Crypto.h"
#include "server/JsonOut.h"
#include "server/Jwt.h"
#include "server/Seed.h"

namespace giostra::server {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

const char* kUnavailable = "Servizio momentaneamente non disponibile, riprova più tardi";
const char* kBadToken = "Token non valido o scaduto";
const char* kBadRefresh = "Refresh token non valido";
const char* kNoPlay = "Giocata non trovata";
const char* kNoSeason = "Stagione non trovata";
constexpr int64_t kInt32Max = 2147483647;
// A sign-in lasts at most this long through refreshes; then the host token is needed again.
constexpr int64_t kFamilyLifeMs = 30LL * 24 * 3600 * 1000;

// Thrown by the Require functions and caught in Guarded, which answers 400 naming the field. It
// does not derive from std::exception, so it needs its own handler there.
struct BadRequest {
    std::string field;
};

// Runs f when the scope ends, also by an exception: a write whose commit failed may still
// have landed, so what memory holds of it is dropped either way.
template <class F>
struct ScopeExit {
    // Callers declare this before calling InTransaction, so f runs once the transaction has
    // committed or failed. f must not throw: an exception leaving a destructor ends the program.
    F f;
    ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

// Reads a required 32-bit integer field; a missing field, a float, a string or an
// out-of-range number is a malformed request.
int64_t RequireInt(const json& body, const char* key) {
    if (!body.is_object()) throw BadRequest{key};
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) throw BadRequest{key};
    // Values above the signed 64-bit range are held as unsigned, and reading them as int64_t would
    // wrap: 18446744073709551615 would come out as -1 and pass the range check below. So unsigned
    // values are compared before the conversion.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(kInt32Max))
        throw BadRequest{key};
    int64_t v = it->get<int64_t>();
    if (v < -kInt32Max - 1 || v > kInt32Max) throw BadRequest{key};
    return v;
}

std::string RequireString(const json& body, const char* key) {
    if (!body.is_object()) throw BadRequest{key};
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw BadRequest{key};
    return it->get<std::string>();
}

bool RequireBool(const json& body, const char* key) {
    if (!body.is_object()) throw BadRequest{key};
    auto it = body.find(key);
    if (it == body.end() || !it->is_boolean()) throw BadRequest{key};
    return it->get<bool>();
}

// Where the Require functions refuse, this takes a missing or non-string value as empty. It is
// used for content and token claims, not for fields of a request body.
std::string OptString(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Each thread owns its generator, so drawing needs no lock. The eight random bytes are folded into
// one 64-bit seed; without the cast to unsigned char a byte of 0x80 or more could be sign-extended
// and set all the higher bits.
thread_local std::mt19937_64 tRandom{[] {
    std::string b = RandomBytes(8);
    uint64_t s = 0;
    for (char c : b) s = (s << 8) | static_cast<unsigned char>(c);
    return s;
}()};

// ordered_json keeps the members in the order they were written. dump throws on text that is not
// valid UTF-8, which Guarded turns into a 500.
Reply Ok(const ojson& j) {
    return Reply{200, j.dump()};
}

// Formats in the server's local time zone, so days begin at local midnight. The formats used here
// give at most 19 characters, well inside the buffer; strftime leaves the buffer's contents
// undefined when the result does not fit.
std::string LocalDate(int64_t t, const char* fmt) {
    time_t tt = static_cast<time_t>(t);
    tm parts{};
    localtime_r(&tt, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, fmt, &parts);
    return buf;
}

std::string IsoTime(int64_t t) {
    return LocalDate(t, "%Y-%m-%dT%H:%M:%S");
}

}  // namespace

Reply ErrorReply(int status, const std::string& message) {
    return Reply{status, ojson{{"error", message}}.dump()};
}

// What the service keeps of the seed content in memory: it changes only with a re-seed, which
// takes effect at the next start.
struct Service::Content {
    struct Game {
        int64_t id = 0, position = 0, percent = 100;
        std::string name, labelText, labelName, backgroundUrl, labelLoading;
        json tutorial, content;
    };
    struct Sponsor {
        int64_t id = 0, weight = 1;
        double multiplier = 1.0;
        std::string name, poweredBy, urlLogo, e1, e2, e3, url1, url2;
    };
    struct Team {
        int64_t id = 0;
        std::string code, name, color1, color2, color3, url, url2, url3, url4;
    };
    int64_t seasonId = 0;
    std::string seasonName, seasonStart, seasonEnd;
    std::map<int64_t, Game> games;
    // The games map is sorted by id; this keeps the display order, by position and then id, that
    // Games walks.
    std::vector<int64_t> gameOrder;
    std::vector<Sponsor> sponsors;
    std::map<int64_t, Team> teams;
    std::map<std::string, std::string> texts;
    json tutorialApp = json::array();
    std::vector<int64_t> quizIds, demoQuizIds, wordIds;
    bool faqEnabled = false;

    // The fixed parts of the home and sign-in answers, serialised once.
    struct TeamJson {
        // The gaps between these pieces are where AppendUserAnswer writes the numbers that change:
        // position, members, points and pointsTeam.
        std::string head;         // ,"team":{"id":..,"name":..,"position":
        std::string mid;          // ,"color1":..,"members":
        std::string afterPoints;  // ,"url2":..,"pointsTeam":
        std::string tail;         // ,"url3":.. to the end of "team"
        std::string newTeam;      // ,"showNewTeam":{...} naming the team
    };
    std::string infoTail;  // "info" after its id
    std::map<int64_t, TeamJson> teamJson;
    // Used when a player's team_id is not in teamJson: id 0 and empty texts, so the answer keeps
    // its shape.
    TeamJson unknownTeam;
    std::string introJson, brivoJson, faqJson;
};

// The variable parts of one home or sign-in answer.
struct Service::Answer {
    // The pointers and views here own nothing: what they refer to must stay alive until
    // AppendUserAnswer returns.
    const Standing* standing = nullptr;
    int64_t userId = 0, season = 0, rank = 0, teamPosition = 0;
    TeamTotals team;
    bool newTeam = false, intro = false, withBrivo = false;
    const Rows* coupon = nullptr;  // the coupon offered now, if any
    std::string_view jwt, refresh, today;
};

// The keys are built from settings_, not from the parameter, which has been moved from by then.
// This needs settings_ to be declared before both keys in the class, as members are initialised in
// declaration order.
Service::Service(Settings settings, Db& db)
    : settings_(std::move(settings)),
      db_(db),
      accessKey_(std::make_unique<HmacSha256Key>(settings_.accessSecret)),
      refreshKey_(std::make_unique<HmacSha256Key>(settings_.refreshSecret)) {}

// The follower thread uses the cache and the rank indexes, so it is joined before the members are
// destroyed.
Service::~Service() {
    Stop();
}

// The other methods here take their time from this one, so the offset shifts turns, the choice of
// season, token expiry and refresh grace together.
int64_t Service::Now() const {
    return static_cast<int64_t>(std::time(nullptr)) + settings_.clockOffsetSeconds;
}

const std::string& Service::Today() const {
    // localtime_r takes a process-wide lock: the date is worked out once a second per thread.
    thread_local int64_t second = -1;
    // The offset is part of the check because these variables are shared by all services on the
    // thread, and another service may have another offset. The result is a reference to the
    // thread's own string, which the next call may rewrite, so copy it when it has to last;
    // UserAnswer does.
    thread_local int64_t offset = 0;
    thread_local std::string day;
    int64_t now = Now();
    if (now != second || offset != settings_.clockOffsetSeconds) {
        day = LocalDate(now, "%Y-%m-%d");
        second = now;
        offset = settings_.clockOffsetSeconds;
    }
    return day;
}

// An unknown key gives empty text instead of an error. Reads content_, so it works only once Start
// has set it.
std::string Service::Text(const std::string& key) const {
    auto it = content_->texts.find(key);
    return it == content_->texts.end() ? std::string() : it->second;
}

// The lock covers only finding or creating the entry. Each index is held by pointer, so the
// reference stays valid when other seasons are added later; a season seen for the first time
// starts with a new index.
RankIndex& Service::Ranks(int64_t season) {
    std::lock_guard lock(ranksMutex_);
    auto& slot = ranks_[season];
    if (!slot) slot = std::make_unique<RankIndex>();
    return *slot;
}

// Loads every player's total of the current season. Raise is used rather than a plain replacement
// because results may be reported while this runs, and an older total read here must not displace
// a newer one.
void Service::PrimeRanks(Conn& conn) {
    Rows rows =
        conn.Query("SELECT user_id, points FROM user_seasons WHERE season_id = ?", {content_->seasonId});
    RankIndex& index = Ranks(content_->seasonId);
    for (size_t r = 0; r < rows.size(); ++r) index.Raise(rows.Int(r, 0), rows.Int(r, 1));
}

// Collects the content in a local object and hands it to content_ only when it is complete; each
// incomplete case sets *error and returns false. Exceptions are caught here as well, so a caller
// sees only the result and the message. error must point to a string.
bool Service::Start(std::string* error) {
    try {
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        auto c = std::make_unique<Content>();
        // The current season: the one running today, else the latest one.
        std::string today = Today();
        // Compared as text: the year-month-day form sorts like the dates themselves, for seasons
        // stored the same way. Both the first and the last day count as running, and where seasons
        // overlap the one that began last is taken.
        Rows s = conn.Query(
            "SELECT id, name, start_at, end_at FROM seasons WHERE start_at <= ? AND end_at >= ? "
            "ORDER BY start_at DESC LIMIT 1",
            {today, today});
        if (s.empty())
            s = conn.Query("SELECT id, name, start_at, end_at FROM seasons ORDER BY end_at DESC LIMIT 1");
        if (s.empty()) {
            *error = "nessuna stagione nel database: esegui giostra-server seed";
            return false;
        }
        c->seasonId = s.Int(0, 0);
        c->seasonName = s.Text(0, 1);
        c->seasonStart = s.Text(0, 2);
        c->seasonEnd = s.Text(0, 3);
        Rows g = conn.Query(
            "SELECT id, position, name, label_text, label_name, background_url, percent_points, "
            "label_loading, tutorial, content FROM games ORDER BY position, id");
        for (size_t r = 0; r < g.size(); ++r) {
            Content::Game game;
            game.id = g.Int(r, 0);
            game.position = g.Int(r, 1);
            game.name = g.Text(r, 2);
            game.labelText = g.Text(r, 3);
            game.labelName = g.Text(r, 4);
            game.backgroundUrl = g.Text(r, 5);
            game.percent = g.Int(r, 6);
            game.labelLoading = g.Text(r, 7);
            // LoadSeed stored tutorial and content as JSON text; text that does not parse throws,
            // and Start fails with the message for invalid content.
            game.tutorial = json::parse(g.Text(r, 8));
            game.content = json::parse(g.Text(r, 9));
            c->gameOrder.push_back(game.id);
            c->games[game.id] = std::move(game);
        }
        // Roll may draw any id from 1 to 12 and looks it up with at(), which throws on a missing
        // game, so a gap is refused here at start.
        for (int64_t id = 1; id <= 12; ++id)
            if (!c->games.count(id)) {
                *error = "contenuto incompleto: manca il gioco " + std::to_string(id);
                return false;
            }
        Rows sp = conn.Query(
            "SELECT id, name, multiplier, weight, powered_by, url_logo, elemento1, elemento2, elemento3, "
            "url1, url2 FROM sponsors ORDER BY id");
        // Filled by position: the struct has weight before multiplier, while the query returns
        // multiplier as column 2 and weight as column 3, hence the swapped indexes.
        for (size_t r = 0; r < sp.size(); ++r)
            c->sponsors.push_back({sp.Int(r, 0), sp.Int(r, 3), sp.Real(r, 2), sp.Text(r, 1), sp.Text(r, 4),
                                   sp.Text(r, 5), sp.Text(r, 6), sp.Text(r, 7), sp.Text(r, 8), sp.Text(r, 9),
                                   sp.Text(r, 10)});
        if (c->sponsors.empty()) {
            *error = "contenuto incompleto: nessuno sponsor";
            return false;
        }
        Rows t = conn.Query(
            "SELECT id, code, name, color1, color2, color3, url, url2, url3, url4 FROM teams "
            "WHERE season_id = ? ORDER BY id",
            {c->seasonId});
        for (size_t r = 0; r < t.size(); ++r)
            c->teams[t.Int(r, 0)] = {t.Int(r, 0),  t.Text(r, 1), t.Text(r, 2), t.Text(r, 3), t.Text(r, 4),
                                     t.Text(r, 5), t.Text(r, 6), t.Text(r, 7), t.Text(r, 8), t.Text(r, 9)};
        if (c->teams.empty()) {
            *error = "contenuto incompleto: nessuna squadra";
            return false;
        }
        Rows tx = conn.Query("SELECT key, value FROM texts");
        for (size_t r = 0; r < tx.size(); ++r) c->texts[tx.Text(r, 0)] = tx.Text(r, 1);
        // LoadSeed stores the tutorial pages as one more text. Without it tutorialApp stays an
        // empty array, and BuildFragments writes empty pages.
        if (c->texts.count("tutorialApp")) c->tutorialApp = json::parse(c->texts["tutorialApp"]);
        Rows q = conn.Query("SELECT id, demo FROM quiz ORDER BY id");
        // Any demo value other than 0 puts the question in the demo list, so Roll, which uses the
        // other list, does not draw it.
        for (size_t r = 0; r < q.size(); ++r)
            (q.Int(r, 1) ? c->demoQuizIds : c->quizIds).push_back(q.Int(r, 0));
        Rows w = conn.Query("SELECT id FROM words ORDER BY id");
        for (size_t r = 0; r < w.size(); ++r) c->wordIds.push_back(w.Int(r, 0));
        // Roll and QuizDemo take a number modulo the size of these lists, so an empty one would
        // mean dividing by zero.
        if (c->quizIds.empty() || c->demoQuizIds.empty() || c->wordIds.empty()) {
            *error = "contenuto incompleto: mancano domande o parole";
            return false;
        }
        c->faqEnabled = !conn.Query("SELECT id FROM faq WHERE season_id = ? LIMIT 1", {c->seasonId}).empty();
        // Must come before BuildFragments, which reads texts through Text and so through content_.
        // Once the fragments are built nothing here changes the content again, which lets request
        // threads read it without a lock.
        content_ = std::move(c);
        BuildFragments(*content_);
        // Kept as a pointer so that HomeFromCache need not take ranksMutex_ on every call.
        currentRanks_ = &Ranks(content_->seasonId);
        std::vector<int64_t> teamIds;
        for (const auto& [id, t] : content_->teams) teamIds.push_back(id);
        cache_.SetTeams(teamIds);
        if (db_.IsPostgres()) {
            // Follow the other servers first, then prime: a write that lands in between is
            // seen at least once, and totals only grow, so seeing it twice is harmless. The
            // home cache is used only while the notifications are followed.
            std::atomic<bool> primed{false};
            follower_ = std::thread([this, &primed] {
                ListenPostgres(
                    db_.Url(), "giostra_ranks", stopping_,
                    [&] {
                        // The follower takes a connection of its own, as Start's lease is in use
                        // on the other thread. SetLive comes last so that the home cache is not
                        // used before the ranks are loaded.
                        auto l = db_.Acquire();
                        PrimeRanks(*l);
                        cache_.MembersChanged();
                        cache_.SetLive(true);
                        primed = true;
                    },
                    [this](const std::string& payload) { OnNotification(payload); },
                    [this] { cache_.SetLive(false); });
            });
            // Waits at most 100 times 50 ms, about 5 seconds, for the follower to have loaded the
            // ranks, so that a successful start does not leave an index still unfilled.
            for (int i = 0; i < 100 && !primed; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!primed) {
                *error = "impossibile seguire le notifiche di PostgreSQL";
                Stop();
                return false;
            }
        } else {
            PrimeRanks(conn);
            cache_.SetLive(true);
        }
        return true;
    } catch (const DbError& e) {
        *error = std::string("database non raggiungibile: ") + e.what();
    } catch (const std::exception& e) {
        *error = std::string("contenuto non valido: ") + e.what();
    }
    return false;
}

// What a write tells the other servers, on the channel "giostra_ranks" (sent in the write's
// transaction, so it arrives once the write is committed):
//   S:U:P[:T:TP]  a result: player U of season S now has P points (team T has TP)
//   u:S:U         player U's home answer changed (a roll, a sign-in)
//   m:S:U         the same, and team memberships changed (a new player or a team move)
void Service::Notify(Conn& conn, const std::string& payload) {
    // Does nothing outside PostgreSQL. The writing methods update this process's own memory
    // themselves, so the message matters to the other servers.
    if (conn.IsPostgres()) conn.Query("SELECT pg_notify('giostra_ranks', ?)", {payload});
}

// Tries the three forms in turn; sscanf returns how many numbers it read. For 3:42:1500:7:90000
// all five are found: player 42 of season 3 rises to 1500 and team 7 to 90000. With only three
// numbers the team step is skipped. Text that fits no form is ignored.
void Service::OnNotification(const std::string& payload) {
    long long season = 0, user = 0, points = 0, team = 0, teamPoints = 0;
    if (std::sscanf(payload.c_str(), "u:%lld:%lld", &season, &user) == 2) {
        cache_.Forget(season, user);
    } else if (std::sscanf(payload.c_str(), "m:%lld:%lld", &season, &user) == 2) {
        cache_.MembersChanged();
        cache_.Forget(season, user);
    } else if (int n = std::sscanf(payload.c_str(), "%lld:%lld:%lld:%lld:%lld", &season, &user, &points,
                                   &team, &teamPoints);
               n >= 3) {
        Ranks(season).Raise(user, points);
        // The cache is given the teams of the current season only, so totals of another season
        // must not reach it.
        if (n == 5 && season == content_->seasonId) cache_.RaiseTeamPoints(team, teamPoints);
        cache_.Forget(season, user);
    }
}

// Sets the flag that ListenPostgres was given and waits for the thread to end. May be called
// twice, as on a failed start and again in the destructor: after the join the thread is no longer
// joinable.
void Service::Stop() {
    stopping_ = true;
    if (follower_.joinable()) follower_.join();
}

// Runs a request body and turns its exceptions into replies: a malformed field gives 400, a
// database that is busy or unreachable 503, other errors 500. Only the 500 cases are logged, and
// their details are kept out of the answer.
template <class F>
Reply Service::Guarded(F&& f) {
    try {
        return f();
    } catch (const BadRequest& b) {
        if (b.field == "body") return ErrorReply(400, "Corpo della richiesta non valido");
        return ErrorReply(400, "Campo mancante o non valido: " + b.field);
    } catch (const DbError& e) {
        if (e.kind == DbErrorKind::unavailable || e.kind == DbErrorKind::busy)
            return ErrorReply(503, kUnavailable);
        std::fprintf(stderr, "giostra-server: errore del database: %s\n", e.what());
        return ErrorReply(500, "Errore interno del servizio");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "giostra-server: errore interno: %s\n", e.what());
        return ErrorReply(500, "Errore interno del servizio");
    }
}

// Looks up whether the caller has a row for the season; an empty result means go on. Only positive
// answers are remembered, per thread, so a player unknown now is looked up again next time.
std::optional<Reply> Service::RefuseUnknownCaller(const Caller& c) {
    // A player's row is never deleted while the server runs: once seen, it is there for good.
    struct Memo {
        const Service* owner = nullptr;
        std::set<std::pair<int64_t, int64_t>> known;
    };
    thread_local Memo memo;
    if (memo.owner != this) memo.known.clear(), memo.owner = this;
    const std::pair key{c.userId, c.season};
    if (memo.known.count(key)) return std::nullopt;
    bool known = false;
    // If the query throws, known stays false and refusal holds the 503 or 500 from Guarded, so a
    // database failure is not reported as a bad token.
    Reply refusal = Guarded([&]() -> Reply {
        auto lease = db_.Acquire();
        known = !lease->Query("SELECT 1 FROM user_seasons WHERE user_id = ? AND season_id = ?", {c.userId, c.season})
                     .empty();
        return ErrorReply(403, kBadToken);
    });
    if (!known) return refusal;
    memo.known.insert(key);
    return std::nullopt;
}

// ---- tokens -------------------------------------------------------------------------------

std::string Service::AccessTokenFor(int64_t userId, int64_t season, int64_t family,
                                    int64_t generation) const {
    // The family and generation travel in the token so that Home can rebuild the matching refresh
    // token without looking up the family. iat and exp are in seconds. Authenticate verifies with
    // accessKey_, built from this same accessSecret, and asks for the claims other than iat.
    int64_t now = Now();
    json claims = {{"typ", "access"},
                   {"sub", userId},
                   {"sea", season},
                   {"fid", family},
                   {"gen", generation},
                   {"iat", now},
                   {"exp", now + settings_.accessTtlSeconds}};
    return JwtSign(claims, settings_.accessSecret);
}

// A refresh token names its family and generation and carries a MAC over both under the
// refresh secret: 256 unguessable bits, never stored anywhere, so the database only keeps the
// family's current generation and a retried refresh can be handed the same successor again.
std::string Service::RefreshTokenFor(int64_t family, int64_t generation) const {
    // Family 57 at generation 3 gives r1.57.3, a dot and the MAC of r1.57.3. The same inputs give
    // the same token each time, which Refresh relies on both to check a token and to repeat an
    // answer.
    std::string body = "r1." + std::to_string(family) + "." + std::to_string(generation);
    return body + "." + Base64UrlEncode(refreshKey_->Mac(body));
}

// Accepts the token with or without the Bearer prefix. Works from the token and the key alone,
// without a query. An empty result means the caller is not signed in.
std::optional<Caller> Service::Authenticate(std::string_view header) const {
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    if (header.size() > 7 && (header.substr(0, 7) == "Bearer " || header.substr(0, 7) == "bearer "))
        header.remove_prefix(7);
    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
    if (header.empty()) return std::nullopt;
    int64_t now = Now();
    // A client sends the same token with every call until it expires. The very same bytes
    // verify the same way under the same key, so a token verified before on this thread is
    // only checked for expiry again.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Seen {
        Caller caller;
        int64_t exp = 0;
    };
    struct Memo {
        const Service* owner = nullptr;
        std::unordered_map<std::string, Seen, Hash, std::equal_to<>> tokens;
    };
    thread_local Memo memo;
    if (memo.owner != this) memo.tokens.clear(), memo.owner = this;
    if (auto it = memo.tokens.find(header); it != memo.tokens.end()) {
        // Only a token with exp later than now passes, so at the very second of exp it is refused,
        // and its entry is dropped.
        if (it->second.exp > now) return it->second.caller;
        memo.tokens.erase(it);
        return std::nullopt;
    }
    auto claims = JwtVerify(header, *accessKey_, now);
    if (!claims) return std::nullopt;
    const json& c = *claims;
    auto num = [&](const char* k) -> std::optional<int64_t> {
        auto it = c.find(k);
        if (it == c.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    auto sub = num("sub"), sea = num("sea"), fid = num("fid"), gen = num("gen"), exp = num("exp");
    auto typ = c.find("typ");
    if (!sub || !sea || !fid || !gen || !exp || typ == c.end() || *typ != "access") return std::nullopt;
    Caller caller{*sub, *sea, *fid, *gen, std::string(header)};
    // Bounds the memory of each thread. When 4096 tokens are held all are dropped, and those still
    // in use are verified in full once more.
    if (memo.tokens.size() >= 4096) memo.tokens.clear();
    memo.tokens.emplace(std::string(header), Seen{caller, *exp});
    return caller;
}

// ---- sign-in, home, refresh ------------------------------------------------------------------

namespace {

// The user row the home answer and the sign-in answer are made of.
const char* kUserRowSql =
    "SELECT u.name, u.subject, u.created_at, us.team_id, us.points, us.credits, us.turns_day, "
    "us.turns_used, us.is_new_team, us.intro_pending, "
    "(SELECT COUNT(*) FROM plays p WHERE p.user_id = u.id AND p.season_id = us.season_id AND p.status = "
    "'pending'), "
    "(SELECT COUNT(*) FROM user_coupons uc WHERE uc.user_id = u.id AND uc.season_id = us.season_id AND "
    "uc.offered = 0) "
    "FROM users u JOIN user_seasons us ON us.user_id = u.id WHERE u.id = ? AND us.season_id = ?";

// The key is written as it stands, so pass only literals that need no escaping; the value goes
// through json_out::String.
void Field(std::string& out, const char* key, std::string_view value) {
    out += '"';
    out += key;
    out += "\":";
    json_out::String(out, value);
}

}  // namespace

// Writes the pieces of the home answer that do not change while the server runs. They are not JSON
// by themselves: commas and braces are split between the pieces and AppendUserAnswer, so a change
// here has to be matched there. content_ must already be k, as the texts are read through it.
void Service::BuildFragments(Content& k) const {
    // Comma-separated "key":"value" pairs.
    auto fields = [](std::string& out, std::initializer_list<std::pair<const char*, std::string_view>> list) {
        bool first = true;
        for (const auto& [key, value] : list) {
            if (!first) out += ',';
            first = false;
            Field(out, key, value);
        }
    };
    // The same, each value being the text "<group>.<key>".
    auto texts = [&](std::string& out, const std::string& group, std::initializer_list<const char*> keys) {
        bool first = true;
        for (const char* key : keys) {
            if (!first) out += ',';
            first = false;
            Field(out, key, Text(group + "." + key));
        }
    };
    // "info" after its id: the season's name and the six tutorial pages.
    std::string& info = k.infoTail;
    Field(info, "name", k.seasonName);
    // Six pages are written whatever the document holds: a missing one gets empty texts, and pages
    // beyond the sixth are left out.
    for (size_t i = 0; i < 6; ++i) {
        json page = i < k.tutorialApp.size() ? k.tutorialApp[i] : json::object();
        info += ",\"tutorialApp" + std::to_string(i + 1) + "\":{";
        fields(info, {{"title", OptString(page, "title")},
                      {"description", OptString(page, "description")},
                      {"labelButton", OptString(page, "labelButton")},
                      {"supportText", OptString(page, "supportText")},
                      {"imageUrl", OptString(page, "imageUrl")}});
        info += '}';
    }
    info += '}';
    auto teamJson = [&](const Content::Team& t) {
        Content::TeamJson j;
        j.head = ",\"team\":{\"id\":";
        json_out::Int(j.head, t.id);
        j.head += ',';
        Field(j.head, "name", t.name);
        j.head += ",\"position\":";
        j.mid += ',';
        fields(j.mid, {{"color1", t.color1}, {"color2", t.color2}, {"url", t.url}, {"color3", t.color3}});
        j.mid += ",\"members\":";
        j.afterPoints += ',';
        Field(j.afterPoints, "url2", t.url2);
        j.afterPoints += ",\"pointsTeam\":";
        j.tail += ',';
        fields(j.tail, {{"url3", t.url3}, {"url4", t.url4}});
        for (int u = 5; u <= 10; ++u) j.tail += ",\"url" + std::to_string(u) + "\":\"\"";
        j.tail += '}';
        std::string text = Text("newTeam.text");
        // Replaces the first {team} only; 6 is the length of that placeholder.
        if (auto p = text.find("{team}"); p != std::string::npos) text.replace(p, 6, t.name);
        j.newTeam = ",\"showNewTeam\":{";
        fields(j.newTeam, {{"text", text}, {"labelButton", Text("newTeam.labelButton")}});
        j.newTeam += '}';
        return j;
    };
    for (const auto& [id, t] : k.teams) k.teamJson[id] = teamJson(t);
    k.unknownTeam = teamJson(Content::Team{});
    k.introJson = ",\"intro\":{";
    texts(k.introJson, "intro", {"title", "description", "labelButton", "description2"});
    k.introJson += '}';
    k.brivoJson = ",\"brivo\":{\"id\":1,";
    texts(k.brivoJson, "brivo", {"title", "description", "imageUrl", "btnLabel", "txtImpegno"});
    k.brivoJson += '}';
    k.faqJson = ",\"faqEnabled\":";
    // Sent as the text true or false, not as a JSON boolean.
    json_out::String(k.faqJson, k.faqEnabled ? "true" : "false");
    // This brace closes the whole answer, so faqJson has to be the last piece appended.
    k.faqJson += '}';
}

// Reads the kUserRowSql row by position: 3 to 7 are team, points, credits, turns day and turns
// used, 10 is the count of pending plays. Adding a column in the middle of the query shifts these
// and the 8, 9 and 11 that UserAnswer reads. The user block is serialised here once, so a cached
// standing can reuse the text.
Standing Service::StandingOf(const Rows& u, int64_t userId) {
    Standing s;
    s.userJson = "\"user\":{\"fidelityCard\":\"\",\"id\":";
    json_out::Int(s.userJson, userId);
    s.userJson += ',';
    Field(s.userJson, "name", u.Text(0, 0));
    s.userJson += ',';
    Field(s.userJson, "userBrivoId", u.Text(0, 1));
    s.userJson += ",\"signature\":0,\"birthDate\":\"\",";
    Field(s.userJson, "dateSignature", u.Text(0, 2));
    s.userJson += '}';
    s.teamId = u.Int(0, 3);
    s.points = u.Int(0, 4);
    s.credits = u.Int(0, 5);
    s.turnsDay = u.Text(0, 6);
    s.turnsUsed = u.Int(0, 7);
    s.pending = u.Int(0, 10);
    return s;
}

// Builds the JSON by hand, mixing the fixed fragments with the numbers of this player. Everything
// is appended, so out keeps what it held. Both UserAnswer and HomeFromCache come through here,
// which keeps their answers alike.
void Service::AppendUserAnswer(std::string& out, const Answer& a) const {
    const Content& k = *content_;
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
    out += k.infoTail;
    out += ",\"userGame\":{\"points\":";
    json_out::IntString(out, s.points);
    out += ",\"credits\":";
    json_out::Int(out, s.credits);
    out += ",\"numPending\":";
    json_out::Int(out, s.pending);
    out += ",\"numGiocate\":";
    // turnsUsed counts only for turnsDay. With 3 turns a day and 2 used, the answer is 1 if
    // turnsDay is today and 3 if it is an earlier day. The max covers a limit lowered after the
    // turns were spent.
    json_out::Int(out, s.turnsDay == a.today ? std::max<int64_t>(0, settings_.turnsPerDay - s.turnsUsed)
                                             : settings_.turnsPerDay);
    out += ",\"position\":";
    json_out::Int(out, a.rank);
    out += ",\"isNewTeam\":";
    json_out::Bool(out, a.newTeam);
    auto teamIt = k.teamJson.find(s.teamId);
    const Content::TeamJson& team = teamIt == k.teamJson.end() ? k.unknownTeam : teamIt->second;
    out += a.newTeam ? std::string_view(team.newTeam)
                     : std::string_view(",\"showNewTeam\":{\"text\":\"\",\"labelButton\":\"\"}");
    // The intro's presence is what marks a first access, so it is left out otherwise.
    if (a.intro) out += k.introJson;
    out += '}';
    out += team.head;
    json_out::Int(out, a.teamPosition);
    out += team.mid;
    json_out::Int(out, a.team.members);
    out += ",\"points\":";
    json_out::Int(out, a.team.points);
    out += team.afterPoints;
    json_out::Int(out, a.team.points);
    out += team.tail;
    if (a.coupon) {
        const Rows& cp = *a.coupon;
        // In the column order of the coupon query in UserAnswer; the two lists change together.
        static const char* keys[] = {"id",          "name",        "imageUrl",       "imageBrandUrl",
                                     "description", "dialogTitle", "dialogAbstract", "dialogDescription",
                                     "dialogButton"};
        out += ",\"coupon\":{";
        for (size_t i = 0; i < 9; ++i) {
            if (i) out += ',';
            Field(out, keys[i], cp.Text(0, i));
        }
        out += '}';
    }
    out += ",\"homepage\":{\"url1\":\"\",\"url2\":\"\"},\"asset\":{\"url\":\"\",\"urlkey\":\"\"}";
    if (a.withBrivo) out += k.brivoJson;
    out += k.faqJson;
}

// Builds the answer from the database for both Home and Auth. One-time notices found on the way
// are marked as shown in the same pass, so calling it may write. Auth passes false for fillCache,
// because it calls this inside its transaction.
Reply Service::UserAnswer(Conn& conn, int64_t userId, int64_t season, bool withBrivo, const std::string& jwt,
                          const std::string& refresh, bool fillCache) {
    // Tickets first: a write reported while this reads keeps what it read out of the cache.
    HomeCache::Ticket ticket = cache_.Prepare(season, userId);
    HomeCache::Ticket teamsTicket = cache_.PrepareTeams();
    Rows u = conn.Query(kUserRowSql, {userId, season});
    if (u.empty()) throw DbError(DbErrorKind::other, "utente senza stagione");
    Answer a;
    Standing standing = StandingOf(u, userId);
    a.standing = &standing;
    a.userId = userId;
    a.season = season;
    a.withBrivo = withBrivo;
    a.jwt = jwt;
    a.refresh = refresh;
    std::string today = Today();
    a.today = today;
    // u keeps the values read before the flags are cleared below, so this answer still shows the
    // notice and the following one does not.
    a.newTeam = u.Int(0, 8) != 0;
    a.intro = u.Int(0, 9) != 0;
    if (a.newTeam)
        conn.Query("UPDATE user_seasons SET is_new_team = 0 WHERE user_id = ? AND season_id = ?",
                   {userId, season});
    if (a.intro)
        conn.Query("UPDATE user_seasons SET intro_pending = 0 WHERE user_id = ? AND season_id = ?",
                   {userId, season});
    Rows teamRows = conn.Query("SELECT id, points, members FROM teams WHERE season_id = ?", {season});
    std::vector<std::pair<int64_t, TeamTotals>> teams;
    std::map<int64_t, TeamTotals> byId;
    for (size_t r = 0; r < teamRows.size(); ++r) {
        TeamTotals t{teamRows.Int(r, 1), teamRows.Int(r, 2)};
        teams.push_back({teamRows.Int(r, 0), t});
        byId[teamRows.Int(r, 0)] = t;
        if (teamRows.Int(r, 0) == standing.teamId) a.team = t;
    }
    a.teamPosition = TeamPosition(teams, a.team.points);
    // Inside a sign-in's transaction the rows may not be committed yet: only plain reads fill.
    if (fillCache && season == content_->seasonId) cache_.StoreTeams(byId, teamsTicket);
    a.rank = Ranks(season).DenseRank(standing.points);
    // A coupon won and not yet announced is offered once.
    Rows cp;
    // Column 11 counts the coupons not yet offered; at 0 the query is saved. Only the earliest won
    // is offered, and the others follow one per answer.
    if (u.Int(0, 11) > 0)
        cp = conn.Query(
            "SELECT c.id, c.name, c.image_url, c.image_brand_url, c.description, c.dialog_title, "
            "c.dialog_abstract, "
            "c.dialog_description, c.dialog_button FROM user_coupons uc JOIN coupons c ON c.id = "
            "uc.coupon_id "
            "WHERE uc.user_id = ? AND uc.season_id = ? AND uc.offered = 0 ORDER BY uc.won_at, c.id LIMIT 1",
            {userId, season});
    if (!cp.empty()) {
        conn.Query("UPDATE user_coupons SET offered = 1 WHERE user_id = ? AND coupon_id = ?",
                   {userId, cp.Int(0, 0)});
        a.coupon = &cp;
    }
    std::string out;
    out.reserve(3072);
    AppendUserAnswer(out, a);
    // Only an answer without one-time notices can be given again from memory.
    bool notices = a.newTeam || a.intro || u.Int(0, 11) > 0;
    // With two coupons waiting, this answer offers one and is not kept, so the next home call
    // reads the database again and offers the second. standing is moved only now, because
    // a.standing pointed to it while the answer was written.
    if (fillCache && !notices && season == content_->seasonId)
        cache_.Store(season, userId, std::move(standing), ticket);
    return Reply{200, std::move(out)};
}

// Builds the home answer from memory. False means something was not cached or the season is not
// the current one; out is then untouched, and Home can give the answer instead. No notices are
// set, because UserAnswer stores only standings without any.
bool Service::HomeFromCache(const Caller& c, std::string& out) {
    if (c.season != content_->seasonId) return false;
    Answer a;
    auto standing = cache_.Find(c.season, c.userId);
    if (!standing) return false;
    if (!cache_.TeamStanding(standing->teamId, &a.team, &a.teamPosition)) return false;
    a.standing = standing.get();
    a.userId = c.userId;
    a.season = c.season;
    a.rank = currentRanks_->DenseRank(standing->points);
    // Needs a name of its own: a.refresh is a view, and a temporary would be gone before
    // AppendUserAnswer reads it.
    std::string refresh = RefreshTokenFor(c.family, c.generation);
    a.jwt = c.token;
    a.refresh = refresh;
    const std::string& today = Today();
    a.today = today;
    AppendUserAnswer(out, a);
    return true;
}

// Signs a player in with the host's token: checks it, then creates or updates the user and the
// season row, opens a refresh family and answers with the home page and the first token pair, all
// in one transaction. A failure on the way leaves neither a half-made player nor a family without
// a client.
Reply Service::Auth(const json& body) {
    return Guarded([&]() -> Reply {
        std::string hostToken = RequireString(body, "token");
        auto claims = JwtVerify(hostToken, settings_.hostSecret, Now());
        if (!claims) return ErrorReply(403, kBadToken);
        std::string subject = OptString(*claims, "sub");
        std::string name = OptString(*claims, "name");
        std::string teamCode = OptString(*claims, "team");
        if (subject.empty() || subject.size() > 128 || name.size() > 100) return ErrorReply(403, kBadToken);
        if (name.empty()) name = "Giocatore";
        const Content& k = *content_;
        int64_t season = k.seasonId;
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        std::string today = Today();
        int64_t signedIn = 0;
        bool membersChanged = false;
        ScopeExit forget{[&] {
            if (membersChanged) cache_.MembersChanged();
            if (signedIn) cache_.Forget(season, signedIn);
        }};
        return InTransaction(conn, [&]() -> Reply {
            // DO UPDATE rather than DO NOTHING for a user already there, because RETURNING gives a
            // row only when one was inserted or updated, and the id is needed in both cases.
            Rows u = conn.Query(
                "INSERT INTO users (subject, name, created_at) VALUES (?, ?, ?) "
                "ON CONFLICT (subject) DO UPDATE SET name = excluded.name RETURNING id",
                {subject, name, IsoTime(Now())});
            int64_t userId = u.Int(0, 0);
            signedIn = userId;
            int64_t wantedTeam = 0;
            // An empty or unknown team code leaves wantedTeam at 0: a new player then gets the
            // smallest team, an existing one stays put.
            for (const auto& [id, t] : k.teams)
                if (!teamCode.empty() && t.code == teamCode) wantedTeam = id;
            Rows us = conn.Query(
                std::string("SELECT team_id, last_signin_day FROM user_seasons WHERE user_id = ? AND "
                            "season_id = ?") +
                    conn.ForUpdate(),
                {userId, season});
            bool brivo = true;
            if (us.empty()) {
                // New players join their store's region, else the smallest team.
                if (!wantedTeam) {
                    Rows t = conn.Query(
                        "SELECT id FROM teams WHERE season_id = ? ORDER BY members, id LIMIT 1", {season});
                    wantedTeam = t.Int(0, 0);
                }
                conn.Query(
                    "INSERT INTO user_seasons (user_id, season_id, team_id, intro_pending, last_signin_day, "
                    "count_access) VALUES (?, ?, ?, 1, ?, 1)",
                    {userId, season, wantedTeam, today});
                conn.Query("UPDATE teams SET members = members + 1 WHERE id = ?", {wantedTeam});
                membersChanged = true;
            } else {
                int64_t current = us.Int(0, 0);
                // True when the last sign-in was on another local day; it decides whether the
                // answer carries the brivo block.
                brivo = us.Text(0, 1) != today;
                // Only the member counts move with the player: points already added to the old
                // team stay there, and later results go to the new one. is_new_team makes
                // UserAnswer show the notice once.
                if (wantedTeam && wantedTeam != current) {
                    conn.Query(
                        "UPDATE user_seasons SET team_id = ?, is_new_team = 1 WHERE user_id = ? AND "
                        "season_id = ?",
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
            // Whole seconds expressed in milliseconds, as Now counts seconds. created_at_ms starts
            // the 30 days after which Refresh refuses this family.
            int64_t nowMs = Now() * 1000;
            Rows f = conn.Query(
                "INSERT INTO refresh_families (user_id, season_id, gen, revoked, rotated_at_ms, "
                "created_at_ms) VALUES (?, ?, 0, 0, 0, ?) RETURNING id",
                {userId, season, nowMs});
            int64_t family = f.Int(0, 0);
            Notify(conn,
                   (membersChanged ? "m:" : "u:") + std::to_string(season) + ":" + std::to_string(userId));
            // Read inside the transaction, so nothing of it may be kept: the forget above runs
            // after the commit.
            return UserAnswer(conn, userId, season, brivo, AccessTokenFor(userId, season, family, 0),
                              RefreshTokenFor(family, 0), false);
        });
    });
}

// Gives the home answer from the database. When no notice is due this also offers the standing to
// the cache, so that HomeFromCache can serve the following calls.
Reply Service::Home(const Caller& c) {
    return Guarded([&]() -> Reply {
        auto lease = db_.Acquire();
        // The home answer hands back the pair the client holds: it renews nothing by itself,
        // so a stolen access token cannot be stretched past its expiry through it. Plain reads
        // (no write lock) unless a one-time notice has to be marked as shown.
        return UserAnswer(*lease, c.userId, c.season, false, c.token, RefreshTokenFor(c.family, c.generation),
                          true);
    });
}

// Trades a refresh token for the next pair. The MAC shows that the token was issued here; the row
// says which generation is current. A token of generation 4 moves the family to 5; sent again
// within the grace time it gets generation 5 again; sent later, or after 5 has been used, it ends
// the family.
Reply Service::Refresh(const json& body) {
    return Guarded([&]() -> Reply {
        std::string token = RequireString(body, "refreshToken");
        long long family = 0, generation = 0;
        char mac[64] = {};
        // The scan only extracts the two numbers; the comparison with a token built anew decides.
        // Since it covers the whole text, a variant starting r1.057.3, which scans to the same
        // numbers as r1.57.3, is refused. %63s leaves room in mac for the ending zero, and an
        // encoded MAC takes at most 44 characters.
        if (token.size() > 200 ||
            std::sscanf(token.c_str(), "r1.%lld.%lld.%63s", &family, &generation, mac) != 3 ||
            !ConstantTimeEquals(RefreshTokenFor(family, generation), token))
            return ErrorReply(403, kBadRefresh);
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        int64_t nowMs = Now() * 1000;
        return InTransaction(conn, [&]() -> Reply {
            // One statement moves the family on: of many parallel refreshes with one token,
            // exactly one gets here; the others see the new generation below.
            Rows won = conn.Query(
                "UPDATE refresh_families SET gen = gen + 1, rotated_at_ms = ? "
                "WHERE id = ? AND gen = ? AND revoked = 0 AND created_at_ms > ? "
                "RETURNING user_id, season_id",
                {nowMs, int64_t{family}, int64_t{generation}, nowMs - kFamilyLifeMs});
            if (!won.empty()) {
                return Ok(
                    ojson{{"jwtToken", AccessTokenFor(won.Int(0, 0), won.Int(0, 1), family, generation + 1)},
                          {"refreshToken", RefreshTokenFor(family, generation + 1)}});
            }
            Rows f = conn.Query(
                "SELECT gen, revoked, rotated_at_ms, user_id, season_id FROM refresh_families WHERE id = ?",
                {int64_t{family}});
            if (f.empty() || f.Int(0, 1) != 0) return ErrorReply(403, kBadRefresh);
            if (conn.Query("SELECT 1 FROM refresh_families WHERE id = ? AND created_at_ms > ?",
                           {int64_t{family}, nowMs - kFamilyLifeMs})
                    .empty())
                return ErrorReply(403, kBadRefresh);
            int64_t current = f.Int(0, 0);
            // Within the grace time the current generation may be one ahead of the token. Both
            // tokens are built anew: the refresh token comes out identical, while the access token
            // counts its lifetime from now.
            if (current == generation + 1 && nowMs - f.Int(0, 2) <= settings_.refreshGraceSeconds * 1000LL) {
                // A retry of a refresh whose answer was lost: the same successor again.
                return Ok(ojson{{"jwtToken", AccessTokenFor(f.Int(0, 3), f.Int(0, 4), family, current)},
                                {"refreshToken", RefreshTokenFor(family, current)}});
            }
            // An old token presented again: someone else may hold the family, so it ends here.
            conn.Query("UPDATE refresh_families SET revoked = 1 WHERE id = ?", {int64_t{family}});
            // Returned rather than thrown, so that the transaction keeps the revocation.
            return ErrorReply(403, "Refresh token già usato: sessione revocata");
        });
    });
}

// ---- plays --------------------------------------------------------------------------------

ojson Service::RollJson(int64_t playId, int64_t gameId, int64_t sponsorId, double multiplier,
                        int64_t percent) const {
    // Describes one play for the client, in the same shape for Roll and Games. A sponsor id that
    // is not found, such as the 0 Games passes, leaves s at its defaults with empty texts; an
    // unknown game id throws from at().
    const Content& k = *content_;
    const auto& g = k.games.at(gameId);
    Content::Sponsor s;
    for (const auto& sp : k.sponsors)
        if (sp.id == sponsorId) s = sp;
    ojson r;
    r["userPlayed"] = {{"id", playId}, {"gameId", gameId}, {"status", "pending"}, {"contentId", gameId}};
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

// Spends a turn, draws a game and a sponsor, and records the play as pending, in one transaction:
// if the play cannot be stored, the turn is not lost. SetResult later closes the play by its id.
Reply Service::Roll(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        // mondoId is the season's id in requests, and it must match the season in the token.
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        const Content& k = *content_;
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        std::string today = Today();
        ScopeExit forget{[&] { cache_.Forget(c.season, c.userId); }};
        return InTransaction(conn, [&]() -> Reply {
            // Spending a turn is one conditional statement: parallel rolls cannot overspend.
            Rows spent = conn.Query(
                "UPDATE user_seasons SET turns_used = CASE WHEN turns_day = ? THEN turns_used + 1 ELSE 1 "
                "END, "
                "turns_day = ?, rolls = rolls + 1 WHERE user_id = ? AND season_id = ? AND ? > 0 "
                "AND (turns_day <> ? OR turns_used < ?) RETURNING rolls",
                {today, today, c.userId, c.season, int64_t{settings_.turnsPerDay}, today,
                 int64_t{settings_.turnsPerDay}});
            // No row means either no such player or no turns left. With a limit of 3, turns_used
            // goes 1, 2, 3 and the fourth roll of the day matches nothing; on a new day it starts
            // at 1 again. The condition that the limit is above 0 keeps that first roll from
            // slipping through when it is 0.
            if (spent.empty()) {
                if (conn.Query("SELECT 1 FROM user_seasons WHERE user_id = ? AND season_id = ?",
                               {c.userId, c.season})
                        .empty())
                    return ErrorReply(403, kBadToken);
                return ErrorReply(409, "Non hai più giri a disposizione per oggi");
            }
            // rolls counts from 1, n from 0. Using the stored counter makes a fixed sequence go on
            // where the player left it: for games 3 and 7 the rolls give 3, 7, 3.
            int64_t n = spent.Int(0, 0) - 1;
            int64_t gameId = 0;
            const Content::Sponsor* sponsor = nullptr;
            const auto& seq = settings_.rollSequence;
            if (!seq.empty()) {
                gameId = seq[n % seq.size()];
                sponsor = &k.sponsors[n % k.sponsors.size()];
            } else {
                int total = 0;
                for (int g = 1; g <= 12; ++g) total += settings_.gameWeights[g];
                // Subtracts each weight until the draw goes below 0. With weights 5, 3, 2 and a
                // draw of 6: 6 - 5 = 1, then 1 - 3 = -2, so the second game. A weight of 0 is
                // never chosen. The total must be above 0, as it divides the draw.
                int64_t pick = static_cast<int64_t>(tRandom() % total);
                for (int g = 1; g <= 12 && !gameId; ++g)
                    if ((pick -= settings_.gameWeights[g]) < 0) gameId = g;
                int64_t sponsorTotal = 0;
                // Weights below 1 count as 1, here and in the draw below; the two must agree, or a
                // draw could run past the last sponsor and leave the pointer null.
                for (const auto& s : k.sponsors) sponsorTotal += std::max<int64_t>(1, s.weight);
                int64_t sp = static_cast<int64_t>(tRandom() % sponsorTotal);
                for (const auto& s : k.sponsors)
                    if (!sponsor && (sp -= std::max<int64_t>(1, s.weight)) < 0) sponsor = &s;
            }
            // Stay NULL in the row unless the game needs them. Quiz and Parole find their content
            // by joining on these columns, so the question is fixed at the roll and does not
            // change when asked for again.
            Param question = nullptr, word = nullptr;
            uint64_t r = seq.empty() ? tRandom() : static_cast<uint64_t>(n);
            if (gameId == kQuizGameId) question = k.quizIds[r % k.quizIds.size()];
            if (gameId == kWordGameId) word = k.wordIds[r % k.wordIds.size()];
            // Multiplier and percentage are copied into the play, so one still pending keeps the
            // terms it was rolled with after a re-seed.
            int64_t percent = k.games.at(gameId).percent;
            Rows p = conn.Query(
                "INSERT INTO plays (user_id, season_id, game_id, sponsor_id, multiplier, percent_points, "
                "status, question_id, word_id, rolled_at) VALUES (?, ?, ?, ?, ?, ?, 'pending', ?, ?, ?) "
                "RETURNING id",
                {c.userId, c.season, gameId, sponsor->id, sponsor->multiplier, percent, question, word,
                 IsoTime(Now())});
            Notify(conn, "u:" + std::to_string(c.season) + ":" + std::to_string(c.userId));
            return Ok(RollJson(p.Int(0, 0), gameId, sponsor->id, sponsor->multiplier, percent));
        });
    });
}

Reply Service::Games(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        const Content& k = *content_;
        auto lease = db_.Acquire();
        Rows p = lease->Query(
            "SELECT id, game_id, sponsor_id, multiplier, percent_points FROM plays "
            "WHERE user_id = ? AND season_id = ? AND status = 'pending' ORDER BY id",
            {c.userId, c.season});
        ojson r = {{"txtTitle", Text("games.txtTitle")},
                   {"txtAbstract", Text("games.txtAbstract")},
                   {"btnLabelDemo", Text("games.btnLabelDemo")},
                   {"btnLabelGioca", Text("games.btnLabelGioca")}};
        ojson list = ojson::array();
        for (int64_t gameId : k.gameOrder) {
            const auto& g = k.games.at(gameId);
            ojson plays = ojson::array();
            for (size_t i = 0; i < p.size(); ++i)
                if (p.Int(i, 1) == gameId)
                    plays.push_back(RollJson(p.Int(i, 0), gameId, p.Int(i, 2), p.Real(i, 3), p.Int(i, 4)));
            // Play id 0 and sponsor 0 stand for no play; only the tutorial part of this object is
            // used.
            ojson roll = RollJson(0, gameId, 0, 0, g.percent);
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
        return Ok(r);
    });
}

// Records the result of a pending play. In one transaction it credits player and team, grants
// coupons and closes the play together with the answer sent, so that a repeated request can be
// answered with the same text and credits nothing twice. The rank index and cache follow only
// after the commit.
Reply Service::SetResult(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        int64_t playId = RequireInt(body, "id");
        int64_t points = RequireInt(body, "points");
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        int64_t newPoints = 0, teamId = 0, teamPoints = -1;
        ScopeExit forget{[&] { cache_.Forget(c.season, c.userId); }};
        Reply reply = InTransaction(conn, [&]() -> Reply {
            newPoints = 0, teamPoints = -1;  // a retried attempt starts over
            Rows p =
                conn.Query(std::string("SELECT user_id, game_id, multiplier, status, points, result_json "
                                       "FROM plays WHERE id = ? AND season_id = ?") +
                               conn.ForUpdate(),
                           {playId, c.season});
            // Another user's play is answered exactly like a missing one.
            if (p.empty() || p.Int(0, 0) != c.userId) return ErrorReply(404, kNoPlay);
            if (p.Text(0, 3) == "done") {
                // A retried request gets the recorded answer again; a different one is refused.
                if (p.Int(0, 4) == points) return Reply{200, p.Text(0, 5)};
                return ErrorReply(409, "Risultato già registrato per questa giocata");
            }
            int64_t gameId = p.Int(0, 1);
            // Checked only after the play is known, since the limit depends on its game. Both 0
            // and the limit itself are accepted.
            if (points < 0 || points > settings_.maxPoints[gameId])
                return ErrorReply(422, "Punteggio fuori dai limiti del gioco (0 - " +
                                           std::to_string(settings_.maxPoints[gameId]) + ")");
            // 1200 points at a multiplier of 1.5 credit 1800 and earn 1 + 1800 / 1000 = 2 credits.
            // The division drops the remainder, and a play worth 0 points still earns 1.
            int64_t credited = std::llround(static_cast<double>(points) * p.Real(0, 2));
            int64_t earned = 1 + credited / 1000;
            int64_t now = Now();
            Rows us = conn.Query(
                "UPDATE user_seasons SET points = points + ?, credits = credits + ?, "
                "games_played = games_played + 1, last_play_at = ? WHERE user_id = ? AND season_id = ? "
                "RETURNING points, credits, team_id, games_played, count_access",
                {credited, earned, IsoTime(now), c.userId, c.season});
            if (us.empty()) return ErrorReply(404, kNoPlay);
            newPoints = us.Int(0, 0);
            teamId = us.Int(0, 2);
            Rows t = conn.Query(
                "UPDATE teams SET points = points + ?, games = games + 1 WHERE id = ? RETURNING points, name",
                {credited, teamId});
            teamPoints = t.empty() ? -1 : t.Int(0, 0);
            // Grants each coupon whose threshold the new total has reached, several at once if
            // need be. One already won conflicts and is skipped, so it keeps the time it was first
            // won.
            conn.Query(
                "INSERT INTO user_coupons (user_id, coupon_id, season_id, won_at, won_day) "
                "SELECT ?, id, season_id, ?, ? FROM coupons WHERE season_id = ? AND min_points <= ? "
                "ON CONFLICT DO NOTHING",
                {c.userId, IsoTime(now), Today(), c.season, newPoints});
            // Totals only grow, so the rank after this result counts the distinct totals above it.
            int64_t rank = Ranks(c.season).DenseRank(newPoints);
            ojson r;
            r["userPlayed"] = {{"id", playId},
                               {"status", "done"},
                               {"points", credited},
                               {"pointsTeam", t.empty() ? 0 : t.Int(0, 0)},
                               {"team", t.empty() ? "" : t.Text(0, 1)},
                               {"pointsTeamResult", credited},
                               {"resultTimestamp", IsoTime(now)}};
            r["userGame"] = {{"id", c.userId},      {"userId", c.userId},
                             {"mondoId", c.season}, {"points", newPoints},
                             {"rowNumber", rank},   {"rank", rank},
                             {"denseRank", rank},   {"dateRankUpdate", IsoTime(now)},
                             {"showIntro", false},  {"countAccess", us.Int(0, 4)}};
            r["creditsTotal"] = std::to_string(us.Int(0, 1));
            r["credits"] = std::to_string(earned);
            r["pointsTotal"] = std::to_string(newPoints);
            r["points"] = std::to_string(credited);
            r["rank"] = std::to_string(rank);
            r["textEnd1"] = Text("setResult.textEnd1");
            r["textEnd2"] = Text("setResult.textEnd2");
            r["creditsText"] = Text("setResult.creditsText");
            r["rankUpdatedText"] = Text("setResult.rankUpdatedText");
            r["labelButton"] = Text("setResult.labelButton");
            std::string out = r.dump();
            Rows done = conn.Query(
                "UPDATE plays SET status = 'done', points = ?, credited = ?, credits_earned = ?, "
                "result_at = ?, result_day = ?, result_json = ? WHERE id = ? AND status = 'pending' "
                "RETURNING id",
                {points, credited, earned, IsoTime(now), Today(), out, playId});
            // The status condition matched nothing, so the play is no longer pending. Throwing
            // undoes the points, credits and coupons added above; as a busy error it would reach
            // the client as a 503, which asks to try again later.
            if (done.empty()) throw DbError(DbErrorKind::busy, "giocata cambiata durante la transazione");
            // Gives for example 3:42:1500:7:90000, the form OnNotification reads; without a team
            // total the last two numbers are left out.
            std::string note =
                std::to_string(c.season) + ":" + std::to_string(c.userId) + ":" + std::to_string(newPoints);
            if (teamPoints >= 0) note += ":" + std::to_string(teamId) + ":" + std::to_string(teamPoints);
            Notify(conn, note);
            return Reply{200, out};
        });
        // Done after the transaction, so a total that was rolled back never reaches memory. A
        // repeated request also has status 200 but leaves newPoints at 0 and teamPoints at -1, so
        // it raises nothing.
        if (reply.status == 200 && newPoints > 0) Ranks(c.season).Raise(c.userId, newPoints);
        if (reply.status == 200 && teamPoints >= 0 && c.season == content_->seasonId)
            cache_.RaiseTeamPoints(teamId, teamPoints);
        return reply;
    });
}

// ---- lists and texts -----------------------------------------------------------------------

Reply Service::UsersRanking(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        const Content& k = *content_;
        auto lease = db_.Acquire();
        // Walks the (season, points DESC, user) index: the top rows only, never every user.
        Rows top = lease->Query(
            "SELECT us.user_id, u.name, us.points, us.games_played, us.team_id FROM user_seasons us "
            "JOIN users u ON u.id = us.user_id WHERE us.season_id = ? "
            "ORDER BY us.points DESC, us.user_id LIMIT ?",
            {c.season, int64_t{settings_.rankTopSize}});
        // A caller outside the top rows is fetched separately and added at the end, which makes
        // the list one longer than rankTopSize.
        bool seen = false;
        for (size_t r = 0; r < top.size(); ++r) seen = seen || top.Int(r, 0) == c.userId;
        if (!seen) {
            Rows me = lease->Query(
                "SELECT us.user_id, u.name, us.points, us.games_played, us.team_id FROM user_seasons us "
                "JOIN users u ON u.id = us.user_id WHERE us.season_id = ? AND us.user_id = ?",
                {c.season, c.userId});
            for (auto& row : me.cells) top.cells.push_back(row);
        }
        RankIndex& index = Ranks(c.season);
        // Written straight out: this answer is asked for often and has many rows.
        std::string out = "{";
        Field(out, "txtTitle", Text("usersRanking.txtTitle"));
        out += ',';
        Field(out, "txtAbstract", Text("usersRanking.txtAbstract"));
        out += ',';
        Field(out, "btnLabel", Text("usersRanking.btnLabel"));
        out += ",\"ranking\":[";
        static const Content::Team kNoTeam;
        for (size_t r = 0; r < top.size(); ++r) {
            auto it = k.teams.find(top.Int(r, 4));
            const Content::Team& team = it == k.teams.end() ? kNoTeam : it->second;
            out += r ? ",{\"order\":" : "{\"order\":";
            // The place comes from the rank index, not from the row number, so the caller's added
            // row gets its own place and equal totals share one.
            json_out::IntString(out, index.DenseRank(top.Int(r, 2)));
            out += ",\"user\":{\"games\":";
            json_out::Int(out, top.Int(r, 3));
            out += ",\"points\":";
            json_out::IntString(out, top.Int(r, 2));
            out += ",\"id\":";
            json_out::Int(out, top.Int(r, 0));
            out += ',';
            Field(out, "name", top.Text(r, 1));
            out += "},\"team\":{\"id\":";
            json_out::Int(out, team.id);
            out += ',';
            Field(out, "name", team.name);
            out += ',';
            Field(out, "url3", team.url3);
            out += ',';
            Field(out, "color1", team.color1);
            out += "}}";
        }
        out += "]}";
        return Reply{200, std::move(out)};
    });
}

Reply Service::TeamsRanking(const Caller& c) {
    return Guarded([&]() -> Reply {
        const Content& k = *content_;
        auto lease = db_.Acquire();
        Rows t = lease->Query(
            "SELECT id, points, members, games FROM teams WHERE season_id = ? ORDER BY points DESC, id",
            {c.season});
        // The total is needed before the loop below, as each team's distribution is its part of
        // it: 600 of 1000 gives 0.6. With no points at all it is 0.0 instead of a division by
        // zero.
        int64_t total = 0;
        for (size_t r = 0; r < t.size(); ++r) total += t.Int(r, 1);
        ojson teams = ojson::array();
        int64_t position = 0, last = -1;
        for (size_t r = 0; r < t.size(); ++r) {
            // Teams with equal points share a position and the next one follows without a gap:
            // 900, 900 and 500 give 1, 1 and 2. Starting last at -1 makes the first team count as
            // new even with 0 points.
            if (t.Int(r, 1) != last) ++position, last = t.Int(r, 1);
            auto it = k.teams.find(t.Int(r, 0));
            Content::Team team = it == k.teams.end() ? Content::Team{} : it->second;
            teams.push_back({{"id", team.id},
                             {"name", team.name},
                             {"position", position},
                             {"color1", team.color1},
                             {"color2", team.color2},
                             {"color3", team.color3},
                             {"url", team.url},
                             {"url2", team.url2},
                             {"url3", team.url3},
                             {"members", t.Int(r, 2)},
                             {"points", t.Int(r, 1)},
                             {"games", t.Int(r, 3)},
                             {"distribution", total > 0 ? static_cast<double>(t.Int(r, 1)) / total : 0.0}});
        }
        return Ok(ojson{{"txtTitle", Text("teamsRanking.txtTitle")},
                        {"txtAbstract", Text("teamsRanking.txtAbstract")},
                        {"btnLabel", Text("teamsRanking.btnLabel")},
                        {"totalTeamsPoints", total},
                        {"teams", teams}});
    });
}

Reply Service::History(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        RequireBool(body, "hideDay");
        const Content& k = *content_;
        auto lease = db_.Acquire();
        // The last 30 days with activity, newest first; plays and coupons of a day by time.
        Rows days = lease->Query(
            "SELECT DISTINCT result_day FROM plays WHERE user_id = ? AND season_id = ? "
            "AND status = 'done' AND result_day <> '' ORDER BY result_day DESC LIMIT 30",
            {c.userId, c.season});
        // With no active days the bound is 9999, which sorts after the stored days, so the two
        // queries below find nothing.
        std::string oldest = days.empty() ? "9999" : days.Text(days.size() - 1, 0);
        Rows plays = lease->Query(
            "SELECT result_day, result_at, game_id, credited FROM plays WHERE user_id = ? "
            "AND season_id = ? AND status = 'done' AND result_day >= ? ORDER BY result_at DESC, id DESC",
            {c.userId, c.season, oldest});
        Rows coupons = lease->Query(
            "SELECT uc.won_day, uc.won_at, c.name FROM user_coupons uc JOIN coupons c ON "
            "c.id = uc.coupon_id WHERE uc.user_id = ? AND uc.season_id = ? AND uc.won_day >= ? "
            "ORDER BY uc.won_at DESC",
            {c.userId, c.season, oldest});
        ojson items = ojson::array();
        for (size_t d = 0; d < days.size(); ++d) {
            const std::string& day = days.Text(d, 0);
            std::vector<std::pair<std::string, ojson>> entries;
            for (size_t r = 0; r < plays.size(); ++r)
                if (plays.Text(r, 0) == day) {
                    auto g = k.games.find(plays.Int(r, 2));
                    entries.push_back(
                        {plays.Text(r, 1),
                         {{"type", "game"},
                          {"name", g == k.games.end() ? "" : g->second.labelText + g->second.labelName},
                          {"points", std::to_string(plays.Int(r, 3))}}});
                }
            for (size_t r = 0; r < coupons.size(); ++r)
                if (coupons.Text(r, 0) == day)
                    entries.push_back({coupons.Text(r, 1),
                                       {{"type", "coupon"}, {"name", coupons.Text(r, 2)}, {"points", ""}}});
            // Newest first. A coupon has the same timestamp as the play that won it; the stable
            // sort then keeps the play ahead, since plays were added first.
            std::stable_sort(entries.begin(), entries.end(),
                             [](auto& a, auto& b) { return a.first > b.first; });
            ojson list = ojson::array();
            for (auto& e : entries) list.push_back(e.second);
            // Turns a stored YYYY-MM-DD into DD/MM/YYYY; a text of another length is shown as it
            // is.
            std::string shown =
                day.size() == 10 ? day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4) : day;
            items.push_back({{"date", shown}, {"list", list}});
        }
        return Ok(ojson{{"txtTitle", Text("history.txtTitle")},
                        {"txtAbstract", Text("history.txtAbstract")},
                        {"btnLabel", Text("history.btnLabel")},
                        {"txtLabelEmpty", Text("history.txtLabelEmpty")},
                        {"items", items}});
    });
}

Reply Service::Faq(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        auto lease = db_.Acquire();
        // Read from the database on each call, while the faqEnabled flag of the home answer is
        // fixed at start.
        Rows f = lease->Query("SELECT question, answer FROM faq WHERE season_id = ? ORDER BY position",
                              {c.season});
        ojson questions = ojson::array();
        for (size_t r = 0; r < f.size(); ++r)
            questions.push_back({{"answer", f.Text(r, 1)}, {"question", f.Text(r, 0)}});
        return Ok(ojson{{"txtTitle", Text("faq.txtTitle")},
                        {"btnLabel", Text("faq.btnLabel")},
                        {"questions", questions}});
    });
}

Reply Service::EditorialList(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        auto lease = db_.Acquire();
        Rows e = lease->Query(
            "SELECT id, image_url, group_id, title, description, powered_by, background_url, "
            "image_list_url, btn_label FROM editorial WHERE season_id = ? ORDER BY position, id",
            {c.season});
        ojson items = ojson::array();
        for (size_t r = 0; r < e.size(); ++r)
            items.push_back({{"id", e.Int(r, 0)},
                             {"imageUrl", e.Text(r, 1)},
                             {"groupId", e.Int(r, 2)},
                             {"title", e.Text(r, 3)},
                             {"description", e.Text(r, 4)},
                             {"poweredBy", e.Text(r, 5)},
                             {"backgroundUrl", e.Text(r, 6)},
                             {"imageListUrl", e.Text(r, 7)},
                             {"btnLabel", e.Text(r, 8)}});
        return Ok(ojson{{"items", items},
                        {"txtTitle", Text("editorial.txtTitle")},
                        {"txtLabelEmpty", Text("editorial.txtLabelEmpty")},
                        {"bntLabel", Text("editorial.bntLabel")}});
    });
}

Reply Service::EditorialDetail(const Caller& c, int64_t id) {
    return Guarded([&]() -> Reply {
        auto lease = db_.Acquire();
        // The season condition makes an item of another season answer 404, the same as one that
        // does not exist.
        Rows e =
            lease->Query("SELECT image_url, title, description FROM editorial WHERE id = ? AND season_id = ?",
                         {id, c.season});
        if (e.empty()) return ErrorReply(404, "Contenuto non trovato");
        return Ok(ojson{{"imageUrl", e.Text(0, 0)}, {"title", e.Text(0, 1)}, {"description", e.Text(0, 2)}});
    });
}

Reply Service::Credits(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        if (RequireInt(body, "mondoId") != c.season) return ErrorReply(404, kNoSeason);
        auto lease = db_.Acquire();
        Rows u = lease->Query("SELECT credits FROM user_seasons WHERE user_id = ? AND season_id = ?",
                              {c.userId, c.season});
        if (u.empty()) return ErrorReply(403, kBadToken);
        return Ok(ojson{{"title", Text("credits.title")},
                        {"description", Text("credits.description")},
                        {"txtAbstract", Text("credits.txtAbstract")},
                        {"textCredits", Text("credits.textCredits")},
                        {"credits", std::to_string(u.Int(0, 0))},
                        {"labelButton", Text("credits.labelButton")}});
    });
}

// Reads the first row by position, in the column order of kQuizColumns; the two change together.
// The callers check that there is a row.
static ojson QuizJson(const Rows& q) {
    return ojson{
        {"id", q.Int(0, 0)},           {"typeId", q.Int(0, 1)},    {"imageUrl", q.Text(0, 2)},
        {"description", q.Text(0, 3)}, {"answer_1", q.Text(0, 4)}, {"answer_2", q.Text(0, 5)},
        {"answer_3", q.Text(0, 6)},    {"success", q.Int(0, 7)},   {"successDescription", q.Text(0, 8)}};
}

// Ends in FROM so that each caller adds its own source, in which the quiz table must be named q.
static const char* kQuizColumns =
    "SELECT q.id, q.type_id, q.image_url, q.description, q.answer1, q.answer2, q.answer3, q.success, "
    "q.success_description FROM ";

Reply Service::Quiz(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        int64_t playId = RequireInt(body, "id");
        auto lease = db_.Acquire();
        // The join runs through the play, so the answer is the question stored by Roll. A play of
        // another game has no question_id and a play of another player fails the user condition;
        // both end as the same 404.
        Rows q = lease->Query(
            std::string(kQuizColumns) +
                "plays p JOIN quiz q ON q.id = p.question_id WHERE p.id = ? AND p.user_id = ? AND "
                "p.season_id = ?",
            {playId, c.userId, c.season});
        if (q.empty()) return ErrorReply(404, kNoPlay);
        return Ok(QuizJson(q));
    });
}

Reply Service::QuizDemo(const Caller&) {
    return Guarded([&]() -> Reply {
        const auto& ids = content_->demoQuizIds;
        auto lease = db_.Acquire();
        // The ids are those read at start, and a re-seed may since have removed the question: then
        // there is no row and the answer is 404. A fixed roll sequence has no effect on this draw.
        Rows q =
            lease->Query(std::string(kQuizColumns) + "quiz q WHERE q.id = ?", {ids[tRandom() % ids.size()]});
        if (q.empty()) return ErrorReply(404, "Contenuto non trovato");
        return Ok(QuizJson(q));
    });
}

Reply Service::Parole(const Caller& c, const json& body) {
    return Guarded([&]() -> Reply {
        int64_t playId = RequireInt(body, "id");
        auto lease = db_.Acquire();
        // Works like Quiz, through word_id; a play of any other game gives 404.
        Rows w = lease->Query(
            "SELECT w.word FROM plays p JOIN words w ON w.id = p.word_id WHERE p.id = ? AND "
            "p.user_id = ? AND p.season_id = ?",
            {playId, c.userId, c.season});
        if (w.empty()) return ErrorReply(404, kNoPlay);
        return Ok(ojson{{"word", w.Text(0, 0)}});
    });
}

Reply Service::Info(const Caller& c) {
    return Guarded([&]() -> Reply {
        auto lease = db_.Acquire();
        Rows u = lease->Query(
            "SELECT u.name, us.points, us.credits, us.turns_day, us.turns_used, us.last_play_at "
            "FROM users u JOIN user_seasons us ON us.user_id = u.id WHERE u.id = ? AND us.season_id = ?",
            {c.userId, c.season});
        if (u.empty()) return ErrorReply(403, kBadToken);
        Rows cp = lease->Query("SELECT COUNT(*) FROM user_coupons WHERE user_id = ? AND season_id = ?",
                               {c.userId, c.season});
        // Same rule as numGiocate in AppendUserAnswer; keep the two alike.
        int64_t left = u.Text(0, 3) == Today() ? std::max<int64_t>(0, settings_.turnsPerDay - u.Int(0, 4))
                                               : settings_.turnsPerDay;
        // A level is 10000 points wide and the first is 1, so 9999 points give 1 and 25000 give 3.
        // numCoupons counts coupons whether or not they have been offered yet.
        return Ok(ojson{{"mondoCorrente", c.season},
                        {"numGiocate", left},
                        {"dataUltimaGiocata", u.Text(0, 5)},
                        {"level", 1 + u.Int(0, 1) / 10000},
                        {"numCoupons", cp.Int(0, 0)},
                        {"numCredits", u.Int(0, 2)},
                        {"statusUser", Text("info.statusUser")},
                        {"statusMondo", Text("info.statusMondo")},
                        {"name", u.Text(0, 0)},
                        {"endMondo", content_->seasonEnd}});
    });
}

}  // namespace giostra::server
