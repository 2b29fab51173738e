#pragma once
// Play review: the resulted plays an operator should look at, and voiding one. The rules read
// the database only; the caller brings the rank index and the home cache along after a void.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/Db.h"
#include "server/console/Operators.h"
#include "server/console/Outcome.h"

namespace giostra::server::console {

/// What the review looks for.
struct ReviewRules {
    std::array<int, 13> maxPoints{};  ///< [1..12] the games' caps: a play at its cap is listed
    double madMultiple = 6.0;         ///< listed when points > median + this × 1.4826 × MAD of its game
    int minPlaysForRange = 20;        ///< a game needs this many resulted plays to have a usual range
    int burstPlays = 10;              ///< listed when a player results this many plays in one
                                      ///< ten-minute slice of the clock (:00 to :09 …, as
                                      ///< the game API writes result times)
    int sampleSize = 20000;           ///< the latest plays per game the range is computed from
    int limit = 200;                  ///< rows of the review at most
};

/// Why a play is listed.
enum class ReviewReason { flagged, atCap, aboveRange, burst };
/// "segnalata dalla verifica" (the result check marked it: a claim its replay or its game's bound
/// does not give, or a result it could not check), "al massimo", "fuori scala", "raffica".
const char* ReviewReasonText(ReviewReason reason);

/// One listed play.
struct ReviewItem {
    int64_t playId = 0, userId = 0, gameId = 0, points = 0, credited = 0;
    std::string player, resultAt;
    ReviewReason reason = ReviewReason::atCap;
};

/// A game's usual range over its latest resulted plays: the median and the median absolute
/// deviation (robust: a few huge scores move neither).
struct UsualRange {
    double median = 0, mad = 0;
    int64_t plays = 0;
};
/// The median and MAD of values (empty values: zeros).
UsualRange RangeOf(std::vector<int64_t> values);

/// The plays of season to review, newest first, each listed once under its first reason in the
/// order flagged by the result check, at cap, above range, burst.
std::vector<ReviewItem> PlaysToReview(Conn& conn, int64_t season, const ReviewRules& rules);

/// What a void changed, for the rank index, the home cache and other servers.
struct Voided {
    int64_t playId = 0, userId = 0, season = 0, credited = 0;
    int64_t playerPoints = 0;            ///< the player's season points after the void
    int64_t teamId = 0, teamPoints = 0;  ///< the player's team and its points after the void
    int64_t voids = 0;                   ///< the player's voided plays, this one included
};

/// Voids a resulted play in one transaction: its credited points and credits leave the player's
/// season totals and the team's points, the play is marked voided (it leaves the history), and
/// the audit log says who did it and the totals before and after. The team is the player's team
/// now. Refused: notFound (no such resulted play), exists (already voided).
Outcome<Voided> VoidPlay(Conn& conn, const Actor& actor, int64_t playId, int64_t now);

}  // namespace giostra::server::console
