#include "server/RankIndex.h"

#include <mutex>

namespace giostra::server {

void RankIndex::SetLocked(int64_t userId, int64_t points) {
    auto [it, inserted] = pointsOf_.try_emplace(userId, points);
    if (!inserted) {
        if (it->second == points) return;
        int64_t old = it->second;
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

void RankIndex::Remove(int64_t userId) {
    std::unique_lock lock(mutex_);
    auto it = pointsOf_.find(userId);
    if (it == pointsOf_.end()) return;
    if (--usersAt_[it->second] == 0) {
        usersAt_.erase(it->second);
        distinct_.erase(it->second);
    }
    pointsOf_.erase(it);
}

int64_t RankIndex::DenseRankLocked(int64_t points) const {
    // order_of_key(p + 1) counts the distinct totals <= p; the rest are above.
    int64_t atOrBelow = static_cast<int64_t>(distinct_.order_of_key(points + 1));
    return static_cast<int64_t>(distinct_.size()) - atOrBelow + 1;
}

int64_t RankIndex::DenseRank(int64_t points) const {
    std::shared_lock lock(mutex_);
    return DenseRankLocked(points);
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
    pointsOf_.clear();
    usersAt_.clear();
    distinct_.clear();
}

}  // namespace giostra::server
