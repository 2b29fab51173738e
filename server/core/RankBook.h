#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "server/Db.h"
#include "server/RankIndex.h"

namespace giostra::server::core {

/// The rank index of every season seen, created on first use. Thread-safe.
class RankBook {
public:
    /// The rank index of a season. A thread asking again for the same season takes no lock
    /// (an index, once made, lives as long as the book).
    RankIndex& Of(int64_t season);
    /// Fills a season's index from the database's totals (at start, and after losing track of
    /// other servers' writes).
    void Prime(Conn& conn, int64_t season);

private:
    std::mutex mutex_;
    std::map<int64_t, std::unique_ptr<RankIndex>> seasons_;
    // Names this book in the threads' memos (an address could be another book's later).
    const uint64_t id_ = [] {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }();
};

}  // namespace giostra::server::core
