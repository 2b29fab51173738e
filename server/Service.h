#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/Crypto.h"
#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/RankIndex.h"
#include "server/Settings.h"

namespace giostra::server {

/// An answer: HTTP status and JSON body.
struct Reply {
    int status = 200;
    std::string body;
};

/// The signed-in user behind an access token.
struct Caller {
    int64_t userId = 0;
    int64_t season = 0;
    int64_t family = 0;
    int64_t generation = 0;
    std::string token;  ///< the access token as presented
};

/// An error answer with an Italian message: {"error": "..."}.
Reply ErrorReply(int status, const std::string& message);

/// The game service: every endpoint's rules over the database. Thread-safe; every operation
/// may block on the database and is meant to run on a database worker thread.
class Service {
public:
    Service(Settings settings, Db& db);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// Loads the content cache and primes the rank index; starts following other servers'
    /// writes on PostgreSQL. Returns false with a one-line *error when the database is unusable.
    bool Start(std::string* error);
    /// Stops the background follower.
    void Stop();

    /// Verifies an access token from the "authorization" header (bare or "Bearer ...").
    std::optional<Caller> Authenticate(std::string_view authorization) const;
    /// The refusal of a verified caller whose player the database does not hold (a 403, as for a
    /// bad token, so the module signs in again), or of a database that cannot tell (503); nothing
    /// when the player is there. Runs on a database thread; each thread asks once per player.
    std::optional<Reply> RefuseUnknownCaller(const Caller& c);

    Reply Auth(const nlohmann::json& body);                            ///< user/users/auth
    Reply Refresh(const nlohmann::json& body);                         ///< user/users/refresh
    Reply Home(const Caller& c);                                       ///< user/users/home
    Reply Roll(const Caller& c, const nlohmann::json& body);           ///< game/games/roll
    Reply Games(const Caller& c, const nlohmann::json& body);          ///< game/games/games
    Reply UsersRanking(const Caller& c, const nlohmann::json& body);   ///< game/games/getUsersRanking
    Reply TeamsRanking(const Caller& c);                               ///< game/games/getTeamsRanking
    Reply History(const Caller& c, const nlohmann::json& body);        ///< game/games/history
    Reply Faq(const Caller& c, const nlohmann::json& body);            ///< game/utilities/faq
    Reply EditorialList(const Caller& c, const nlohmann::json& body);  ///< game/utilities/getListEditorialContent/
    Reply EditorialDetail(const Caller& c, int64_t id);                ///< game/utilities/getEditorialContent/{id}
    Reply Credits(const Caller& c, const nlohmann::json& body);        ///< game/utilities/getCountCredits
    Reply SetResult(const Caller& c, const nlohmann::json& body);      ///< game/games/setResult
    Reply Quiz(const Caller& c, const nlohmann::json& body);           ///< game/games/getQuiz
    Reply Parole(const Caller& c, const nlohmann::json& body);         ///< game/games/getParole
    Reply QuizDemo(const Caller& c);                                   ///< game/games/getQuizDemo
    Reply Info(const Caller& c);                                       ///< brivo/app/getInfo
    /// The home answer from memory, appended to out, without touching the database (so it may
    /// run on a network thread); false, out untouched, when it needs a database read (Home).
    bool HomeFromCache(const Caller& c, std::string& out);

    /// The rank index of a season.
    RankIndex& Ranks(int64_t season);
    /// The settings in force.
    const Settings& GetSettings() const { return settings_; }
    /// Seconds since the epoch on the service clock.
    int64_t Now() const;
    /// Mints the refresh token of a family's generation (exposed for tests of rotation).
    std::string RefreshTokenFor(int64_t family, int64_t generation) const;

    struct Content;
    struct Answer;

private:
    template <class F>
    Reply Guarded(F&& f);
    Reply UserAnswer(Conn& conn, int64_t userId, int64_t season, bool withBrivo, const std::string& jwt,
                     const std::string& refresh, bool fillCache);
    void AppendUserAnswer(std::string& out, const Answer& a) const;
    void BuildFragments(Content& k) const;
    static Standing StandingOf(const Rows& userRow, int64_t userId);
    void OnNotification(const std::string& payload);
    void Notify(Conn& conn, const std::string& payload);
    std::string AccessTokenFor(int64_t userId, int64_t season, int64_t family, int64_t generation) const;
    nlohmann::ordered_json RollJson(int64_t playId, int64_t gameId, int64_t sponsorId, double multiplier,
                                    int64_t percent) const;
    void PrimeRanks(Conn& conn);
    void FollowOtherServers();
    const std::string& Today() const;
    std::string Text(const std::string& key) const;

    Settings settings_;
    Db& db_;
    std::unique_ptr<HmacSha256Key> accessKey_, refreshKey_;
    std::unique_ptr<Content> content_;
    std::mutex ranksMutex_;
    std::map<int64_t, std::unique_ptr<RankIndex>> ranks_;
    RankIndex* currentRanks_ = nullptr;  // the current season's, for the home answer
    HomeCache cache_;
    std::atomic<bool> stopping_{false};
    std::thread follower_;
};

}  // namespace giostra::server
