#include "server/core/Rankings.h"

#include <chrono>
#include <climits>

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

Rankings::Rankings(const Settings& settings, const LiveContent& content, Db& db, RankBook& ranks, const HomeCache& cache)
    : settings_(settings), content_(content), db_(db), ranks_(ranks), cache_(cache) {}

struct Rankings::TopRows {
    uint64_t generation;
    std::chrono::steady_clock::time_point readAt;
    std::vector<RankedPlayerRow> rows;
};

std::shared_ptr<const Rankings::TopRows> Rankings::Top(Conn& conn, int64_t season) {
    RankIndex& index = ranks_.Of(season);
    const uint64_t generation = index.TopGeneration();
    const auto now = std::chrono::steady_clock::now();
    if (auto kept = KeptTop(season)) return kept;
    // Walks the (season, points DESC, user) index: the top rows only, never every user.
    auto top = std::make_shared<TopRows>(TopRows{
        generation, now,
        QueryRecords<RankedPlayerRow>(
            conn, std::string(RankedPlayerRow::kColumns) + "ORDER BY us.points DESC, us.user_id LIMIT ?",
            {season, int64_t{settings_.rankTopSize}})});
    // Kept only if nothing moved the top while it was read: a write since the generation was
    // taken may have landed after the read.
    std::vector<int64_t> users;
    for (const RankedPlayerRow& row : top->rows) users.push_back(row.userId);
    const int64_t cutoff = static_cast<int64_t>(top->rows.size()) < settings_.rankTopSize || top->rows.empty()
                               ? INT64_MIN
                               : top->rows.back().points;
    if (index.WatchTop(generation, cutoff, std::move(users))) {
        std::lock_guard lock(topMutex_);
        tops_[season] = top;
    }
    return top;
}

std::shared_ptr<const Rankings::TopRows> Rankings::KeptTop(int64_t season) {
    const uint64_t generation = ranks_.Of(season).TopGeneration();
    std::lock_guard lock(topMutex_);
    auto it = tops_.find(season);
    if (it != tops_.end() && Holds(*it->second, generation)) return it->second;
    return nullptr;
}

bool Rankings::Holds(const TopRows& top, uint64_t generation) {
    return top.generation == generation && std::chrono::steady_clock::now() - top.readAt < std::chrono::seconds(1);
}

const std::shared_ptr<const Rankings::TopRows>& Rankings::KeptTopHere(int64_t season) {
    // Asked by every ranking on every core: the kept top's mutex and reference count would be
    // cache lines they all write.
    struct Memo {
        uint64_t owner = 0;
        int64_t season = 0;
        std::shared_ptr<const TopRows> top;
    };
    thread_local Memo memo;
    const uint64_t generation = ranks_.Of(season).TopGeneration();
    if (memo.owner == id_ && memo.season == season && memo.top && Holds(*memo.top, generation)) return memo.top;
    memo = Memo{id_, season, KeptTop(season)};
    return memo.top;
}

template <class Row>
void Rankings::WriteHead(std::string& out, const Content& k, RankIndex& index, const std::vector<Row>& top) const {
    // Written straight out: this answer is asked for often and has many rows.
    out += "{";
    AppendField(out, "txtTitle", k.Text("usersRanking.txtTitle"));
    out += ',';
    AppendField(out, "txtAbstract", k.Text("usersRanking.txtAbstract"));
    out += ',';
    AppendField(out, "btnLabel", k.Text("usersRanking.btnLabel"));
    out += ",\"ranking\":[";
    bool first = true;
    for (const Row& row : top) {
        WriteRow(out, k, index, row, first);
        first = false;
    }
}

template <class Row>
void Rankings::WriteRow(std::string& out, const Content& k, RankIndex& index, const Row& row, bool first) const {
    const Content::Team& team = k.TeamOf(row.teamId);
    out += first ? "{\"order\":" : ",{\"order\":";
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

Result<Body> Rankings::Players(const Caller& c) {
    const auto held = content_.Get();
    auto lease = db_.Acquire();
    // The top rows change only when a result reaches them or a sign-in renames or moves one of
    // their players, far less often than they are asked for; the caller's own row is one read.
    std::shared_ptr<const TopRows> top = Top(*lease, c.season);
    bool seen = false;
    for (const RankedPlayerRow& row : top->rows) seen = seen || row.userId == c.userId;
    std::optional<RankedPlayerRow> mine;
    if (!seen)
        mine = QueryRecord<RankedPlayerRow>(*lease, std::string(RankedPlayerRow::kColumns) + "AND us.user_id = ?",
                                            {c.season, c.userId});
    RankIndex& index = ranks_.Of(c.season);
    std::string out;
    WriteHead(out, *held, index, top->rows);
    if (mine) WriteRow(out, *held, index, *mine, top->rows.empty());
    out += "]}";
    return out;
}

bool Rankings::PlayersFromMemory(const Caller& c, std::string& out) {
    const Content* k = content_.Here();
    if (!k || c.season != k->seasonId) return false;
    const std::shared_ptr<const TopRows>& top = KeptTopHere(c.season);
    if (!top) return false;
    bool seen = false;
    for (const RankedPlayerRow& row : top->rows) seen = seen || row.userId == c.userId;
    const Standing* standing = nullptr;
    if (!seen) {
        // The caller's row as the home cache holds it: dropped by every write to the player.
        standing = cache_.FindHere(c.season, c.userId);
        if (!standing) return false;
    }
    RankIndex& index = ranks_.Of(c.season);
    // The answer up to its last top row is the same for every caller while the top holds (its
    // ranks move only with a total at or above the top's last, which moves the top on), so a
    // thread writes it once per kept top and content.
    struct Memo {
        uint64_t owner = 0;
        std::shared_ptr<const TopRows> top;
        std::shared_ptr<const Content> content;
        std::string head;
    };
    thread_local Memo memo;
    if (memo.owner != id_ || memo.top != top || memo.content.get() != k) {
        memo.owner = id_;
        memo.top = top;
        // A content replaced meanwhile leaves no match, and the next answer writes it again.
        memo.content = content_.Get();
        if (memo.content.get() != k) memo.content = nullptr;
        memo.head.clear();
        WriteHead(memo.head, *k, index, top->rows);
    }
    out += memo.head;
    if (standing) {
        RankedPlayerRow mine{c.userId, standing->name, standing->points, standing->gamesPlayed, standing->teamId};
        WriteRow(out, *k, index, mine, top->rows.empty());
    }
    out += "]}";
    return true;
}

Result<Body> Rankings::Teams(const Caller& c) {
    const auto held = content_.Get();
    const Content& k = *held;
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
