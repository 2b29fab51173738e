/*
 * Answers the hub's read-only panels: each method borrows a connection, reads rows for the
 * caller's season and sets them out with texts of the current content as one JSON body. A list
 * with no rows still gives a body with an empty array, while a missing single record ends in a
 * Fault. The row structs take their columns by position, so a struct and its SELECT have to change
 * together. Keys appear in the order written here, because the JSON type is the ordered one.
 */
#include "server/core/Pages.h"

#include <algorithm>

namespace giostra::server::core {

using ojson = nlohmann::ordered_json;

namespace {

// Each Read call on the reader takes the next column. Braces evaluate their elements from left to
// right, which is what ties the field order to the SELECT; a constructor call with parentheses
// would not promise that order.
struct DayRow {
    std::string day;
    static DayRow Read(RowReader& r) { return {r.Text()}; }
};

struct PlayedRow {
    std::string day, at;
    int64_t gameId, credited;
    static PlayedRow Read(RowReader& r) { return {r.Text(), r.Text(), r.Int(), r.Int()}; }
};

struct CouponWonRow {
    std::string day, at, name;
    static CouponWonRow Read(RowReader& r) { return {r.Text(), r.Text(), r.Text()}; }
};

struct FaqRow {
    std::string question, answer;
    static FaqRow Read(RowReader& r) { return {r.Text(), r.Text()}; }
};

struct EditorialRow {
    int64_t id;
    std::string imageUrl;
    int64_t groupId;
    std::string title, description, poweredBy, backgroundUrl, imageListUrl, btnLabel;
    static EditorialRow Read(RowReader& r) {
        return {r.Int(), r.Text(), r.Int(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text(), r.Text()};
    }
};

struct EditorialDetailRow {
    std::string imageUrl, title, description;
    static EditorialDetailRow Read(RowReader& r) { return {r.Text(), r.Text(), r.Text()}; }
};

struct CreditsRow {
    int64_t credits;
    static CreditsRow Read(RowReader& r) { return {r.Int()}; }
};

// turnsUsed counts for turnsDay alone: once that day is over the number is stale and must not be
// subtracted from a new day's turns.
struct SummaryRow {
    std::string name;
    int64_t points, credits;
    std::string turnsDay;
    int64_t turnsUsed;
    std::string lastPlayAt;
    static SummaryRow Read(RowReader& r) { return {r.Text(), r.Int(), r.Int(), r.Text(), r.Int(), r.Text()}; }
};

struct CountRow {
    int64_t count;
    static CountRow Read(RowReader& r) { return {r.Int()}; }
};

}  // namespace

// Only references are kept, so the four objects passed in have to outlive the Pages.
Pages::Pages(const Settings& settings, const Clock& clock, const LiveContent& content, Db& db)
    : settings_(settings), clock_(clock), content_(content), db_(db) {}

// Three queries fetch the days, the plays and the coupons, and the grouping by day is done in
// memory. The days come from finished plays, so a coupon dated on a day without one is not listed.
Result<Body> Pages::History(const Caller& c) {
    const auto held = content_.Get();
    const Content& k = *held;
    auto lease = db_.Acquire();
    // The last 30 days with activity, newest first; plays and coupons of a day by time.
    auto days = QueryRecords<DayRow>(*lease,
                                     "SELECT DISTINCT result_day FROM plays WHERE user_id = ? AND season_id = ? "
                                     "AND status = 'done' AND result_day <> '' ORDER BY result_day DESC LIMIT 30",
                                     {c.userId, c.season});
    // Days are compared as text, year first. With no days, "9999" sorts above any ordinary date,
    // so the two queries below find nothing and the list stays empty.
    std::string oldest = days.empty() ? "9999" : days.back().day;
    auto plays = QueryRecords<PlayedRow>(*lease,
                                         "SELECT result_day, result_at, game_id, credited FROM plays WHERE user_id = ? "
                                         "AND season_id = ? AND status = 'done' AND result_day >= ? ORDER BY "
                                         "result_at DESC, id DESC",
                                         {c.userId, c.season, oldest});
    auto coupons = QueryRecords<CouponWonRow>(*lease,
                                              "SELECT uc.won_day, uc.won_at, c.name FROM user_coupons uc JOIN coupons c "
                                              "ON c.id = uc.coupon_id WHERE uc.user_id = ? AND uc.season_id = ? AND "
                                              "uc.won_day >= ? ORDER BY uc.won_at DESC",
                                              {c.userId, c.season, oldest});
    ojson items = ojson::array();
    for (const DayRow& d : days) {
        const std::string& day = d.day;
        std::vector<std::pair<std::string, ojson>> entries;
        for (const PlayedRow& p : plays)
            if (p.day == day) {
                // A play whose game is no longer in the content keeps its entry and its points,
                // with an empty name.
                auto g = k.games.find(p.gameId);
                entries.push_back({p.at,
                                   {{"type", "game"},
                                    {"name", g == k.games.end() ? "" : g->second.labelText + g->second.labelName},
                                    {"points", std::to_string(p.credited)}}});
            }
        for (const CouponWonRow& cp : coupons)
            if (cp.day == day) entries.push_back({cp.at, {{"type", "coupon"}, {"name", cp.name}, {"points", ""}}});
        // The sort must be stable: SetResult stamps a play and the coupons it wins with the same
        // time. Plays were added first, so on such a tie the play stays above its coupon, and
        // plays of one instant keep the query's order.
        std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first > b.first; });
        ojson list = ojson::array();
        for (auto& e : entries) list.push_back(e.second);
        // Turns the stored day round for display: "2024-03-09" becomes "09/03/2024". A value of
        // another length is shown as it is, which also keeps substr within the string.
        std::string shown =
            day.size() == 10 ? day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4) : day;
        items.push_back({{"date", shown}, {"list", list}});
    }
    return ojson{{"txtTitle", k.Text("history.txtTitle")},
                 {"txtAbstract", k.Text("history.txtAbstract")},
                 {"btnLabel", k.Text("history.btnLabel")},
                 {"txtLabelEmpty", k.Text("history.txtLabelEmpty")},
                 {"items", items}}
        .dump();
}

Result<Body> Pages::Faq(const Caller& c) {
    auto lease = db_.Acquire();
    ojson questions = ojson::array();
    for (const FaqRow& f :
         QueryRecords<FaqRow>(*lease, "SELECT question, answer FROM faq WHERE season_id = ? ORDER BY position", {c.season}))
        questions.push_back({{"answer", f.answer}, {"question", f.question}});
    return ojson{{"txtTitle", content_.Get()->Text("faq.txtTitle")},
                 {"btnLabel", content_.Get()->Text("faq.btnLabel")},
                 {"questions", questions}}
        .dump();
}

Result<Body> Pages::EditorialList(const Caller& c) {
    auto lease = db_.Acquire();
    ojson items = ojson::array();
    for (const EditorialRow& e : QueryRecords<EditorialRow>(
             *lease,
             "SELECT id, image_url, group_id, title, description, powered_by, background_url, "
             "image_list_url, btn_label FROM editorial WHERE season_id = ? ORDER BY position, id",
             {c.season}))
        items.push_back({{"id", e.id},
                         {"imageUrl", e.imageUrl},
                         {"groupId", e.groupId},
                         {"title", e.title},
                         {"description", e.description},
                         {"poweredBy", e.poweredBy},
                         {"backgroundUrl", e.backgroundUrl},
                         {"imageListUrl", e.imageListUrl},
                         {"btnLabel", e.btnLabel}});
    return ojson{{"items", items},
                 {"txtTitle", content_.Get()->Text("editorial.txtTitle")},
                 {"txtLabelEmpty", content_.Get()->Text("editorial.txtLabelEmpty")},
                 {"bntLabel", content_.Get()->Text("editorial.bntLabel")}}
        .dump();
}

// The season is part of the lookup, so an id that belongs to another season is answered with
// noContent, like an id that does not exist.
Result<Body> Pages::EditorialDetail(const Caller& c, int64_t id) {
    auto lease = db_.Acquire();
    auto e = QueryRecord<EditorialDetailRow>(
        *lease, "SELECT image_url, title, description FROM editorial WHERE id = ? AND season_id = ?", {id, c.season});
    if (!e) return Fault::noContent;
    return ojson{{"imageUrl", e->imageUrl}, {"title", e->title}, {"description", e->description}}.dump();
}

// A caller without a row for the season gets badToken rather than a balance of zero. The credits
// are sent as a string here, whereas Info sends them as a number.
Result<Body> Pages::Credits(const Caller& c) {
    auto lease = db_.Acquire();
    auto u = QueryRecord<CreditsRow>(*lease, "SELECT credits FROM user_seasons WHERE user_id = ? AND season_id = ?",
                                     {c.userId, c.season});
    if (!u) return Fault::badToken;
    const auto held = content_.Get();
    const Content& k = *held;
    return ojson{{"title", k.Text("credits.title")},
                 {"description", k.Text("credits.description")},
                 {"txtAbstract", k.Text("credits.txtAbstract")},
                 {"textCredits", k.Text("credits.textCredits")},
                 {"credits", std::to_string(u->credits)},
                 {"labelButton", k.Text("credits.labelButton")}}
        .dump();
}

// The join needs both the user and their row for the season; if either is missing the answer is
// badToken.
Result<Body> Pages::Info(const Caller& c) {
    auto lease = db_.Acquire();
    auto u = QueryRecord<SummaryRow>(*lease,
                                     "SELECT u.name, us.points, us.credits, us.turns_day, us.turns_used, "
                                     "us.last_play_at FROM users u JOIN user_seasons us ON us.user_id = u.id "
                                     "WHERE u.id = ? AND us.season_id = ?",
                                     {c.userId, c.season});
    if (!u) return Fault::badToken;
    // COUNT gives a row even when there are no coupons; the 0 used below only covers an empty
    // optional.
    auto coupons = QueryRecord<CountRow>(*lease, "SELECT COUNT(*) FROM user_coupons WHERE user_id = ? AND season_id = ?",
                                         {c.userId, c.season});
    const auto held = content_.Get();
    const Content& k = *held;
    // Nothing resets turns_used at midnight; Roll does it with the first roll of a day. With 5
    // turns a day and 2 used, this gives 3 if turnsDay is today and 5 if it is an earlier day. The
    // lower bound matters when the daily limit drops below what was already used: limit 3 with 5
    // used gives 0, not -2.
    int64_t left = u->turnsDay == clock_.Today() ? std::max<int64_t>(0, k.turnsPerDay - u->turnsUsed) : k.turnsPerDay;
    // The level is derived from the points by whole division and is not stored: 9999 points are
    // level 1, 10000 are level 2 and 25000 are level 3.
    return ojson{{"mondoCorrente", c.season},
                 {"numGiocate", left},
                 {"dataUltimaGiocata", u->lastPlayAt},
                 {"level", 1 + u->points / 10000},
                 {"numCoupons", coupons ? coupons->count : 0},
                 {"numCredits", u->credits},
                 {"statusUser", k.Text("info.statusUser")},
                 {"statusMondo", k.Text("info.statusMondo")},
                 {"name", u->name},
                 {"endMondo", k.seasonEnd}}
        .dump();
}

}  // namespace giostra::server::core
