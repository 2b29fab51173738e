#pragma once
// What an operator of the service watches: requests by route and status, latency histograms and
// a few gauges, in the Prometheus text format; and one structured access log line per request.
// Counting is a relaxed atomic add per request to the counting thread's own copy, so the hot
// path takes no lock and writes no cache line another core writes.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace giostra::server::console {

/// How many copies of a count are kept: a thread adds to copy ThreadCopy(), so threads up to
/// this many (the network threads, one per core) never write a cache line another one writes.
constexpr size_t kThreadCopies = 32;
/// This thread's copy, 0 … kThreadCopies − 1, taken at its first call.
size_t ThreadCopy();

/// A count that many threads add to, each to its own cache line, summed when read.
class SpreadCounter {
public:
    /// Adds n.
    void Add(uint64_t n = 1) { slots_[ThreadCopy()].n.fetch_add(n, std::memory_order_relaxed); }
    /// The sum of every thread's additions.
    uint64_t Read() const {
        uint64_t sum = 0;
        for (const Slot& s : slots_) sum += s.n.load(std::memory_order_relaxed);
        return sum;
    }

private:
    struct alignas(64) Slot {
        std::atomic<uint64_t> n{0};
    };
    std::array<Slot, kThreadCopies> slots_;
};

class Metrics {
public:
    /// The latency buckets, in seconds (upper bounds; +Inf is implied).
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,    2.5};
    /// The statuses counted apart; any other is counted under "other".
    static constexpr std::array<int, 16> kStatuses = {200, 201, 204, 304, 400, 401, 403, 404,
                                                      405, 409, 413, 422, 429, 431, 500, 503};

    Metrics();
    ~Metrics();
    /// Adds a route by its table name (e.g. "POST user/users/home") before serving starts;
    /// answers its index for Observe. Not thread-safe with Observe of routes added later.
    int AddRoute(const std::string& name);
    /// The name route was added with ("-" for an unknown index).
    const std::string& RouteName(int route) const;
    /// Counts one answered request of route: its status and how long it took.
    void Observe(int route, int status, double seconds);
    /// A value read at each scrape (pool use, cache size...); kind is "gauge" or "counter".
    void AddReading(const std::string& name, const std::string& help, const std::string& kind,
                    std::function<double()> read);
    /// The whole exposition, text format 0.0.4.
    std::string Render() const;

private:
    struct Route;
    std::vector<std::unique_ptr<Route>> routes_;
    struct Reading {
        std::string name, help, kind;
        std::function<double()> read;
    };
    mutable std::mutex readingsMutex_;
    std::vector<Reading> readings_;
};

/// One request as the access log tells it: never a token, a cookie, a query string or a body.
struct AccessEntry {
    int64_t unixMillis = 0;
    std::string requestId;  ///< the client's X-Request-Id when well formed, else one made here
    std::string method;
    std::string route;      ///< the route table's name, not the raw path ("-" for no route)
    int status = 0;
    double latencyMs = 0;
    std::string client;     ///< the peer address
};
/// The entry as one line of JSON (no newline).
std::string AccessLogLine(const AccessEntry& e);
/// Where access log lines go: written by a thread of its own in batches, so a request only
/// appends its line to a buffer (a network thread never waits for the disk or the terminal).
/// Lines are out within a fraction of a second, and all of them when the log is destroyed.
class AccessLog {
public:
    /// Lines go to the file descriptor fd (not closed here); -1 writes nothing.
    explicit AccessLog(int fd);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;
    /// Appends the entry's line.
    void Write(const AccessEntry& entry);

private:
    void Run();
    int fd_;
    struct alignas(64) Shard {
        std::mutex mutex;
        std::string pending;
    };
    std::array<Shard, kThreadCopies> shards_;  // one per appending thread (see ThreadCopy)
    std::mutex mutex_;  // the writer's wake-up and stop
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread writer_;
};

/// The request id to log: the client's when it is 1–64 of [A-Za-z0-9._-], else 16 random hex digits.
std::string RequestIdFrom(const std::string& clientValue);

}  // namespace giostra::server::console
