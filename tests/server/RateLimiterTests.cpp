// The sign-in limiter on its own clock: the whole allowance at once, then one try per refill,
// addresses apart, and no second allowance for a burst across a minute's turn.
#include <gtest/gtest.h>

#include "server/RateLimiter.h"

namespace giostra::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

int AllowedOf(RateLimiter& limiter, const std::string& address, int tries, RateLimiter::Clock::time_point at) {
    int allowed = 0;
    for (int i = 0; i < tries; ++i) allowed += limiter.Allow(address, at);
    return allowed;
}

TEST(RateLimiter, TheWholeAllowanceAtOnceThenOneTryPerRefillPerAddress) {
    RateLimiter limiter(6);  // one try back every 10 s
    const auto t0 = RateLimiter::Clock::time_point{} + seconds(1000);
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 10, t0), 6);
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.2", 10, t0), 6) << "another address has its own allowance";
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + milliseconds(9900)));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + seconds(20))) << "two refills came, the refused try took none";
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + seconds(20)));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + seconds(20)));
    // A long pause fills the bucket up to the allowance, never past it.
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 10, t0 + seconds(3600)), 6);
}

TEST(RateLimiter, ABurstAcrossAMinutesTurnGetsOneAllowance) {
    RateLimiter limiter(6);
    // Just before and just after a whole minute of the clock: fixed windows would let in 12.
    const auto edge = RateLimiter::Clock::time_point{} + std::chrono::minutes(600);
    const int before = AllowedOf(limiter, "10.0.0.3", 6, edge - milliseconds(100));
    const int after = AllowedOf(limiter, "10.0.0.3", 6, edge + milliseconds(100));
    EXPECT_EQ(before + after, 6);
}

TEST(RateLimiter, ManyAddressesForgetOnlyFullBuckets) {
    RateLimiter limiter(2);
    const auto t0 = RateLimiter::Clock::time_point{} + seconds(1000);
    EXPECT_EQ(AllowedOf(limiter, "spent", 3, t0), 2);
    // Addresses that tried once long ago are full again by the time the table reaches its limit.
    for (size_t i = 0; i < RateLimiter::kMaxAddresses; ++i) limiter.Allow("a" + std::to_string(i), t0 - seconds(600));
    // The sweep at the limit forgets those, not the spent address.
    EXPECT_FALSE(limiter.Allow("spent", t0 + seconds(1)));
    EXPECT_FALSE(limiter.Allow("spent", t0 + seconds(2)));
}

}  // namespace
}  // namespace giostra::server
