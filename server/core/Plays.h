#pragma once
// Plays: the roll that spends a turn, the one result per play, the pending plays of the games
// list, and the question or word of a quiz or word play.
#include <cstdint>
#include <string_view>

#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/Settings.h"
#include "server/core/Clock.h"
#include "server/core/Content.h"
#include "server/core/RankBook.h"
#include "server/core/Result.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// The rules of a play, from its roll to its result.
class Plays {
public:
    Plays(const Settings& settings, const Clock& clock, const LiveContent& content, Db& db, RankBook& ranks,
          HomeCache& cache);
    /// Spends one of today's turns on a new play: its game, sponsor, multiplier and percentage.
    Result<Body> Roll(const Caller& caller);
    /// Records the points of the caller's pending play once; the same request again gets the
    /// recorded answer, other points are refused.
    /// `playLog` is what a replayable game recorded of the play; the result is checked against it
    /// (and the quiz's against its question) as `verify_results` says.
    Result<Body> SetResult(const Caller& caller, int64_t playId, int64_t points, std::string_view playLog = {});
    /// The games list with the caller's pending plays of each game.
    Result<Body> Games(const Caller& caller);
    /// The question of the caller's quiz play.
    Result<Body> Quiz(const Caller& caller, int64_t playId);
    /// A trial question from the demo bank.
    Result<Body> QuizDemo();
    /// The word of the caller's word play.
    Result<Body> Word(const Caller& caller, int64_t playId);

private:
    const Settings& settings_;
    const Clock& clock_;
    const LiveContent& content_;
    Db& db_;
    RankBook& ranks_;
    HomeCache& cache_;
};

}  // namespace giostra::server::core
