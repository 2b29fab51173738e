#pragma once
// The personal ranking (the top players and the caller) and the teams' ranking.
#include "server/Db.h"
#include "server/Settings.h"
#include "server/core/Content.h"
#include "server/core/RankBook.h"
#include "server/core/Result.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// Rankings of a season: players by dense rank of their points, teams by their points.
class Rankings {
public:
    Rankings(const Settings& settings, const LiveContent& content, Db& db, RankBook& ranks);
    /// The top rank_top_size players, best first (ties by id), and the caller's row when not
    /// among them.
    Result<Body> Players(const Caller& caller);
    /// Every team of the caller's season by points, with its share of all team points.
    Result<Body> Teams(const Caller& caller);

private:
    const Settings& settings_;
    const LiveContent& content_;
    Db& db_;
    RankBook& ranks_;
};

}  // namespace giostra::server::core
