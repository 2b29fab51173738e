#include "server/core/Rankings.h"

#include "server/JsonOut.h"
#include "server/core/HomeAnswer.h"

namespace giostra::server::core {

using ojson = nlohmann::ordered_json;

namespace {

struct RankedPlayerRow {
    int64_t userId;
    std::string name;
    int64_t points, gamesPlayed, teamId;
    static constexpr const char* kColumns =
        "SELECT us.user_id, u.name, us.points, us.games_played, us.team_id FROM user_seasons us "
        "JOIN users u ON u.id = us.user_id WHERE us.season_id = ? ";
    static RankedPlayerRow Read(RowReader& r) { return {r.Int(), r.Text(), r.Int(), r.Int(), r.Int()}; }
};

struct TeamStandingRow {
    int64_t id, points, members, games;
    static TeamStandingRow Read(RowReader& r) { return {r.Int(), r.Int(), r.Int(), r.Int()}; }
};

}  // namespace

Rankings::Rankings(const Settings& settings, const Content& content, Db& db, RankBook& ranks)
    : settings_(settings), content_(content), db_(db), ranks_(ranks) {}

Result<Body> Rankings::Players(const Caller& c) {
    const Content& k = content_;
    auto lease = db_.Acquire();
    // Walks the (season, points DESC, user) index: the top rows only, never every user.
    auto top = QueryRecords<RankedPlayerRow>(
        *lease, std::string(RankedPlayerRow::kColumns) + "ORDER BY us.points DESC, us.user_id LIMIT ?",
        {c.season, int64_t{settings_.rankTopSize}});
    bool seen = false;
    for (const RankedPlayerRow& row : top) seen = seen || row.userId == c.userId;
    if (!seen)
        for (RankedPlayerRow& me : QueryRecords<RankedPlayerRow>(
                 *lease, std::string(RankedPlayerRow::kColumns) + "AND us.user_id = ?", {c.season, c.userId}))
            top.push_back(std::move(me));
    RankIndex& index = ranks_.Of(c.season);
    // Written straight out: this answer is asked for often and has many rows.
    std::string out = "{";
    AppendField(out, "txtTitle", k.Text("usersRanking.txtTitle"));
    out += ',';
    AppendField(out, "txtAbstract", k.Text("usersRanking.txtAbstract"));
    out += ',';
    AppendField(out, "btnLabel", k.Text("usersRanking.btnLabel"));
    out += ",\"ranking\":[";
    bool first = true;
    for (const RankedPlayerRow& row : top) {
        const Content::Team& team = k.TeamOf(row.teamId);
        out += first ? "{\"order\":" : ",{\"order\":";
        first = false;
        json_out::IntString(out, index.DenseRank(row.points));
        out += ",\"user\":{\"games\":";
        json_out::Int(out, row.gamesPlayed);
        out += ",\"points\":";
        json_out::IntString(out, row.points);
        out += ",\"id\":";
        json_out::Int(out, row.userId);
        out += ',';
        AppendField(out, "name", row.name);
        out += "},\"team\":{\"id\":";
        json_out::Int(out, team.id);
        out += ',';
        AppendField(out, "name", team.name);
        out += ',';
        AppendField(out, "url3", team.url3);
        out += ',';
        AppendField(out, "color1", team.color1);
        out += "}}";
    }
    out += "]}";
    return out;
}

Result<Body> Rankings::Teams(const Caller& c) {
    const Content& k = content_;
    auto lease = db_.Acquire();
    auto rows = QueryRecords<TeamStandingRow>(
        *lease, "SELECT id, points, members, games FROM team_totals WHERE season_id = ? ORDER BY points DESC, id",
        {c.season});
    int64_t total = 0;
    for (const TeamStandingRow& t : rows) total += t.points;
    ojson teams = ojson::array();
    int64_t position = 0, last = -1;
    for (const TeamStandingRow& t : rows) {
        if (t.points != last) ++position, last = t.points;
        const Content::Team& team = k.TeamOf(t.id);
        teams.push_back({{"id", team.id},
                         {"name", team.name},
                         {"position", position},
                         {"color1", team.color1},
                         {"color2", team.color2},
                         {"color3", team.color3},
                         {"url", team.url},
                         {"url2", team.url2},
                         {"url3", team.url3},
                         {"members", t.members},
                         {"points", t.points},
                         {"games", t.games},
                         {"distribution", total > 0 ? static_cast<double>(t.points) / total : 0.0}});
    }
    return ojson{{"txtTitle", k.Text("teamsRanking.txtTitle")},
                 {"txtAbstract", k.Text("teamsRanking.txtAbstract")},
                 {"btnLabel", k.Text("teamsRanking.btnLabel")},
                 {"totalTeamsPoints", total},
                 {"teams", teams}}
        .dump();
}

}  // namespace giostra::server::core
