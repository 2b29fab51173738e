#pragma once
#include <atomic>
#include <cstdint>
#include <vector>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <shared_mutex>
#include <unordered_map>

namespace giostra::server {

/// The users' points of one season, kept in memory so that a dense rank (1 + the number of
/// distinct point totals above yours) costs O(log n) instead of a scan over every user. The
/// database stays the truth: the index is primed from it at start and told of every write.
class RankIndex {
public:
    /// Sets a user's points (inserting the user if new), also lower than before: a voided play
    /// takes its points away.
    void Set(int64_t userId, int64_t points);
    /// Raises a user's points to points if that is higher (points only grow within a season, so
    /// late or repeated news from another server can never lower a total).
    void Raise(int64_t userId, int64_t points);
    /// Takes a user's total as a write committed it: `voids` is the number of the user's plays
    /// voided when it committed. Totals grow between voids, so of two totals the newer is the one
    /// with more voids, or with as many and more points; an older one arriving late (a result
    /// committed just before a void, whose news lands after the void's) is ignored, and so is a
    /// void's arriving after a later result's.
    void Apply(int64_t userId, int64_t points, int64_t voids);
    /// Takes a user out (the user's totals left the season).
    void Remove(int64_t userId);
    /// Dense rank of a total: 1 + the number of distinct totals strictly above it. A thread
    /// asking again for a total while nothing changed gets it without taking the lock,
    /// whose shared count every core would otherwise pass around.
    int64_t DenseRank(int64_t points) const;
    /// Dense rank of a user, or 0 if the user is unknown.
    int64_t RankOfUser(int64_t userId) const;
    /// Number of users in the index.
    size_t Size() const;
    /// Drops everything (before priming again).
    void Clear();

    /// A number that changes whenever the top rows read under it may have changed (see WatchTop).
    uint64_t TopGeneration() const { return topGeneration_.load(std::memory_order_acquire); }
    /// Keeps generation while nothing can change the top rows read under it: the generation moves
    /// on at a raise to cutoff or more (the last row's points), or a Touch of one of users or of
    /// a player at cutoff or more. False, watching nothing, when it has already moved on. Until
    /// a watch is set, every change moves it on.
    bool WatchTop(uint64_t generation, int64_t cutoff, std::vector<int64_t> users);
    /// Tells the index a player's row changed otherwise than in points (a sign-in: a new name,
    /// a new team, a new player).
    void Touch(int64_t userId);

private:
    using Tree = __gnu_pbds::tree<int64_t, __gnu_pbds::null_type, std::less<int64_t>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    void SetLocked(int64_t userId, int64_t points);
    void TopMayChangeLocked(int64_t userId, int64_t points);
    int64_t DenseRankLocked(int64_t points) const;

    mutable std::shared_mutex mutex_;
    std::unordered_map<int64_t, int64_t> pointsOf_;   // user -> points
    std::unordered_map<int64_t, int64_t> voidsOf_;    // user -> voided plays, for users with any
    std::unordered_map<int64_t, int64_t> usersAt_;    // points -> number of users with them
    Tree distinct_;                                   // the distinct totals, ordered

    std::atomic<uint64_t> topGeneration_{0};
    std::atomic<uint64_t> version_{0};  // moves on with every change of the totals
    // Names this index in the threads' memos (an address could be another index's later).
    const uint64_t id_ = NextId();
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }
    bool watching_ = false;             // a watch is set for the current generation
    int64_t cutoff_ = 0;                // the watched top's last points
    std::vector<int64_t> topUsers_;     // the watched top's players, sorted
};

}  // namespace giostra::server
