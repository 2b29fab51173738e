/*
 * Keeps per-player standings and the team totals in memory so that home calls can skip the
 * database. A filler takes a ticket, reads the database and then stores, and the store is checked
 * against version counters that reported writes advance. Player entries sit in shards with a lock
 * each, while the teams share one lock. Separate epoch counters let each thread reuse its last
 * lookup without locking until the data changes.
 */
#include "server/HomeCache.h"

namespace giostra::server {

// Counts a total above points at its first occurrence, so tied teams take up one place: with
// totals 50, 50, 30 and 10, a team on 10 is third. The inner scan is quadratic in the number of
// teams.
int64_t TeamPosition(const std::vector<std::pair<int64_t, TeamTotals>>& teams, int64_t points) {
    int64_t above = 0;
    for (size_t i = 0; i < teams.size(); ++i) {
        int64_t p = teams[i].second.points;
        if (p <= points) continue;
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = teams[j].second.points == p;
        if (!seen) ++above;
    }
    return 1 + above;
}

// The bound is split evenly and rounded down: the default 262144 gives 4096 entries per shard.
HomeCache::HomeCache(size_t maxPlayers) : maxPerShard_(std::max<size_t>(1, maxPlayers / kShards)) {}

std::shared_ptr<const Standing> HomeCache::Find(int64_t season, int64_t userId) const {
    if (!live_.load(std::memory_order_acquire)) return nullptr;
    Key k{season, userId};
    Shard& s = ShardOf(k);
    std::shared_lock lock(s.mutex);
    auto it = s.entries.find(k);
    return it == s.entries.end() ? nullptr : it->second;
}

// A miss is remembered too, as a null entry. The memo owns a reference, so the returned pointer
// outlives a Forget on another thread.
const Standing* HomeCache::FindHere(int64_t season, int64_t userId) const {
    if (!live_.load(std::memory_order_acquire)) return nullptr;
    struct Memo {
        uint64_t owner = 0, epoch = 0;
        Key key{0, 0};
        std::shared_ptr<const Standing> entry;
    };
    thread_local Memo memo;
    Key k{season, userId};
    Shard& s = ShardOf(k);
    if (memo.owner == id_ && memo.key == k && memo.epoch == s.epoch.load(std::memory_order_acquire))
        return memo.entry.get();
    std::shared_lock lock(s.mutex);
    auto it = s.entries.find(k);
    // The epoch is read under the lock that writers hold while advancing it, so it matches the
    // entry copied here.
    memo = Memo{id_, s.epoch.load(std::memory_order_relaxed), k, it == s.entries.end() ? nullptr : it->second};
    return memo.entry.get();
}

HomeCache::Ticket HomeCache::Prepare(int64_t season, int64_t userId) const {
    Shard& s = ShardOf({season, userId});
    std::shared_lock lock(s.mutex);
    return s.version;
}

void HomeCache::Store(int64_t season, int64_t userId, Standing standing, Ticket ticket) {
    Key k{season, userId};
    Shard& s = ShardOf(k);
    auto entry = std::make_shared<const Standing>(std::move(standing));
    std::unique_lock lock(s.mutex);
    // A write reported since the ticket may have landed after the read that made this entry.
    if (s.version != ticket || !live_.load(std::memory_order_acquire)) return;
    // A full shard is emptied even when k is already in it and would only be replaced.
    if (s.entries.size() >= maxPerShard_) s.entries.clear();
    s.entries[k] = std::move(entry);
    s.epoch.fetch_add(1, std::memory_order_release);
}

void HomeCache::Forget(int64_t season, int64_t userId) {
    Key k{season, userId};
    Shard& s = ShardOf(k);
    std::unique_lock lock(s.mutex);
    ++s.version;
    s.entries.erase(k);
    s.epoch.fetch_add(1, std::memory_order_release);
}

void HomeCache::ForgetAll() {
    for (Shard& s : shards_) {
        std::unique_lock lock(s.mutex);
        ++s.version;
        s.entries.clear();
        s.epoch.fetch_add(1, std::memory_order_release);
    }
}

void HomeCache::SetLive(bool live) {
    // The flag changes before the shards are cleared: a Store that comes after its shard was
    // cleared in a pause then sees false and keeps nothing.
    live_.store(live, std::memory_order_release);
    // Entries made before a pause may have missed writes during it; fills begun before it
    // are refused by the version bump.
    ForgetAll();
}

void HomeCache::SetTeams(const std::vector<int64_t>& teamIds) {
    std::unique_lock lock(teamsMutex_);
    teams_.clear();
    for (int64_t id : teamIds) teams_.push_back({id, TeamTotals{}});
    teamsEpoch_.fetch_add(1, std::memory_order_release);
    ++teamsVersion_;
    membersKnown_ = false;
}

HomeCache::Ticket HomeCache::PrepareTeams() const {
    std::shared_lock lock(teamsMutex_);
    return teamsVersion_;
}

void HomeCache::StoreTeams(const std::map<int64_t, TeamTotals>& totals, Ticket ticket) {
    std::unique_lock lock(teamsMutex_);
    // With ticket 5, a membership change to version 6 blocks the members but not the points; a
    // lowering to version 7 blocks both.
    bool current = ticket == teamsVersion_;
    // A read begun before a lowering may carry the higher total: its points are not taken.
    bool pointsCurrent = ticket >= loweredVersion_;
    bool complete = true;
    for (auto& [id, t] : teams_) {
        auto it = totals.find(id);
        if (it == totals.end()) {
            // A team absent from the read keeps its old figures, and this call then cannot mark
            // the members known.
            complete = false;
            continue;
        }
        if (pointsCurrent) t.points = std::max(t.points, it->second.points);
        if (current) t.members = it->second.members;
    }
    if (current && complete) membersKnown_ = true;
    teamsEpoch_.fetch_add(1, std::memory_order_release);
}

// Leaves teamsVersion_ alone, so refreshes under way stay valid: after a raise to 120, a late read
// of 100 changes nothing.
void HomeCache::RaiseTeamPoints(int64_t teamId, int64_t points) {
    std::unique_lock lock(teamsMutex_);
    for (auto& [id, t] : teams_)
        if (id == teamId) t.points = std::max(t.points, points);
    teamsEpoch_.fetch_add(1, std::memory_order_release);
}

void HomeCache::LowerTeamPoints(int64_t teamId, int64_t points) {
    std::unique_lock lock(teamsMutex_);
    for (auto& [id, t] : teams_)
        if (id == teamId) t.points = points;
    // Advancing the version also makes refreshes under way lose their member counts.
    loweredVersion_ = ++teamsVersion_;
    teamsEpoch_.fetch_add(1, std::memory_order_release);
}

void HomeCache::MembersChanged() {
    std::unique_lock lock(teamsMutex_);
    ++teamsVersion_;
    membersKnown_ = false;
    teamsEpoch_.fetch_add(1, std::memory_order_release);
}

bool HomeCache::TeamStanding(int64_t teamId, TeamTotals* totals, int64_t* position) const {
    // A thread's copy of the totals, taken again only once they changed (see Shard::epoch).
    struct Memo {
        uint64_t owner = 0, epoch = 0;
        bool membersKnown = false;
        std::vector<std::pair<int64_t, TeamTotals>> teams;
    };
    thread_local Memo memo;
    if (memo.owner != id_ || memo.epoch != teamsEpoch_.load(std::memory_order_acquire)) {
        std::shared_lock lock(teamsMutex_);
        memo.owner = id_;
        memo.epoch = teamsEpoch_.load(std::memory_order_relaxed);
        memo.membersKnown = membersKnown_;
        memo.teams = teams_;
    }
    // Both outputs are left untouched on this path.
    if (!memo.membersKnown) return false;
    *totals = TeamTotals{};
    for (const auto& [id, t] : memo.teams)
        if (id == teamId) *totals = t;
    *position = TeamPosition(memo.teams, totals->points);
    return true;
}

}  // namespace giostra::server
