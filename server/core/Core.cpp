#include "server/core/Core.h"

#include <chrono>
#include <cstdio>

namespace giostra::server::core {

Core::Core(Settings settings, Db& db)
    : settings_(std::move(settings)), db_(db), clock_(settings_.clockOffsetSeconds), tokens_(settings_, clock_) {}

Core::~Core() {
    Stop();
}

void Core::Wire() {
    const LiveContent& k = content_;
    answers_ = std::make_unique<HomeAnswers>(settings_, clock_, k, tokens_, ranks_, cache_);
    accounts_ = std::make_unique<Accounts>(settings_, clock_, k, tokens_, db_, cache_, *answers_, ranks_);
    plays_ = std::make_unique<Plays>(settings_, clock_, k, db_, ranks_, cache_);
    rankings_ = std::make_unique<Rankings>(settings_, k, db_, ranks_, cache_);
    pages_ = std::make_unique<Pages>(settings_, clock_, k, db_);
}

bool Core::Start(std::string* error) {
    try {
        auto lease = db_.Acquire();
        Conn& conn = *lease;
        std::shared_ptr<const Content> content = LoadContent(conn, clock_.Today(), settings_, error);
        if (!content) return false;
        content_.Set(content);
        Wire();
        const int64_t season = content->seasonId;
        std::vector<int64_t> teamIds;
        for (const auto& [id, t] : content->teams) teamIds.push_back(id);
        cache_.SetTeams(teamIds);
        if (db_.IsPostgres()) {
            // Follow the other servers first, then prime: a write that lands in between is
            // seen at least once, and totals only grow, so seeing it twice is harmless. The
            // home cache is used only while the notifications are followed.
            // The follower outlives this call and primes again after every reconnection, so the
            // flag it raises is shared, not on this stack.
            auto primed = std::make_shared<std::atomic<bool>>(false);
            follower_ = std::thread([this, primed, season] {
                ListenPostgres(
                    db_.Url(), kChangeChannel, stopping_,
                    [&] {
                        auto l = db_.Acquire();
                        ranks_.Prime(*l, season);
                        // An edit made while the notifications were not followed is read now.
                        if (*primed) {
                            std::string ignored;
                            ReloadContent(&ignored);
                        }
                        cache_.MembersChanged();
                        cache_.SetLive(true);
                        *primed = true;
                    },
                    [this](const std::string& payload) {
                        for (const Change& change : DecodeChanges(payload)) Apply(change);
                    },
                    [this] { cache_.SetLive(false); }, [this, season] { RefreshTeamPoints(season); });
            });
            for (int i = 0; i < 100 && !*primed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!*primed) {
                *error = "impossibile seguire le notifiche di PostgreSQL";
                Stop();
                return false;
            }
        } else {
            ranks_.Prime(conn, season);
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

// Another server's write: what memory holds of the player goes, and a result raises the totals.
void Core::Apply(const Change& c) {
    switch (c.kind) {
        case Change::Kind::player: ranks_.Of(c.season).Touch(c.userId); break;
        case Change::Kind::members:
            cache_.MembersChanged();
            ranks_.Of(c.season).Touch(c.userId);
            break;
        case Change::Kind::result:
            ranks_.Of(c.season).Apply(c.userId, c.points, c.voids);
            if (c.teamPoints >= 0 && c.season == content_.Get()->seasonId) {
                cache_.RaiseTeamPoints(c.teamId, c.teamPoints);
                teamPointsBehind_ = true;
            }
            break;
        case Change::Kind::lowered: PointsLowered(c); return;
        case Change::Kind::content: {
            std::string error;
            if (!ReloadContent(&error)) std::fprintf(stderr, "giostra-server: contenuto non ricaricato: %s\n", error.c_str());
            return;
        }
    }
    cache_.Forget(c.season, c.userId);
}

// A result's team total is read in its own transaction, which on PostgreSQL adds to one of the
// team's parts without waiting for the others: two results of one team committed at once each
// tell a total without the other's points. Reading the totals once the notifications of a run
// are in gives memory the total with both. At most every 20 ms: under load notifications come
// by the thousand a second, and a read then covers them all.
void Core::RefreshTeamPoints(int64_t season) {
    auto now = std::chrono::steady_clock::now();
    if (!teamPointsBehind_ || now - teamPointsReadAt_ < std::chrono::milliseconds(20)) return;
    teamPointsBehind_ = false;
    teamPointsReadAt_ = now;
    struct TeamTotalsRow {
        int64_t id, points, members;
        static TeamTotalsRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int()}; }
    };
    HomeCache::Ticket ticket = cache_.PrepareTeams();
    auto lease = db_.Acquire();
    std::map<int64_t, TeamTotals> totals;
    for (const TeamTotalsRow& t :
         QueryRecords<TeamTotalsRow>(*lease, "SELECT id, points, members FROM team_totals WHERE season_id = ?", {season}))
        totals[t.id] = TeamTotals{t.points, t.members};
    cache_.StoreTeams(totals, ticket);
}

void Core::PointsLowered(const Change& c) {
    ranks_.Of(c.season).Apply(c.userId, c.points, c.voids);
    if (c.teamPoints >= 0 && c.season == content_.Get()->seasonId) cache_.LowerTeamPoints(c.teamId, c.teamPoints);
    cache_.Forget(c.season, c.userId);
}

bool Core::ReloadContent(std::string* error) {
    std::lock_guard lock(reloadMutex_);
    std::shared_ptr<const Content> fresh;
    try {
        auto lease = db_.Acquire();
        fresh = LoadContent(*lease, clock_.Today(), settings_, error);
        if (!fresh) return false;
        const auto before = content_.Get();
        if (fresh->seasonId != before->seasonId) ranks_.Prime(*lease, fresh->seasonId);
    } catch (const DbError& e) {
        *error = std::string("database non raggiungibile: ") + e.what();
        return false;
    } catch (const std::exception& e) {
        *error = std::string("contenuto non valido: ") + e.what();
        return false;
    }
    content_.Set(fresh);
    answers_->Use(fresh);
    // Teams may have been added or renamed, and the season's rules changed: what memory holds
    // is read again from the database.
    std::vector<int64_t> teamIds;
    for (const auto& [id, t] : fresh->teams) teamIds.push_back(id);
    cache_.SetTeams(teamIds);
    cache_.ForgetAll();
    return true;
}

void Core::Stop() {
    stopping_ = true;
    if (follower_.joinable()) follower_.join();
}

}  // namespace giostra::server::core
