/*
 * Counts a season's plays by sponsor, game and day in a single SQL query, then turns such rows
 * into CSV text. The two steps share only the row type, so the CSV keeps the order of the rows it
 * is given.
 */
#include "server/console/Reports.h"

#include <cmath>
#include <cstdio>

namespace giostra::server::console {

std::vector<SponsorReportRow> SponsorReport(Conn& conn, int64_t season, const std::string& from, const std::string& to) {
    // Voided plays still count as plays and players but not in the mean: points 10 and 20 done
    // plus 90 voided give 3 plays, mean 15, 2 resulted. Days compare as text, so an empty from
    // sorts before every date.
    Rows r = conn.Query(
        "SELECT p.sponsor_id, s.name, p.game_id, g.name, SUBSTR(p.rolled_at, 1, 10), COUNT(*), "
        "COUNT(DISTINCT p.user_id), COALESCE(AVG(CASE WHEN p.status = 'done' THEN p.points END), 0), "
        "COUNT(CASE WHEN p.status = 'done' THEN 1 END) "
        "FROM plays p JOIN sponsors s ON s.id = p.sponsor_id JOIN games g ON g.id = p.game_id "
        "WHERE p.season_id = ? AND SUBSTR(p.rolled_at, 1, 10) >= ? AND SUBSTR(p.rolled_at, 1, 10) <= ? "
        "GROUP BY p.sponsor_id, s.name, p.game_id, g.name, SUBSTR(p.rolled_at, 1, 10) "
        "ORDER BY SUBSTR(p.rolled_at, 1, 10), p.sponsor_id, p.game_id",
        {season, from, to.empty() ? std::string("9999-12-31") : to});
    std::vector<SponsorReportRow> out;
    for (size_t i = 0; i < r.size(); ++i)
        out.push_back({r.Int(i, 0), r.Int(i, 2), r.Text(i, 1), r.Text(i, 3), r.Text(i, 4), r.Int(i, 5), r.Int(i, 6),
                       r.Real(i, 7), r.Int(i, 8)});
    return out;
}

namespace {

std::string Cell(const std::string& text) {
    std::string v = text;
    if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' || v[0] == '\t' || v[0] == '\r'))
        v = "'" + v;
    // Quoting comes after the apostrophe, so that it lands inside the quotes: =1,2 becomes
    // "'=1,2".
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string q = "\"";
    for (char c : v) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

}  // namespace

std::string SponsorReportCsv(const std::vector<SponsorReportRow>& rows) {
    std::string out = "sponsor,gioco,giorno,giocate,giocatori,punti_medi\r\n";
    for (const auto& r : rows) {
        char mean[32];
        // Rounding first sends halves away from zero: 24.25 becomes 243 / 10 = 24.3.
        std::snprintf(mean, sizeof mean, "%.1f", std::round(r.meanPoints * 10) / 10);
        out += Cell(r.sponsor) + "," + Cell(r.game) + "," + r.day + "," + std::to_string(r.plays) + "," +
               std::to_string(r.players) + "," + mean + "\r\n";
    }
    return out;
}

}  // namespace giostra::server::console
