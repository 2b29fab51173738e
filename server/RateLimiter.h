#pragma once
// Sign-in and refresh per client address: a bucket of `perMinute` tries that refills one try every
// 60 / perMinute seconds. A client gets its whole allowance at once, then one try per refill;
// unlike counts in fixed one-minute windows, no burst across a window's edge gets twice the
// allowance, and a client is never let in again just because the minute turned.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace giostra::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    /// Addresses remembered before the full buckets are forgotten (at most once a second: the
    /// sweep reads every bucket, and a flood of new addresses must not make each try pay it).
    static constexpr size_t kMaxAddresses = 100000;

    explicit RateLimiter(int perMinute) : perMinute_(std::max(perMinute, 1)) {}

    /// Takes one try of `address`'s allowance at `now`; false when none is left.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now()) {
        std::lock_guard lock(mutex_);
        if (buckets_.size() >= kMaxAddresses && now - lastSweep_ >= std::chrono::seconds(1)) ForgetFull(now);
        auto [it, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
        Bucket& b = it->second;
        if (!added) b = Refilled(b, now);
        if (b.tries < 1) return false;
        b.tries -= 1;
        return true;
    }

private:
    struct Bucket {
        double tries;
        Clock::time_point at;  ///< when `tries` was last brought up to date
    };

    Bucket Refilled(Bucket b, Clock::time_point now) const {
        const double seconds = std::chrono::duration<double>(now - b.at).count();
        if (seconds > 0) b.tries = std::min<double>(perMinute_, b.tries + seconds * perMinute_ / 60.0), b.at = now;
        return b;
    }

    // A full bucket is what a new address gets: forgetting it changes nothing.
    void ForgetFull(Clock::time_point now) {
        lastSweep_ = now;
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = Refilled(it->second, now).tries >= perMinute_ ? buckets_.erase(it) : std::next(it);
    }

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace giostra::server
