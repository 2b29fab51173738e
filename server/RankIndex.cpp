/*
 * Every change to the totals runs under the exclusive lock in one order: check the watched top,
 * move version_ on, then edit the containers. Set, Raise and Apply differ only in which news they
 * accept and share SetLocked for the edit. Rank lookups count in the tree of distinct totals under
 * the shared lock, or reuse a thread's memo while version_ stands still.
 */
#include "server/RankIndex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <mutex>

namespace giostra::server {

void RankIndex::SetLocked(int64_t userId, int64_t points) {
    TopMayChangeLocked(userId, points);
    version_.fetch_add(1, std::memory_order_release);
    auto [it, inserted] = pointsOf_.try_emplace(userId, points);
    if (!inserted) {
        if (it->second == points) return;
        int64_t old = it->second;
        // A total leaves the tree only with its last user: of two users at 50, the first to move
        // leaves 50 ranked, the second removes it.
        if (--usersAt_[old] == 0) {
            usersAt_.erase(old);
            distinct_.erase(old);
        }
        it->second = points;
    }
    if (usersAt_[points]++ == 0) distinct_.insert(points);
}

void RankIndex::Set(int64_t userId, int64_t points) {
    std::unique_lock lock(mutex_);
    SetLocked(userId, points);
}

void RankIndex::Raise(int64_t userId, int64_t points) {
    std::unique_lock lock(mutex_);
    auto it = pointsOf_.find(userId);
    if (it != pointsOf_.end() && it->second >= points) return;
    SetLocked(userId, points);
}

void RankIndex::Apply(int64_t userId, int64_t points, int64_t voids) {
    std::unique_lock lock(mutex_);
    auto known = voidsOf_.find(userId);
    const int64_t knownVoids = known == voidsOf_.end() ? 0 : known->second;
    // With 1 void known, news of 80 points and 0 voids is dropped, while 20 points and 2 voids is
    // taken although lower.
    if (voids < knownVoids) return;
    if (voids == knownVoids) {
        auto it = pointsOf_.find(userId);
        if (it != pointsOf_.end() && it->second >= points) return;
    } else {
        voidsOf_[userId] = voids;
    }
    SetLocked(userId, points);
}

void RankIndex::Remove(int64_t userId) {
    std::unique_lock lock(mutex_);
    auto it = pointsOf_.find(userId);
    if (it == pointsOf_.end()) return;
    TopMayChangeLocked(userId, it->second);
    version_.fetch_add(1, std::memory_order_release);
    if (--usersAt_[it->second] == 0) {
        usersAt_.erase(it->second);
        distinct_.erase(it->second);
    }
    // The entry in voidsOf_ stays, so news with fewer voids is still refused after a removal.
    pointsOf_.erase(it);
}

int64_t RankIndex::DenseRankLocked(int64_t points) const {
    // order_of_key(p + 1) counts the distinct totals <= p; the rest are above.
    int64_t atOrBelow = static_cast<int64_t>(distinct_.order_of_key(points + 1));
    // For totals 10, 20, 20, 30 the tree holds three; 20 has two at or below, so its rank is 3 - 2
    // + 1 = 2.
    return static_cast<int64_t>(distinct_.size()) - atOrBelow + 1;
}

int64_t RankIndex::DenseRank(int64_t points) const {
    struct Memo {
        uint64_t owner = 0;
        uint64_t version = 0;
        int64_t points = 0, rank = 0;
    };
    // A few hundred totals per thread: the personal ranking asks for its fifty rows' at once.
    thread_local std::array<Memo, 256> memos;
    Memo& memo = memos[static_cast<uint64_t>(points) * 0x9E3779B97F4A7C15ull >> 56];
    // Ids start at 1, so an unused memo, with owner 0, never matches.
    if (memo.owner == id_ && memo.points == points && memo.version == version_.load(std::memory_order_acquire))
        return memo.rank;
    std::shared_lock lock(mutex_);
    // Writers move version_ only under the exclusive lock, so this version and rank belong
    // together.
    memo = Memo{id_, version_.load(std::memory_order_relaxed), points, DenseRankLocked(points)};
    return memo.rank;
}

int64_t RankIndex::RankOfUser(int64_t userId) const {
    std::shared_lock lock(mutex_);
    auto it = pointsOf_.find(userId);
    return it == pointsOf_.end() ? 0 : DenseRankLocked(it->second);
}

size_t RankIndex::Size() const {
    std::shared_lock lock(mutex_);
    return pointsOf_.size();
}

void RankIndex::Clear() {
    std::unique_lock lock(mutex_);
    // INT64_MAX is below no cutoff, so this ends any watch.
    TopMayChangeLocked(0, INT64_MAX);
    version_.fetch_add(1, std::memory_order_release);
    pointsOf_.clear();
    voidsOf_.clear();
    usersAt_.clear();
    distinct_.clear();
}

void RankIndex::TopMayChangeLocked(int64_t userId, int64_t points) {
    if (watching_ && points < cutoff_ && !std::binary_search(topUsers_.begin(), topUsers_.end(), userId)) return;
    watching_ = false;
    topGeneration_.fetch_add(1, std::memory_order_acq_rel);
}

bool RankIndex::WatchTop(uint64_t generation, int64_t cutoff, std::vector<int64_t> users) {
    std::unique_lock lock(mutex_);
    // A change since the caller read generation may have made its rows stale, so they are not
    // watched.
    if (topGeneration_.load(std::memory_order_acquire) != generation) return false;
    std::sort(users.begin(), users.end());
    watching_ = true;
    cutoff_ = cutoff;
    topUsers_ = std::move(users);
    return true;
}

// Leaves version_ alone: totals are unchanged and remembered ranks stay valid.
void RankIndex::Touch(int64_t userId) {
    std::unique_lock lock(mutex_);
    auto it = pointsOf_.find(userId);
    // A player the index does not hold has no result yet: 0 points.
    TopMayChangeLocked(userId, it == pointsOf_.end() ? 0 : it->second);
}

}  // namespace giostra::server
