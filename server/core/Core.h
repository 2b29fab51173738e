#pragma once
// The rules of the game service, apart from any transport: content, tokens, the home answer,
// plays, rankings and pages over the database, each answering a value or a domain error.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/Settings.h"
#include "server/core/Accounts.h"
#include "server/core/ChangeFeed.h"
#include "server/core/Clock.h"
#include "server/core/Content.h"
#include "server/core/HomeAnswer.h"
#include "server/core/Pages.h"
#include "server/core/Plays.h"
#include "server/core/RankBook.h"
#include "server/core/Rankings.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// Every part of the rules, wired together over one database. The operations are thread-safe;
/// those that touch the database may block and are meant for database worker threads.
class Core {
public:
    Core(Settings settings, Db& db);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    /// Loads the content and primes the rank index; starts following other servers' writes on
    /// PostgreSQL. Returns false with a one-line *error when the database is unusable.
    bool Start(std::string* error);
    /// Stops following other servers.
    void Stop();

    /// Whether writes are committed in groups, so that a write mostly waits for its batch
    /// rather than working.
    bool BatchesWrites() const { return db_.BatchesWrites(); }
    /// The settings in force.
    const Settings& GetSettings() const { return settings_; }
    /// The service's tokens.
    const Tokens& GetTokens() const { return tokens_; }
    /// Sign-in, refresh, home (after Start).
    Accounts& GetAccounts() { return *accounts_; }
    /// The home answer, also from memory (after Start).
    HomeAnswers& GetHomeAnswers() { return *answers_; }
    /// Rolls, results, quiz and words (after Start).
    Plays& GetPlays() { return *plays_; }
    /// The rankings (after Start).
    Rankings& GetRankings() { return *rankings_; }
    /// The hub's pages (after Start).
    Pages& GetPages() { return *pages_; }
    /// The database, for the operator console's rules.
    Db& GetDb() { return db_; }
    /// The content in force (after Start).
    std::shared_ptr<const Content> GetContent() const { return content_.Get(); }
    /// The rank indexes, for the console's rankings.
    RankBook& GetRanks() { return ranks_; }

    /// Reads the content again and puts it in force, with every answer built from it: after an
    /// operator's committed edit here, or another server's (its notification). The home cache
    /// is emptied. False with a one-line *error when the database's content is unusable; the
    /// content in force stays then.
    bool ReloadContent(std::string* error);
    /// After a committed void on this server: the player's total and the team's went down
    /// (change is the void's notification, kind lowered).
    void PointsLowered(const Change& change);

private:
    void Apply(const Change& change);
    /// Reads the season's team totals into memory if a result was told since the last read.
    void RefreshTeamPoints(int64_t season);
    void Wire();

    Settings settings_;
    Db& db_;
    Clock clock_;
    Tokens tokens_;
    LiveContent content_;
    std::mutex reloadMutex_;  // one reload at a time
    RankBook ranks_;
    HomeCache cache_;
    std::unique_ptr<HomeAnswers> answers_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<Plays> plays_;
    std::unique_ptr<Rankings> rankings_;
    std::unique_ptr<Pages> pages_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> teamPointsBehind_{false};  ///< a result was told since the team totals were read
    std::chrono::steady_clock::time_point teamPointsReadAt_;  ///< the follower's last read of them
    std::thread follower_;
};

}  // namespace giostra::server::core
