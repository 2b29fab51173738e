#pragma once
// Sign-in, token refresh, the home call, and the check that a token's player still exists.
#include <string>

#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/Settings.h"
#include "server/core/Clock.h"
#include "server/core/Content.h"
#include "server/core/HomeAnswer.h"
#include "server/core/RankBook.h"
#include "server/core/Result.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// The players' sessions: created from the host application's token, refreshed by rotation.
class Accounts {
public:
    Accounts(const Settings& settings, const Clock& clock, const LiveContent& content, const Tokens& tokens, Db& db,
             HomeCache& cache, HomeAnswers& answers, RankBook& ranks);
    /// Signs a player in with the host application's token: creates the player on the first
    /// sign-in, follows a team move, opens a new refresh family; the sign-in answer.
    Result<Body> SignIn(const std::string& hostToken);
    /// Moves a refresh family on by one generation: the new token pair.
    Result<Body> Refresh(const std::string& refreshToken);
    /// The home answer read from the database, with the pair the caller holds.
    Result<Body> Home(const Caller& caller);
    /// Refuses a verified caller whose player the database does not hold (restored from an
    /// older copy, or removed and seeded again), so the module signs in again. Each thread asks
    /// the database once per player.
    Refusal CheckKnown(const Caller& caller);

private:
    const Settings& settings_;
    const Clock& clock_;
    const LiveContent& content_;
    const Tokens& tokens_;
    Db& db_;
    HomeCache& cache_;
    HomeAnswers& answers_;
    RankBook& ranks_;
};

}  // namespace giostra::server::core
