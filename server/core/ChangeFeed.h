#pragma once
// What a write tells the other servers on one database, on the PostgreSQL channel
// "giostra_ranks" (sent in the write's transaction, so it arrives once the write is committed;
// the changes of one transaction in one notification, one a line):
//   S:U:P[:T:TP]  a result: player U of season S now has P points (team T has TP)
//   u:S:U         player U's home answer changed (a roll, a sign-in)
//   m:S:U         the same, and team memberships changed (a new player or a team move)
//   v:S:U:P:T:TP  a voided play: player U of season S now has P points (fewer), team T has TP
//   c:S           the content changed (an operator's edit): read it again
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Db.h"

namespace giostra::server::core {

/// One write, as the other servers learn of it.
struct Change {
    enum class Kind { result, player, members, lowered, content };
    Kind kind = Kind::player;
    int64_t season = 0;
    int64_t userId = 0;
    int64_t points = 0;       ///< result, lowered: the player's new season total
    int64_t teamId = 0;       ///< result, lowered: the player's team, when teamPoints is known
    int64_t teamPoints = -1;  ///< result, lowered: the team's new total; -1 when not known
    int64_t voids = 0;        ///< result, lowered: the player's voided plays when it committed
};

/// The notification text of a change.
std::string EncodeChange(const Change& change);
/// The change a notification text tells; nothing for a text of another form.
std::optional<Change> DecodeChange(const std::string& payload);
/// The changes of one notification (one a line); lines of another form are skipped.
std::vector<Change> DecodeChanges(std::string_view payload);
/// Sends change to the other servers inside conn's open transaction (PostgreSQL only: a
/// SQLite database has one server).
void PublishChange(Conn& conn, const Change& change);

/// The notification channel every server follows.
inline constexpr const char* kChangeChannel = "giostra_ranks";

}  // namespace giostra::server::core
