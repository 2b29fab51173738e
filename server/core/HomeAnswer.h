#pragma once
#include <atomic>
// The answer of a sign-in and of the home call: the player, the season, the player's standing,
// the team and the one-time notices. Asked for more than anything else, so its fixed parts are
// serialised once and the rest is written straight into the output buffer.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "server/Db.h"
#include "server/HomeCache.h"
#include "server/Settings.h"
#include "server/core/Clock.h"
#include "server/core/Content.h"
#include "server/core/RankBook.h"
#include "server/core/Result.h"
#include "server/core/ThreadHeld.h"
#include "server/core/Tokens.h"

namespace giostra::server::core {

/// Writes home and sign-in answers, from the database or from the home cache.
class HomeAnswers {
public:
    HomeAnswers(const Settings& settings, const Clock& clock, const LiveContent& content, const Tokens& tokens,
                RankBook& ranks, HomeCache& cache);
    /// The answer read from conn, marking the one-time notices it carries as shown. withBrivo
    /// adds the commitment panel (a day's first sign-in); fillCache keeps what was read for
    /// later home calls (only for reads outside a write transaction, whose rows are committed).
    Body Read(Conn& conn, int64_t userId, int64_t season, bool withBrivo, const std::string& jwt,
              const std::string& refresh, bool fillCache);
    /// The home answer from memory, appended to out, without touching the database (so it may
    /// run on a network thread); false, out untouched, when it needs a database read.
    bool FromMemory(const Caller& caller, std::string& out) const;
    /// Serialises the fixed parts again from content (after the content was read again).
    void Use(std::shared_ptr<const Content> content);

private:
    struct Answer;
    struct TeamJson {
        std::string head;         // ,"team":{"id":..,"name":..,"position":
        std::string mid;          // ,"color1":..,"members":
        std::string afterPoints;  // ,"url2":..,"pointsTeam":
        std::string tail;         // ,"url3":.. to the end of "team"
        std::string newTeam;      // ,"showNewTeam":{...} naming the team
    };
    // The fixed parts of one content, kept with it: an answer is written from one of them whole.
    struct Fragments {
        std::shared_ptr<const Content> content;
        RankIndex* currentRanks = nullptr;  // the content's season's, for the answer from memory
        std::string infoTail;               // "info" after its id
        std::map<int64_t, TeamJson> teamJson;
        TeamJson unknownTeam;
        std::string introJson, brivoJson, faqJson;
    };
    static TeamJson TeamFragments(const Content& content, const Content::Team& team);
    void Append(std::string& out, const Fragments& f, const Answer& a) const;

    const Settings& settings_;
    const Clock& clock_;
    const Tokens& tokens_;
    RankBook& ranks_;
    HomeCache& cache_;
    ThreadHeld<Fragments> fragments_;
    // Names these answers in the threads' memos (an address could be other answers' later).
    const uint64_t memoId_ = [] {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }();
};

/// Appends "key":value with value as a JSON string.
void AppendField(std::string& out, const char* key, std::string_view value);

}  // namespace giostra::server::core
