#pragma once
// The live rankings an operator watches: the top players (or those whose name matches a search)
// with their dense positions from the rank index, and the teams by points.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server/Db.h"
#include "server/RankIndex.h"

namespace giostra::server::console {

/// Players of season best first (ties by id), at most limit: all of them, or those whose name
/// holds search (any case; % and _ match themselves). Each row: userId, name, points, team,
/// position (dense, from ranks: no scan of the players).
nlohmann::json PlayerRanking(Conn& conn, const RankIndex& ranks, int64_t season, const std::string& search,
                             int64_t limit);

/// Teams of season by points: id, name, points, members, position (dense).
nlohmann::json TeamRanking(Conn& conn, int64_t season);

}  // namespace giostra::server::console
