// The pieces of the home call's fast path against the slow originals they replace: JSON written
// by hand against nlohmann's dump, the prepared HMAC key against OpenSSL's one-shot HMAC, the
// fill tickets of the home cache, and the per-thread holds and counts that replace what every
// core wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "server/Crypto.h"
#include "server/HomeCache.h"
#include "server/JsonOut.h"
#include "server/console/Metrics.h"
#include "server/core/ThreadHeld.h"

namespace giostra::test {
namespace {

TEST(JsonOut, WritesTheSameBytesAsNlohmann) {
    const std::string cases[] = {"",
                                 "Mario",
                                 "Ma\"rio \\ è /x",
                                 std::string("a\0b", 3),
                                 "\b\f\n\r\t\x01\x1f\x7f",
                                 "Giostra d'Inverno – ☃ 🎠",
                                 std::string(300, 'x') + "\""};
    for (const std::string& s : cases) {
        std::string out;
        server::json_out::String(out, s);
        EXPECT_EQ(out, nlohmann::json(s).dump()) << nlohmann::json(s).dump();
    }
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{87590002}, INT64_MIN, INT64_MAX}) {
        std::string out;
        server::json_out::Int(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump());
    }
}

TEST(HmacSha256Key, EqualsTheOneShotHmacForEveryKeyLength) {
    // Shorter than, equal to and longer than the SHA-256 block (a longer key is hashed first).
    for (size_t keyLength : {0u, 1u, 43u, 63u, 64u, 65u, 200u}) {
        std::string key(keyLength, '\0');
        for (size_t i = 0; i < keyLength; ++i) key[i] = static_cast<char>(i * 7 + 3);
        server::HmacSha256Key prepared(key);
        for (const std::string& data : {std::string(), std::string("r1.1.0"), std::string(1000, 'd')})
            EXPECT_EQ(prepared.Mac(data), server::HmacSha256(key, data))
                << "key " << keyLength << ", data " << data.size();
    }
}

TEST(HomeCache, AFillThatRacedWithAWriteIsRefused) {
    server::HomeCache cache;
    server::Standing s;
    s.points = 10;
    // Not live (other servers' writes not followed yet): nothing is kept.
    cache.Store(1, 7, s, cache.Prepare(1, 7));
    cache.SetLive(true);
    EXPECT_EQ(cache.Find(1, 7), nullptr);
    // A read, then a write reported before the fill: the fill may hold what the write changed.
    server::HomeCache::Ticket t = cache.Prepare(1, 7);
    cache.Forget(1, 7);
    cache.Store(1, 7, s, t);
    EXPECT_EQ(cache.Find(1, 7), nullptr);
    // A fill with nothing in between is kept; the next write drops it.
    cache.Store(1, 7, s, cache.Prepare(1, 7));
    ASSERT_NE(cache.Find(1, 7), nullptr);
    EXPECT_EQ(cache.Find(1, 7)->points, 10);
    EXPECT_EQ(cache.Find(2, 7), nullptr) << "another season's entry";
    cache.Forget(1, 7);
    EXPECT_EQ(cache.Find(1, 7), nullptr);
    // Losing the other servers' notifications drops everything and refuses fills begun before.
    cache.Store(1, 7, s, cache.Prepare(1, 7));
    t = cache.Prepare(1, 8);
    cache.SetLive(false);
    cache.SetLive(true);
    cache.Store(1, 8, s, t);
    EXPECT_EQ(cache.Find(1, 7), nullptr);
    EXPECT_EQ(cache.Find(1, 8), nullptr);
}

TEST(HomeCache, TeamTotalsNeverGoBackAndMembersWaitForAFreshRead) {
    server::HomeCache cache;
    cache.SetTeams({1, 2});
    server::TeamTotals totals;
    int64_t position = 0;
    EXPECT_FALSE(cache.TeamStanding(1, &totals, &position)) << "unknown before the first read";
    cache.StoreTeams({{1, {100, 3}}, {2, {200, 4}}}, cache.PrepareTeams());
    ASSERT_TRUE(cache.TeamStanding(1, &totals, &position));
    EXPECT_EQ(totals.points, 100);
    EXPECT_EQ(totals.members, 3);
    EXPECT_EQ(position, 2);
    // A result raises a total; an older read arriving later cannot lower it.
    cache.RaiseTeamPoints(1, 300);
    cache.StoreTeams({{1, {100, 3}}, {2, {200, 4}}}, cache.PrepareTeams());
    ASSERT_TRUE(cache.TeamStanding(1, &totals, &position));
    EXPECT_EQ(totals.points, 300);
    EXPECT_EQ(position, 1);
    // A membership change makes the members unknown; a read begun before it does not count.
    server::HomeCache::Ticket before = cache.PrepareTeams();
    cache.MembersChanged();
    cache.StoreTeams({{1, {300, 3}}, {2, {200, 4}}}, before);
    EXPECT_FALSE(cache.TeamStanding(1, &totals, &position));
    cache.StoreTeams({{1, {300, 4}}, {2, {200, 4}}}, cache.PrepareTeams());
    ASSERT_TRUE(cache.TeamStanding(1, &totals, &position));
    EXPECT_EQ(totals.members, 4);
    // A team the season does not have ranks below every team with points.
    ASSERT_TRUE(cache.TeamStanding(9, &totals, &position));
    EXPECT_EQ(totals.points, 0);
    EXPECT_EQ(position, 3);
}

// A thread's hold follows every replacement at its next read, and holders of the same type on
// one thread never hand out each other's values.
TEST(ThreadHeld, FollowsEveryReplacementAndKeepsHoldersApart) {
    server::core::ThreadHeld<int> a, b;
    EXPECT_EQ(a.Here(), nullptr) << "nothing before the first Set";
    a.Set(std::make_shared<const int>(1));
    b.Set(std::make_shared<const int>(2));
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(a.Here(), nullptr);
        EXPECT_EQ(*a.Here(), 1);
        EXPECT_EQ(*b.Here(), 2);
    }
    std::thread other([&] {
        EXPECT_EQ(*a.Here(), 1);
        a.Set(std::make_shared<const int>(3));
        EXPECT_EQ(*a.Here(), 3);
    });
    other.join();
    EXPECT_EQ(*a.Here(), 3) << "another thread's replacement";
    EXPECT_EQ(*b.Here(), 2);
}

// Threads beyond the number of copies share one: the sum still counts every addition.
TEST(SpreadCounter, SumsEveryAdditionOfMoreThreadsThanItHasCopies) {
    server::console::SpreadCounter counter;
    const int threads = static_cast<int>(server::console::kThreadCopies) + 8;
    std::vector<std::thread> adders;
    for (int t = 0; t < threads; ++t)
        adders.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) counter.Add(i % 2 ? 1 : 2);
        });
    for (auto& t : adders) t.join();
    EXPECT_EQ(counter.Read(), static_cast<uint64_t>(threads) * 3000);
}

}  // namespace
}  // namespace giostra::test
