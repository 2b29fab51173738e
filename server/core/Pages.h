#pragma once
// The hub's read-only pages: history, FAQ, special contents, credits and the player's summary.
#include <cstdint>

#include "server/Db.h"
#include "server/Settings.h"
#include "server/core/Clock.h"
#include "server/core/Content.h"
#include "server/core/Result.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// Lists and texts read for the hub's panels.
class Pages {
public:
    Pages(const Settings& settings, const Clock& clock, const LiveContent& content, Db& db);
    /// The caller's last 30 days with results, newest first: plays and coupons won.
    Result<Body> History(const Caller& caller);
    /// The season's questions and answers.
    Result<Body> Faq(const Caller& caller);
    /// The season's special contents.
    Result<Body> EditorialList(const Caller& caller);
    /// One special content of the caller's season.
    Result<Body> EditorialDetail(const Caller& caller, int64_t contentId);
    /// The caller's credits.
    Result<Body> Credits(const Caller& caller);
    /// The caller's summary: turns left, last play, level, coupons and credits.
    Result<Body> Info(const Caller& caller);

private:
    const Settings& settings_;
    const Clock& clock_;
    const LiveContent& content_;
    Db& db_;
};

}  // namespace giostra::server::core
