#pragma once
// The plausibility bounds of the games whose plays do not replay exactly: by backend game id, the
// highest points each game's rules can give (games/gNN/BoundNN.h), and the time the server saw a
// play take, from its own clock.
#include <cstdint>
#include <optional>
#include <string_view>

#include "games/PlayBound.h"

namespace giostra::verify {

/// Seconds added to the time the server measured before the bound is read: its clock stamps whole
/// seconds at the roll and at the result (up to 1 s lost), and the roll and the result may be
/// stamped by two servers over one PostgreSQL database whose clocks differ by a little. Network
/// time and the module's pauses only lengthen the measured time.
inline constexpr int64_t kPlayTimeMarginSeconds = 3;

/// The bound of game `gameId` at the play's percentage; none for a game that replays or is
/// checked otherwise (match-three, the quiz) and for an unknown id. The snake replays a play with
/// a seed and keeps its bound for one without.
std::optional<PlayBound> BoundOf(int gameId, int percentPoints);

/// Seconds from `from` to `to`, both "YYYY-MM-DDTHH:MM:SS" as the server stamps them; none when
/// either does not parse or `to` is earlier (a clock set back, a daylight-saving hour repeated).
std::optional<int64_t> SecondsBetween(std::string_view from, std::string_view to);

}  // namespace giostra::verify
