#pragma once
// The sponsor report: per sponsor, game and day, the plays rolled with the sponsor (each shows
// it), the players they reached and the mean points of those resulted; as rows and as CSV.
#include <cstdint>
#include <string>
#include <vector>

#include "server/Db.h"

namespace giostra::server::console {

/// One row of the report.
struct SponsorReportRow {
    int64_t sponsorId = 0, gameId = 0;
    std::string sponsor, game, day;  ///< day: YYYY-MM-DD of the roll
    int64_t plays = 0;               ///< plays rolled with the sponsor
    int64_t players = 0;             ///< distinct players among them
    double meanPoints = 0;           ///< mean points of those resulted (voided ones left out); 0 if none
    int64_t resulted = 0;            ///< how many of them have a (not voided) result
};

/// The report of season over the days from … to (inclusive, YYYY-MM-DD; empty: no bound), by
/// day, then sponsor id, then game id.
std::vector<SponsorReportRow> SponsorReport(Conn& conn, int64_t season, const std::string& from, const std::string& to);

/// The report as CSV (UTF-8, ',' separated, CR LF, a header line). A text cell that a
/// spreadsheet would read as a formula (= + - @ first) gets a leading apostrophe.
std::string SponsorReportCsv(const std::vector<SponsorReportRow>& rows);

}  // namespace giostra::server::console
