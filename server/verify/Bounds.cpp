#include "server/verify/Bounds.h"

#include <charconv>
#include <ctime>

#include "games/GameIds.h"
#include "games/g01/Bound01.h"
#include "games/g02/Bound02.h"
#include "games/g04/Bound04.h"
#include "games/g05/Bound05.h"
#include "games/g06/Bound06.h"
#include "games/g07/Bound07.h"
#include "games/g08/Bound08.h"
#include "games/g09/Bound09.h"
#include "games/g11/Bound11.h"
#include "games/g12/Bound12.h"

namespace giostra::verify {
namespace {

using BoundOfPercent = PlayBound (*)(int percentPoints);

// Indexed by backend game id (entry i is id i + 1); match-three (10) replays and the quiz (6) is
// checked against its question, so they have none; the snake (11) replays a seeded play, and its
// bound holds a play with no seed.
constexpr BoundOfPercent kBounds[kLastGameId] = {
    PlayBound01,  // 1 the lane runner
    PlayBound02,  // 2 archery
    PlayBound05,  // 3 the can knockdown
    PlayBound06,  // 4 the coin drop
    PlayBound04,  // 5 the tilting maze
    nullptr,      // 6 the quiz
    PlayBound07,  // 7 the bubble game
    PlayBound08,  // 8 the word game
    PlayBound09,  // 9 the ring game
    nullptr,      // 10 match-three
    PlayBound11,  // 11 the snake (a play with no seed)
    PlayBound12,  // 12 fruit picking
};

std::optional<int64_t> EpochOfWallTime(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS", read as if it were UTC: both ends of a duration are read alike, so
    // the difference is the wall clock's.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int parts[6];
    const size_t at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        const char* b = text.data() + at[i];
        auto [end, ec] = std::from_chars(b, b + len[i], parts[i]);
        if (ec != std::errc{} || end != b + len[i]) return std::nullopt;
    }
    tm t{};
    t.tm_year = parts[0] - 1900, t.tm_mon = parts[1] - 1, t.tm_mday = parts[2];
    t.tm_hour = parts[3], t.tm_min = parts[4], t.tm_sec = parts[5];
    return static_cast<int64_t>(timegm(&t));
}

}  // namespace

std::optional<PlayBound> BoundOf(int gameId, int percentPoints) {
    if (!IsGameId(gameId) || !kBounds[gameId - 1]) return std::nullopt;
    return kBounds[gameId - 1](percentPoints);
}

std::optional<int64_t> SecondsBetween(std::string_view from, std::string_view to) {
    const auto a = EpochOfWallTime(from), b = EpochOfWallTime(to);
    if (!a || !b || *b < *a) return std::nullopt;
    return *b - *a;
}

}  // namespace giostra::verify
