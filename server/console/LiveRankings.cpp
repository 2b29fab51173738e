/*
 * Reads both rankings from the database on each call and returns them as JSON arrays, keeping no
 * state in between. Players take their position from the rank index, while teams are numbered here
 * in the order the query returns them.
 */
#include "server/console/LiveRankings.h"

#include <cctype>

namespace giostra::server::console {

using nlohmann::json;

// The position is looked up by points, not counted from the row's place in the list, so a player
// found by a search keeps the rank held in the season.
json PlayerRanking(Conn& conn, const RankIndex& ranks, int64_t season, const std::string& search, int64_t limit) {
    std::string sql =
        "SELECT us.user_id, u.name, us.points, COALESCE(t.name, '') FROM user_seasons us JOIN users u ON u.id = "
        "us.user_id LEFT JOIN teams t ON t.id = us.team_id WHERE us.season_id = ?";
    std::vector<Param> params = {season};
    if (!search.empty()) {
        // The search is a bound parameter; its own wildcards are escaped so they match literally.
        std::string pattern = "%";
        // Both sides are lowered, so case does not matter: a search for A_b becomes %a\_b%, where
        // the underscore matches only itself.
        for (char c : search) {
            if (c == '%' || c == '_' || c == '\\') pattern += '\\';
            pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        pattern += '%';
        sql += " AND LOWER(u.name) LIKE ? ESCAPE '\\'";
        params.push_back(pattern);
    }
    sql += " ORDER BY us.points DESC, us.user_id LIMIT ?";
    params.push_back(limit);
    Rows r = conn.Query(sql, params);
    json out = json::array();
    for (size_t i = 0; i < r.size(); ++i)
        out.push_back({{"userId", r.Int(i, 0)},
                       {"name", r.Text(i, 1)},
                       {"points", r.Int(i, 2)},
                       {"team", r.Text(i, 3)},
                       {"position", ranks.DenseRank(r.Int(i, 2))}});
    return out;
}

json TeamRanking(Conn& conn, int64_t season) {
    Rows r = conn.Query("SELECT id, name, points, members FROM team_totals WHERE season_id = ? ORDER BY points DESC, id",
                        {season});
    json out = json::array();
    int64_t position = 0, last = -1;
    for (size_t i = 0; i < r.size(); ++i) {
        // Teams level on points share a position and the next total takes the next number: 50, 40,
        // 40, 30 gives 1, 2, 2, 3.
        if (i == 0 || r.Int(i, 2) != last) ++position;
        last = r.Int(i, 2);
        out.push_back({{"id", r.Int(i, 0)},
                       {"name", r.Text(i, 1)},
                       {"points", r.Int(i, 2)},
                       {"members", r.Int(i, 3)},
                       {"position", position}});
    }
    return out;
}

}  // namespace giostra::server::console
