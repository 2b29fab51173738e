#pragma once
// The personal ranking (the top players and the caller) and the teams' ranking.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/Settings.h"
#include "server/core/Content.h"
#include "server/core/RankBook.h"
#include "server/core/Result.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// Rankings of a season: players by dense rank of their points, teams by their points.
class Rankings {
public:
    Rankings(const Settings& settings, const LiveContent& content, Db& db, RankBook& ranks, const HomeCache& cache);
    /// The top rank_top_size players, best first (ties by id), and the caller's row when not
    /// among them.
    Result<Body> Players(const Caller& caller);
    /// The same answer from memory alone (the top rows kept and the caller's row in the home
    /// cache), appended to out; false when something has to be read.
    bool PlayersFromMemory(const Caller& caller, std::string& out);
    /// Every team of the caller's season by points, with its share of all team points.
    Result<Body> Teams(const Caller& caller);

private:
    struct TopRows;
    /// The season's top rows: from memory while the rank index says nothing changed them (and
    /// for at most a second, for writes the servers are not told of), else read on conn.
    std::shared_ptr<const TopRows> Top(Conn& conn, int64_t season);
    /// The kept top rows while they hold, else null.
    std::shared_ptr<const TopRows> KeptTop(int64_t season);
    /// The same as this thread last took them while they hold (no lock, no reference taken),
    /// valid on this thread until its next call; else null.
    const std::shared_ptr<const TopRows>& KeptTopHere(int64_t season);
    /// Whether top rows read under generation still hold.
    static bool Holds(const TopRows& top, uint64_t generation);
    /// The answer up to its last top row: the texts and the top rows.
    template <class Row>
    void WriteHead(std::string& out, const Content& k, RankIndex& index, const std::vector<Row>& top) const;
    /// One row of the answer; first when no row comes before it.
    template <class Row>
    void WriteRow(std::string& out, const Content& k, RankIndex& index, const Row& row, bool first) const;

    const Settings& settings_;
    const LiveContent& content_;
    Db& db_;
    RankBook& ranks_;
    const HomeCache& cache_;
    std::mutex topMutex_;
    std::map<int64_t, std::shared_ptr<const TopRows>> tops_;  // by season
    // Names these rankings in the threads' memos (an address could be other rankings' later).
    const uint64_t id_ = [] {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }();
};

}  // namespace giostra::server::core
