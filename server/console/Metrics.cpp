/*
 * Counts requests per route, renders the counts as Prometheus text, and writes access log lines
 * from a background thread. Routes are added before serving; Observe then adds to the calling
 * thread's copy of a route's counters, and Render sums the copies at each scrape. The access log
 * follows the same split: Write puts a line in the calling thread's shard, and Run gathers the
 * shards and writes them out in batches. ThreadCopy picks the copy in both cases, so counters and
 * log lines spread over threads alike.
 */
#include "server/console/Metrics.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "server/Crypto.h"

namespace giostra::server::console {

// Numbers are handed out in order of first call and wrap at kThreadCopies, so the 33rd thread
// shares copy 0 with the first. Sharing costs speed but not correctness, which is why the counters
// are still atomic and the log shards still have a mutex.
size_t ThreadCopy() {
    static std::atomic<size_t> next{0};
    thread_local size_t mine = next.fetch_add(1, std::memory_order_relaxed) % kThreadCopies;
    return mine;
}

struct Metrics::Route {
    struct alignas(64) Counters {
        std::array<std::atomic<uint64_t>, kStatuses.size() + 1> byStatus{};  // the last: any other status
        std::array<std::atomic<uint64_t>, kBuckets.size() + 1> buckets{};   // not cumulative; the last: +Inf
        std::atomic<uint64_t> microsTotal{0};
    };
    std::string name;
    // A copy per counting thread (see ThreadCopy): network threads counting the same route
    // never fight over one cache line.
    std::array<Counters, kThreadCopies> copies;
    // The sum is taken while other threads may be adding, so it is a recent value and not a
    // snapshot taken at one instant. Passing kStatuses.size() reads the slot for other statuses.
    uint64_t Status(size_t s) const {
        uint64_t n = 0;
        for (const auto& c : copies) n += c.byStatus[s].load(std::memory_order_relaxed);
        return n;
    }
    uint64_t Bucket(size_t b) const {
        uint64_t n = 0;
        for (const auto& c : copies) n += c.buckets[b].load(std::memory_order_relaxed);
        return n;
    }
    uint64_t Micros() const {
        uint64_t n = 0;
        for (const auto& c : copies) n += c.microsTotal.load(std::memory_order_relaxed);
        return n;
    }
};

Metrics::Metrics() = default;
Metrics::~Metrics() = default;

// Indexes stay valid because routes are only appended. Each Route is held by pointer since its
// atomics cannot be moved when the vector grows. No lock guards routes_, so this must be finished
// before Observe or Render runs on another thread.
int Metrics::AddRoute(const std::string& name) {
    auto r = std::make_unique<Route>();
    r->name = name;
    routes_.push_back(std::move(r));
    return static_cast<int>(routes_.size()) - 1;
}

const std::string& Metrics::RouteName(int route) const {
    static const std::string kNone = "-";
    if (route < 0 || route >= static_cast<int>(routes_.size())) return kNone;
    return routes_[static_cast<size_t>(route)]->name;
}

void Metrics::Observe(int route, int status, double seconds) {
    if (route < 0 || route >= static_cast<int>(routes_.size())) return;
    Route& r = *routes_[static_cast<size_t>(route)];
    // A status not in the list leaves s at kStatuses.size(), the slot for other statuses.
    size_t s = 0;
    while (s < kStatuses.size() && kStatuses[s] != status) ++s;
    Route::Counters& c = r.copies[ThreadCopy()];
    c.byStatus[s].fetch_add(1, std::memory_order_relaxed);
    // Upper bounds are inclusive, as Prometheus's le label requires: 0.005 s and 0.003 s both land
    // in the 0.005 bucket, and anything above 2.5 s lands in the last one.
    size_t b = 0;
    while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
    c.buckets[b].fetch_add(1, std::memory_order_relaxed);
    // Kept as whole microseconds so that a plain integer add is enough. A negative duration counts
    // as 0, since it would wrap to a huge unsigned value.
    c.microsTotal.fetch_add(static_cast<uint64_t>(std::llround(std::max(0.0, seconds) * 1e6)), std::memory_order_relaxed);
}

void Metrics::AddReading(const std::string& name, const std::string& help, const std::string& kind,
                         std::function<double()> read) {
    std::lock_guard lock(readingsMutex_);
    readings_.push_back({name, help, kind, std::move(read)});
}

namespace {

// Backslash, quote and newline are the characters the text format wants escaped in a label value;
// a raw one would break the line for the scraper.
std::string Label(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string Number(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    // The shortest text that reads back as v ("0.0005", not "0.00050000000000000001").
    char text[64];
    // Seventeen significant digits are enough to restore any double, so the loop ends with an
    // exact text at the latest there. For 0.0025 one digit does not read back equal, and two
    // digits give 0.0025.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

}  // namespace

std::string Metrics::Render() const {
    std::string out;
    out += "# HELP giostra_http_requests_total Requests answered, by route and status.\n";
    out += "# TYPE giostra_http_requests_total counter\n";
    for (const auto& r : routes_)
        for (size_t s = 0; s <= kStatuses.size(); ++s) {
            uint64_t n = r->Status(s);
            // Statuses not seen yet are left out, which spares a row for each route and status
            // pair; the histogram below is written even when it is all zeros.
            if (n == 0) continue;
            out += "giostra_http_requests_total{route=\"" + Label(r->name) + "\",status=\"" +
                   (s < kStatuses.size() ? std::to_string(kStatuses[s]) : std::string("other")) + "\"} " +
                   std::to_string(n) + "\n";
        }
    out += "# HELP giostra_http_request_duration_seconds Time from a request's header to its answer, by route.\n";
    out += "# TYPE giostra_http_request_duration_seconds histogram\n";
    for (const auto& r : routes_) {
        std::string route = "route=\"" + Label(r->name) + "\"";
        uint64_t cumulative = 0;
        for (size_t b = 0; b <= kBuckets.size(); ++b) {
            // Observe counts each request in one bucket, while the format wants running totals:
            // counts 2, 3, 0 are written as 2, 5, 5.
            cumulative += r->Bucket(b);
            out += "giostra_http_request_duration_seconds_bucket{" + route + ",le=\"" +
                   (b < kBuckets.size() ? Number(kBuckets[b]) : std::string("+Inf")) + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        out += "giostra_http_request_duration_seconds_sum{" + route + "} " +
               Number(static_cast<double>(r->Micros()) / 1e6) + "\n";
        // The count reuses the running total instead of summing again, so it equals the +Inf
        // bucket even if requests are counted during the scrape.
        out += "giostra_http_request_duration_seconds_count{" + route + "} " + std::to_string(cumulative) + "\n";
    }
    // The read functions run with this mutex held, so one that calls AddReading or Render on the
    // same object would deadlock, and a slow one holds up other scrapes.
    std::lock_guard lock(readingsMutex_);
    for (const auto& g : readings_) {
        out += "# HELP " + g.name + " " + g.help + "\n# TYPE " + g.name + " " + g.kind + "\n";
        out += g.name + " " + Number(g.read()) + "\n";
    }
    return out;
}

std::string AccessLogLine(const AccessEntry& e) {
    // The date and time to the second, made once a second per thread.
    thread_local int64_t lastSecond = -1;
    thread_local char second[32];
    const int64_t seconds = e.unixMillis / 1000;
    // Formatting the date is repeated only when the second changes; the milliseconds are added to
    // every line separately.
    if (seconds != lastSecond) {
        time_t t = static_cast<time_t>(seconds);
        tm parts{};
        gmtime_r(&t, &parts);
        std::strftime(second, sizeof second, "%Y-%m-%dT%H:%M:%S", &parts);
        lastSecond = seconds;
    }
    const int millis = static_cast<int>(e.unixMillis % 1000);
    // Written by hand (one line per request, on the network thread); the texts are escaped, and
    // bytes that are not UTF-8 (a mangled method) are replaced, never a reason to lose the line.
    auto text = [](std::string& out, const std::string& v) {
        out += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    // Most values need no escaping and can be copied as they are; control characters, quotes,
    // backslashes and non-ASCII bytes go through the JSON library instead.
    auto plain = [](const std::string& v) {
        for (unsigned char c : v)
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
        return true;
    };
    auto field = [&](std::string& out, const char* key, const std::string& value) {
        out += ",\"";
        out += key;
        out += "\":";
        if (plain(value)) out.append("\"").append(value).append("\"");
        else text(out, value);
    };
    // Digits are produced last first and then copied out in reverse. The width pads with zeros, so
    // 7 at width 3 gives 007, and the do loop makes 0 print as 0. The value must not be negative.
    auto digits = [](std::string& out, int64_t v, int width) {
        char buf[24];
        int n = 0;
        do {
            buf[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 || n < width);
        while (n > 0) out += buf[--n];
    };
    std::string out;
    out.reserve(192);
    out += "{\"time\":\"";
    out += second;
    out += '.';
    digits(out, millis, 3);
    out += "Z\"";
    field(out, "requestId", e.requestId);
    field(out, "method", e.method);
    field(out, "route", e.route);
    out += ",\"status\":";
    digits(out, std::max(0, e.status), 1);
    out += ",\"latencyMs\":";
    // Rounding once to whole microseconds keeps both halves consistent: 12.3456 ms becomes 12346,
    // written as 12.346.
    const int64_t micros = std::llround(std::max(0.0, e.latencyMs) * 1000);
    digits(out, micros / 1000, 1);
    out += '.';
    digits(out, micros % 1000, 3);
    field(out, "client", e.client);
    out += '}';
    return out;
}

AccessLog::AccessLog(int fd) : fd_(fd) {
    if (fd_ >= 0) writer_ = std::thread([this] { Run(); });
}

AccessLog::~AccessLog() {
    {
        // The flag is set under the mutex Run reads it with. The join must come before the members
        // are destroyed, because Run uses the shards until it has made its last pass.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

void AccessLog::Write(const AccessEntry& entry) {
    if (fd_ < 0) return;
    // The line is built before the shard is locked, so the lock covers just the append and the
    // size check.
    std::string line = AccessLogLine(entry);
    line += '\n';
    // Each thread appends to one of a few buffers, so network threads seldom wait for each other.
    Shard& shard = shards_[ThreadCopy()];
    bool large;
    {
        std::lock_guard lock(shard.mutex);
        shard.pending += line;
        large = shard.pending.size() > 64 * 1024;
    }
    if (large) wake_.notify_one();
}

void AccessLog::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Woken early by a full buffer (or the stop); otherwise the lines go out every 100 ms.
        wake_.wait_for(lock, std::chrono::milliseconds(100));
        // The flag is copied before the shards are drained, so after a stop there is still one
        // full pass and the lines already appended go out. A wake-up that arrives while Run is
        // busy is not lost for long, as the next wait ends within 100 ms.
        bool stop = stopping_;
        lock.unlock();
        std::string out;
        // Each shard is locked only while its text is taken, and the write below holds no lock.
        // Lines keep their order within a shard, but lines of different shards may leave out of
        // time order.
        for (Shard& shard : shards_) {
            std::lock_guard take(shard.mutex);
            out += shard.pending;
            shard.pending.clear();
        }
        for (size_t done = 0; done < out.size();) {
            ssize_t w = ::write(fd_, out.data() + done, out.size() - done);
            if (w <= 0) break;  // a log that cannot be written loses lines, never requests
            // A write may take only part of the batch, so the next one goes on from where it
            // ended.
            done += static_cast<size_t>(w);
        }
        if (stop) return;
        lock.lock();
    }
}

std::string RequestIdFrom(const std::string& v) {
    bool ok = !v.empty() && v.size() <= 64;
    for (char c : v)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                    c == '-');
    if (ok) return v;
    // Only unique enough to find a request's lines, not a secret: a generator per thread, seeded
    // once from the system's random source, costs nothing per request.
    thread_local std::mt19937_64 next{[] {
        uint64_t seed = 0;
        for (unsigned char c : RandomBytes(8)) seed = (seed << 8) | c;
        return seed;
    }()};
    static const char* digits = "0123456789abcdef";
    std::string id(16, '0');
    uint64_t bits = next();
    // Each hex digit takes the lowest four bits, filling from the right, so leading zeros are kept
    // and the id has 16 characters.
    for (int i = 15; i >= 0; --i, bits >>= 4) id[static_cast<size_t>(i)] = digits[bits & 15];
    return id;
}

}  // namespace giostra::server::console
