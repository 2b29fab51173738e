#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace giostra::server {

/// What the home answer needs of one player, as the database last said.
struct Standing {
    std::string userJson;  ///< the answer's "user" object, serialised
    std::string name;      ///< the player's name
    int64_t gamesPlayed = 0;  ///< results this season
    int64_t teamId = 0;
    int64_t points = 0;
    int64_t credits = 0;
    int64_t pending = 0;   ///< rolled plays not played yet
    std::string turnsDay;  ///< the day turns_used counts (YYYY-MM-DD)
    int64_t turnsUsed = 0;
};

/// Points and members of one team.
struct TeamTotals {
    int64_t points = 0;
    int64_t members = 0;
};

/// Dense position of a team with points among teams: 1 + the number of distinct totals above.
int64_t TeamPosition(const std::vector<std::pair<int64_t, TeamTotals>>& teams, int64_t points);

/// The home answer's data in memory, so that a home call needs no database read. The database
/// stays the truth: a player's entry is filled from a database read and dropped by every write
/// that touches the player (here, or on another server as its notification arrives). A fill
/// that raced with such a write is refused (see Ticket), so no entry outlives a write it missed.
/// Thread-safe.
class HomeCache {
public:
    /// Taken before a database read: a Store with it succeeds only if no write to a player of
    /// the same shard was reported in between.
    using Ticket = uint64_t;

    /// maxPlayers bounds the entries kept (a full shard is emptied and fills again).
    explicit HomeCache(size_t maxPlayers = 1 << 18);

    /// The player's entry, or null (unknown, dropped, or the cache is not live).
    std::shared_ptr<const Standing> Find(int64_t season, int64_t userId) const;
    /// The same, valid on this thread until its next call (no reference taken).
    const Standing* FindHere(int64_t season, int64_t userId) const;
    /// A ticket for filling the player's entry.
    Ticket Prepare(int64_t season, int64_t userId) const;
    /// Keeps s as the player's entry unless a write was reported since ticket was taken.
    void Store(int64_t season, int64_t userId, Standing s, Ticket ticket);
    /// Drops the player's entry: call after every committed write that changes the answer.
    void Forget(int64_t season, int64_t userId);
    /// Drops every entry.
    void ForgetAll();
    /// Whether entries may be used: false while other servers' writes cannot be followed.
    void SetLive(bool live);

    /// The teams of the current season, in a fixed order (at start, and again whenever the content
    /// is read again); their totals are read anew.
    void SetTeams(const std::vector<int64_t>& teamIds);
    /// A ticket for refreshing the team totals from the database.
    Ticket PrepareTeams() const;
    /// Takes the team totals read from the database: points only grow, so a total never goes
    /// down; members are taken unless a membership change was reported since ticket.
    void StoreTeams(const std::map<int64_t, TeamTotals>& totals, Ticket ticket);
    /// Raises a team's points (after a result).
    void RaiseTeamPoints(int64_t teamId, int64_t points);
    /// Sets a team's points lower (after a voided play took points away): totals read from the
    /// database before this call no longer raise them back (their tickets are refused for points).
    void LowerTeamPoints(int64_t teamId, int64_t points);
    /// Marks the members unknown until the next StoreTeams (after a sign-in moved or added a player).
    void MembersChanged();
    /// A team's totals and its dense position by points (an unknown team has none and ranks
    /// below every team with points); false while the members are unknown.
    bool TeamStanding(int64_t teamId, TeamTotals* totals, int64_t* position) const;

private:
    struct Key {
        int64_t season, user;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<int64_t>()(k.user * 1000003 + k.season); }
    };
    struct Shard {
        mutable std::shared_mutex mutex;
        uint64_t version = 0;
        // Moves on with every change of the shard's entries, so that a thread's memo of an entry
        // holds while it stands still: the home call of a player asked again and again takes
        // neither the shard's lock nor a reference to the entry, both counts every core would
        // pass around.
        std::atomic<uint64_t> epoch{0};
        std::unordered_map<Key, std::shared_ptr<const Standing>, KeyHash> entries;
    };
    static constexpr size_t kShards = 64;
    Shard& ShardOf(const Key& k) const { return shards_[KeyHash()(k) % kShards]; }

    size_t maxPerShard_;
    std::atomic<bool> live_{false};
    mutable std::array<Shard, kShards> shards_;

    const uint64_t id_ = NextId();  // names this cache in the threads' memos
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }

    mutable std::shared_mutex teamsMutex_;
    std::atomic<uint64_t> teamsEpoch_{0};  // moves on with every change of the team totals
    std::vector<std::pair<int64_t, TeamTotals>> teams_;
    uint64_t teamsVersion_ = 0;
    uint64_t loweredVersion_ = 0;  // teamsVersion_ when points were last lowered
    bool membersKnown_ = false;
};

}  // namespace giostra::server
