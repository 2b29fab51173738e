/*
 * Lists the resulted plays that deserve a look and takes one back on request. The listing runs
 * four searches in turn, merges them by play id, then sorts and cuts the result. Voiding works in
 * one transaction: it checks the play's status, lowers the player's and the team's totals, marks
 * the play, writes the audit entry and publishes the change. Both sides meet in the status column,
 * since every search asks for 'done' and so a voided play drops out of the list.
 */
#include "server/console/Review.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "server/core/ChangeFeed.h"

namespace giostra::server::console {

const char* ReviewReasonText(ReviewReason reason) {
    switch (reason) {
        case ReviewReason::flagged: return "segnalata dalla verifica";
        case ReviewReason::atCap: return "al massimo";
        case ReviewReason::aboveRange: return "fuori scala";
        case ReviewReason::burst: return "raffica";
    }
    // Reached only by a value outside the enum.
    return "";
}

namespace {

// Reorders v. After nth_element nothing before mid is larger than v[mid], so for an even count the
// largest of that front part is the lower middle value: {1, 9, 3, 5} gives hi 5, lo 3 and median
// 4.
double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    double hi = v[mid];
    if (v.size() % 2) return hi;
    double lo = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lo + hi) / 2;
}

// ItemOf reads these columns by position, so a change of their order must be made in both places.
// The text stops after the join so that each search can append its own WHERE.
const char* kItemColumns =
    "SELECT p.id, p.user_id, p.game_id, p.points, p.credited, u.name, p.result_at FROM plays p "
    "JOIN users u ON u.id = p.user_id ";

ReviewItem ItemOf(const Rows& r, size_t i, ReviewReason reason) {
    return ReviewItem{r.Int(i, 0), r.Int(i, 1), r.Int(i, 2), r.Int(i, 3), r.Int(i, 4), r.Text(i, 5), r.Text(i, 6), reason};
}

}  // namespace

UsualRange RangeOf(std::vector<int64_t> values) {
    UsualRange out;
    out.plays = static_cast<int64_t>(values.size());
    if (values.empty()) return out;
    std::vector<double> v(values.begin(), values.end());
    out.median = Median(v);
    // The deviations overwrite the values in place, which is fine as the median is already saved.
    // For {10, 12, 14, 100} the median is 13, the deviations are 3, 1, 1 and 87, and the MAD is 2.
    for (double& x : v) x = std::fabs(x - out.median);
    out.mad = Median(v);
    return out;
}

std::vector<ReviewItem> PlaysToReview(Conn& conn, int64_t season, const ReviewRules& rules) {
    std::vector<ReviewItem> items;
    std::set<int64_t> listed;
    // The first search to find a play sets its reason, so the order of the searches below is the
    // order of precedence: a flagged play that is also at its cap stays flagged.
    auto add = [&](ReviewItem item) {
        if (listed.insert(item.playId).second) items.push_back(std::move(item));
    };
    const int64_t limit = rules.limit;
    Rows flagged = conn.Query(std::string(kItemColumns) +
                                  "WHERE p.season_id = ? AND p.status = 'done' AND p.flagged = 1 ORDER BY p.id DESC LIMIT ?",
                              {season, limit});
    for (size_t i = 0; i < flagged.size(); ++i) add(ItemOf(flagged, i, ReviewReason::flagged));
    // Game ids index maxPoints directly and slot 0 is skipped. The array starts zeroed, so a cap
    // the caller leaves unset lists every resulted play with 0 points or more, up to the limit.
    for (int64_t game = 1; game <= 12; ++game) {
        Rows capped = conn.Query(std::string(kItemColumns) +
                                     "WHERE p.season_id = ? AND p.game_id = ? AND p.status = 'done' AND p.points >= ? "
                                     "ORDER BY p.id DESC LIMIT ?",
                                 {season, game, static_cast<int64_t>(rules.maxPoints[game]), limit});
        for (size_t i = 0; i < capped.size(); ++i) add(ItemOf(capped, i, ReviewReason::atCap));
    }
    for (int64_t game = 1; game <= 12; ++game) {
        Rows sample = conn.Query(
            "SELECT points FROM plays WHERE season_id = ? AND game_id = ? AND status = 'done' ORDER BY id DESC LIMIT ?",
            {season, game, static_cast<int64_t>(rules.sampleSize)});
        // Too few plays give no usable range. A sampleSize below minPlaysForRange would therefore
        // switch this search off for all games.
        if (static_cast<int>(sample.size()) < rules.minPlaysForRange) continue;
        std::vector<int64_t> points;
        for (size_t i = 0; i < sample.size(); ++i) points.push_back(sample.Int(i, 0));
        UsualRange range = RangeOf(std::move(points));
        // 1.4826 × MAD estimates the standard deviation of normal scores; with no spread at all
        // (every play the same) a score above the median by at least one point is already unusual.
        double spread = std::max(1.4826 * range.mad, 1.0);
        // Points are whole numbers, so "> floor(x)" selects the same plays as "> x". With median
        // 100, MAD 10 and the default multiple 6, the spread is 14.826 and the bound 188.956, cut
        // to 188: a play of 189 is listed.
        auto above = static_cast<int64_t>(std::floor(range.median + rules.madMultiple * spread));
        Rows high = conn.Query(std::string(kItemColumns) +
                                   "WHERE p.season_id = ? AND p.game_id = ? AND p.status = 'done' AND p.points > ? "
                                   "ORDER BY p.id DESC LIMIT ?",
                               {season, game, above, limit});
        for (size_t i = 0; i < high.size(); ++i) add(ItemOf(high, i, ReviewReason::aboveRange));
    }
    // Bursts: result times are ISO 8601 text, so the first 15 characters ("2026-12-24T10:2")
    // name a ten-minute slice of the clock.
    Rows bursts = conn.Query(
        "SELECT user_id, SUBSTR(result_at, 1, 15) FROM plays WHERE season_id = ? AND status = 'done' "
        "GROUP BY user_id, SUBSTR(result_at, 1, 15) HAVING COUNT(*) >= ? LIMIT ?",
        {season, static_cast<int64_t>(rules.burstPlays), limit});
    // The grouped query yields only player and slice, so the plays themselves are fetched here,
    // one query per burst.
    for (size_t b = 0; b < bursts.size(); ++b) {
        Rows plays = conn.Query(std::string(kItemColumns) +
                                    "WHERE p.season_id = ? AND p.user_id = ? AND p.status = 'done' "
                                    "AND SUBSTR(p.result_at, 1, 15) = ? ORDER BY p.id DESC LIMIT ?",
                                {season, bursts.Int(b, 0), bursts.Text(b, 1), limit});
        for (size_t i = 0; i < plays.size(); ++i) add(ItemOf(plays, i, ReviewReason::burst));
    }
    // Items arrive grouped by search, so they must be sorted before the cut; otherwise the cut
    // would drop the later reasons rather than the oldest plays.
    std::stable_sort(items.begin(), items.end(), [](const ReviewItem& a, const ReviewItem& b) { return a.playId > b.playId; });
    if (items.size() > static_cast<size_t>(rules.limit)) items.resize(static_cast<size_t>(rules.limit));
    return items;
}

Outcome<Voided> VoidPlay(Conn& conn, const Actor& actor, int64_t playId, int64_t now) {
    return InTransaction(conn, [&]() -> Outcome<Voided> {
        Rows p = conn.Query(std::string("SELECT user_id, season_id, status, credited, credits_earned, game_id, points "
                                        "FROM plays WHERE id = ?") +
                                conn.ForUpdate(),
                            {playId});
        // A play in any other state has no result to take back and is answered as if it did not
        // exist.
        if (p.empty() || (p.Text(0, 2) != "done" && p.Text(0, 2) != "voided")) return Refused::notFound;
        if (p.Text(0, 2) == "voided") return Refusal{Refused::exists, "giocata già annullata", 0};
        Voided v;
        v.playId = playId;
        v.userId = p.Int(0, 0);
        v.season = p.Int(0, 1);
        v.credited = p.Int(0, 3);
        int64_t credits = p.Int(0, 4);
        // Read before the update, because the audit entry needs the old totals and RETURNING gives
        // only the new ones.
        Rows before = conn.Query("SELECT points, credits, team_id FROM user_seasons WHERE user_id = ? AND season_id = ?",
                                 {v.userId, v.season});
        if (before.empty()) return Refused::notFound;
        Rows us = conn.Query(
            "UPDATE user_seasons SET points = points - ?, credits = credits - ?, games_played = games_played - 1, "
            "voids = voids + 1 WHERE user_id = ? AND season_id = ? RETURNING points, credits, team_id, voids",
            {v.credited, credits, v.userId, v.season});
        v.playerPoints = us.Int(0, 0);
        v.teamId = us.Int(0, 2);
        v.voids = us.Int(0, 3);
        // Both totals drop by the credited amount, not by the play's points, which are stored
        // separately.
        conn.Query("UPDATE teams SET points = points - ?, games = games - 1 WHERE id = ?", {v.credited, v.teamId});
        // The team's total is its row's points plus its parts' (team_totals).
        Rows t = conn.Query("SELECT points FROM team_totals WHERE id = ?", {v.teamId});
        // Read after the update, so this is the new total, and the audit entry gets the old one by
        // adding credited back: 960 after a void of 40 is logged as 1000 before. Without a row the
        // published change carries -1, since 0 can be a real total.
        v.teamPoints = t.empty() ? 0 : t.Int(0, 0);
        // From here a second void of the same play is refused as exists, so its points cannot be
        // taken off twice.
        conn.Query("UPDATE plays SET status = 'voided' WHERE id = ?", {playId});
        Audit(conn, actor, "play.void", "play " + std::to_string(playId),
              {{"status", "done"}, {"user", v.userId}, {"game", p.Int(0, 5)}, {"points", p.Int(0, 6)},
               {"credited", v.credited}, {"playerPoints", before.Int(0, 0)}, {"playerCredits", before.Int(0, 1)},
               {"teamPoints", v.teamPoints + v.credited}},
              {{"status", "voided"}, {"playerPoints", v.playerPoints}, {"playerCredits", us.Int(0, 1)},
               {"teamPoints", v.teamPoints}},
              now);
        // Every server lowers the player's total in its rank index and drops what it keeps of
        // the player, once this commits.
        core::PublishChange(conn, core::Change{core::Change::Kind::lowered, v.season, v.userId, v.playerPoints,
                                               v.teamId, t.empty() ? -1 : v.teamPoints, v.voids});
        return v;
    });
}

}  // namespace giostra::server::console
