#include "server/core/RankBook.h"

namespace giostra::server::core {

namespace {

struct TotalRow {
    int64_t userId, points, voids;
    static TotalRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int()}; }
};

}  // namespace

RankIndex& RankBook::Of(int64_t season) {
    // Asked several times by every ranking and home answer on every core: the mutex would be a
    // cache line they all write.
    struct Memo {
        uint64_t owner = 0;
        int64_t season = 0;
        RankIndex* index = nullptr;
    };
    thread_local Memo memo;
    if (memo.owner == id_ && memo.season == season) return *memo.index;
    std::lock_guard lock(mutex_);
    auto& slot = seasons_[season];
    if (!slot) slot = std::make_unique<RankIndex>();
    memo = Memo{id_, season, slot.get()};
    return *slot;
}

void RankBook::Prime(Conn& conn, int64_t season) {
    auto rows = QueryRecords<TotalRow>(conn, "SELECT user_id, points, voids FROM user_seasons WHERE season_id = ?",
                                       {season});
    RankIndex& index = Of(season);
    for (const TotalRow& row : rows) index.Apply(row.userId, row.points, row.voids);
}

}  // namespace giostra::server::core
