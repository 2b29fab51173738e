/*
 * Turns a change into one short line of text and back, and sends it on the database's notification
 * channel. The letter in front tells the kinds apart, while a result has none and starts with its
 * season number. Encoder and decoder must change together, since the fields are known only by
 * their position.
 */
#include "server/core/ChangeFeed.h"

#include <cstdio>

namespace giostra::server::core {

std::string EncodeChange(const Change& c) {
    std::string season = std::to_string(c.season), user = std::to_string(c.userId);
    switch (c.kind) {
        case Change::Kind::player: return "u:" + season + ":" + user;
        case Change::Kind::members: return "m:" + season + ":" + user;
        case Change::Kind::content: return "c:" + season;
        case Change::Kind::lowered: {
            std::string note = "v:" + season;
            note.append(":").append(user).append(":").append(std::to_string(c.points));
            note.append(":").append(std::to_string(c.teamId)).append(":").append(std::to_string(c.teamPoints));
            note.append(":").append(std::to_string(c.voids));
            return note;
        }
        case Change::Kind::result: break;
    }
    // Season 3, player 7, 120 points gives "3:7:120"; with team 2 at 900 it is "3:7:120:2:900".
    // One void and no known team total gives "3:7:120:0:-1:1", the filler keeping the void count
    // sixth.
    std::string note = season + ":" + user + ":" + std::to_string(c.points);
    // A player with no voided play keeps the short forms; the voids come sixth, after the team's
    // fields (-1 for a total not known).
    if (c.teamPoints >= 0 || c.voids > 0) {
        // Appended piece by piece: g++ 12 sees a false overlap in ":" + std::to_string(…).
        note.append(":").append(std::to_string(c.teamId)).append(":").append(std::to_string(c.teamPoints));
    }
    if (c.voids > 0) note.append(":").append(std::to_string(c.voids));
    return note;
}

std::optional<Change> DecodeChange(const std::string& payload) {
    long long season = 0, user = 0, points = 0, team = 0, teamPoints = 0, voids = 0;
    if (std::sscanf(payload.c_str(), "u:%lld:%lld", &season, &user) == 2)
        return Change{Change::Kind::player, season, user};
    if (std::sscanf(payload.c_str(), "m:%lld:%lld", &season, &user) == 2)
        return Change{Change::Kind::members, season, user};
    // Five numbers are enough: a text without the void count is read as 0 voids.
    if (int n = std::sscanf(payload.c_str(), "v:%lld:%lld:%lld:%lld:%lld:%lld", &season, &user, &points, &team,
                            &teamPoints, &voids);
        n >= 5)
        return Change{Change::Kind::lowered, season, user, points, team, teamPoints, n == 6 ? voids : 0};
    if (std::sscanf(payload.c_str(), "c:%lld", &season) == 1) return Change{Change::Kind::content, season};
    // Tried last, as the form without a letter. A text starting with a letter fails at the first
    // number, so it can't be taken for a result.
    int n = std::sscanf(payload.c_str(), "%lld:%lld:%lld:%lld:%lld:%lld", &season, &user, &points, &team, &teamPoints,
                        &voids);
    if (n < 3) return std::nullopt;
    Change c{Change::Kind::result, season, user, points};
    // Four numbers would be a team without its total, so the team is dropped and teamPoints stays
    // -1.
    if (n >= 5) c.teamId = team, c.teamPoints = teamPoints;
    if (n == 6) c.voids = voids;
    return c;
}

void PublishChange(Conn& conn, const Change& change) {
    if (conn.IsPostgres()) conn.Publish(kChangeChannel, EncodeChange(change));  // one server on SQLite
}

std::vector<Change> DecodeChanges(std::string_view payload) {
    std::vector<Change> out;
    while (!payload.empty()) {
        const size_t end = payload.find('\n');
        // Copied into a string because sscanf needs a terminating zero, which a view into the
        // middle of the payload lacks.
        if (auto c = DecodeChange(std::string(payload.substr(0, end)))) out.push_back(*c);
        // The last line may have no newline. Without this break, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would never end.
        if (end == std::string_view::npos) break;
        payload.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace giostra::server::core
