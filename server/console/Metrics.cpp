#include "server/console/Metrics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "server/Crypto.h"

namespace giostra::server::console {

struct Metrics::Route {
    std::string name;
    std::array<std::atomic<uint64_t>, kStatuses.size() + 1> byStatus{};  // the last: any other status
    std::array<std::atomic<uint64_t>, kBuckets.size() + 1> buckets{};   // not cumulative; the last: +Inf
    std::atomic<uint64_t> microsTotal{0};
};

Metrics::Metrics() = default;
Metrics::~Metrics() = default;

int Metrics::AddRoute(const std::string& name) {
    auto r = std::make_unique<Route>();
    r->name = name;
    routes_.push_back(std::move(r));
    return static_cast<int>(routes_.size()) - 1;
}

void Metrics::Observe(int route, int status, double seconds) {
    if (route < 0 || route >= static_cast<int>(routes_.size())) return;
    Route& r = *routes_[static_cast<size_t>(route)];
    size_t s = 0;
    while (s < kStatuses.size() && kStatuses[s] != status) ++s;
    r.byStatus[s].fetch_add(1, std::memory_order_relaxed);
    size_t b = 0;
    while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
    r.buckets[b].fetch_add(1, std::memory_order_relaxed);
    r.microsTotal.fetch_add(static_cast<uint64_t>(std::llround(std::max(0.0, seconds) * 1e6)), std::memory_order_relaxed);
}

void Metrics::AddReading(const std::string& name, const std::string& help, const std::string& kind,
                         std::function<double()> read) {
    std::lock_guard lock(readingsMutex_);
    readings_.push_back({name, help, kind, std::move(read)});
}

namespace {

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
            uint64_t n = r->byStatus[s].load(std::memory_order_relaxed);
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
            cumulative += r->buckets[b].load(std::memory_order_relaxed);
            out += "giostra_http_request_duration_seconds_bucket{" + route + ",le=\"" +
                   (b < kBuckets.size() ? Number(kBuckets[b]) : std::string("+Inf")) + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        out += "giostra_http_request_duration_seconds_sum{" + route + "} " +
               Number(static_cast<double>(r->microsTotal.load(std::memory_order_relaxed)) / 1e6) + "\n";
        out += "giostra_http_request_duration_seconds_count{" + route + "} " + std::to_string(cumulative) + "\n";
    }
    std::lock_guard lock(readingsMutex_);
    for (const auto& g : readings_) {
        out += "# HELP " + g.name + " " + g.help + "\n# TYPE " + g.name + " " + g.kind + "\n";
        out += g.name + " " + Number(g.read()) + "\n";
    }
    return out;
}

std::string AccessLogLine(const AccessEntry& e) {
    time_t seconds = static_cast<time_t>(e.unixMillis / 1000);
    tm parts{};
    gmtime_r(&seconds, &parts);
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &parts);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(e.unixMillis % 1000));
    nlohmann::ordered_json j = {{"time", std::string(when) + millis},
                                {"requestId", e.requestId},
                                {"method", e.method},
                                {"route", e.route},
                                {"status", e.status},
                                {"latencyMs", std::round(e.latencyMs * 1000) / 1000},
                                {"client", e.client}};
    // Bytes that are not UTF-8 (a mangled method) are replaced, never a reason to lose the line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RequestIdFrom(const std::string& v) {
    bool ok = !v.empty() && v.size() <= 64;
    for (char c : v)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                    c == '-');
    if (ok) return v;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (unsigned char c : RandomBytes(8)) {
        id += digits[c >> 4];
        id += digits[c & 15];
    }
    return id;
}

}  // namespace giostra::server::console
