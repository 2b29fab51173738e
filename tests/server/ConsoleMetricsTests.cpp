// The metrics exposition, read back with a strict parser of the Prometheus text format (0.0.4),
// and the access log line.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "server/console/Metrics.h"

namespace giostra::test {
namespace {

namespace console = server::console;

// One sample: the metric name, its labels, its value.
struct Sample {
    // The name as written on the line, so a histogram's samples keep their _bucket, _sum or _count
    // ending here.
    std::string name;
    std::map<std::string, std::string> labels;
    double value = 0;
};

struct Exposition {
    std::map<std::string, std::string> types;  // family -> counter, gauge, histogram...
    std::vector<Sample> samples;
    std::string error;  // empty when the text follows the format
};

// A parser of the text format as its specification writes it: HELP and TYPE lines, samples with
// optional labels (escapes \\ \" \n), values that may be +Inf, -Inf or NaN, an optional
// timestamp; a family's TYPE once, before its samples, and its samples together.
Exposition Parse(const std::string& text) {
    Exposition e;
    static const std::regex name("[a-zA-Z_:][a-zA-Z0-9_:]*"), label("[a-zA-Z_][a-zA-Z0-9_]*");
    // Maps a sample name to the family it belongs to. The suffix is cut only when the base has
    // already been declared a histogram: with "# TYPE x histogram" read, x_count belongs to x,
    // while a plain counter that happens to be called x_count stays a family of its own.
    auto family = [&](const std::string& n) {
        for (const char* suffix : {"_bucket", "_sum", "_count"}) {
            std::string s = suffix;
            if (n.size() > s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0) {
                std::string base = n.substr(0, n.size() - s.size());
                if (e.types.count(base) && e.types[base] == "histogram") return base;
            }
        }
        return n;
    };
    // Families whose run of samples has ended. A name that turns up again after landing here means
    // its samples were split.
    std::set<std::string> closed;
    std::string current;
    // Checked before the loop because std::getline returns a last line the same way with or
    // without its newline. Empty text passes and gives an exposition with no samples.
    if (!text.empty() && text.back() != '\n') return Exposition{{}, {}, "no final newline"};
    std::istringstream in(text);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        // Records the first error with its line number and returns a copy of what was read so far.
        // Samples from earlier lines are still in it, so a caller has to look at error before
        // trusting the rest.
        auto fail = [&](const std::string& why) {
            e.error = "line " + std::to_string(no) + ": " + why + ": " + line;
            return e;
        };
        if (line.empty()) continue;
        if (line[0] == '#') {
            // Comment lines other than TYPE and HELP fall through to the continue below and are
            // ignored.
            std::istringstream words(line.substr(1));
            std::string kind, n;
            words >> kind >> n;
            if (kind == "TYPE") {
                std::string t;
                words >> t;
                if (!std::regex_match(n, name)) return fail("bad name");
                if (t != "counter" && t != "gauge" && t != "histogram" && t != "summary" && t != "untyped")
                    return fail("bad type");
                if (e.types.count(n)) return fail("second TYPE");
                for (const auto& s : e.samples)
                    if (family(s.name) == n) return fail("TYPE after samples");
                e.types[n] = t;
            } else if (kind == "HELP" && !std::regex_match(n, name)) {
                return fail("bad name");
            }
            continue;
        }
        Sample s;
        size_t i = 0;
        while (i < line.size() && line[i] != '{' && line[i] != ' ') ++i;
        s.name = line.substr(0, i);
        if (!std::regex_match(s.name, name)) return fail("bad metric name");
        if (i < line.size() && line[i] == '{') {
            ++i;
            // Each turn starts with i on a label name and ends just past the closing quote and a
            // comma if there is one. A trailing comma before the brace is therefore accepted.
            while (i < line.size() && line[i] != '}') {
                size_t eq = line.find('=', i);
                if (eq == std::string::npos) return fail("no '='");
                std::string ln = line.substr(i, eq - i);
                if (!std::regex_match(ln, label)) return fail("bad label name");
                if (eq + 1 >= line.size() || line[eq + 1] != '"') return fail("label value not quoted");
                std::string v;
                size_t j = eq + 2;
                for (; j < line.size() && line[j] != '"'; ++j) {
                    // An escape takes two characters at once, so an escaped quote does not end the
                    // value. Any letter other than n, backslash or quote after the backslash is an
                    // error.
                    if (line[j] == '\\') {
                        if (++j >= line.size()) return fail("bad escape");
                        if (line[j] == 'n') v += '\n';
                        else if (line[j] == '\\' || line[j] == '"') v += line[j];
                        else return fail("bad escape");
                    } else {
                        v += line[j];
                    }
                }
                // The scan stops either on the closing quote or at the end of the line; only the
                // first is a finished value.
                if (j >= line.size()) return fail("unterminated label value");
                if (s.labels.count(ln)) return fail("label twice");
                s.labels[ln] = v;
                i = j + 1;
                if (i < line.size() && line[i] == ',') ++i;
            }
            if (i >= line.size()) return fail("unterminated labels");
            ++i;
        }
        if (i >= line.size() || line[i] != ' ') return fail("no value");
        std::istringstream rest(line.substr(i + 1));
        std::string value, timestamp, extra;
        // Words that are absent leave their strings empty, so "a 1" and "a 1 2" pass and a third
        // word, as in "a 1 2 3", is caught through extra.
        rest >> value >> timestamp >> extra;
        if (!extra.empty()) return fail("trailing text");
        if (value == "+Inf") s.value = INFINITY;
        else if (value == "-Inf") s.value = -INFINITY;
        else if (value == "NaN") s.value = NAN;
        else {
            // std::stod stops at the first character it cannot use, so "1x" would read as 1.
            // Comparing used with the length refuses that; a word with no number in it, or none at
            // all, throws instead.
            size_t used = 0;
            try {
                s.value = std::stod(value, &used);
            } catch (...) {
                return fail("bad value");
            }
            if (used != value.size()) return fail("bad value");
        }
        std::string f = family(s.name);
        // A change of family closes the previous one. With a, b, a the second line puts a in
        // closed and the third line finds it there.
        if (f != current) {
            if (closed.count(f)) return fail("family's samples apart");
            if (!current.empty()) closed.insert(current);
            current = f;
        }
        e.samples.push_back(std::move(s));
    }
    return e;
}

// The labels must match as a whole set, not as a subset. An absent sample gives -1, which no count
// or gauge in these tests takes, so expecting -1 asserts that the row does not exist.
double Find(const Exposition& e, const std::string& name, const std::map<std::string, std::string>& labels) {
    for (const auto& s : e.samples)
        if (s.name == name && s.labels == labels) return s.value;
    return -1;
}

TEST(ConsoleMetrics, TheExpositionParsesAndCountsEveryRequest) {
    console::Metrics m;
    int home = m.AddRoute("POST user/users/home");
    // A quote, a backslash and a newline in one route: the three characters the format escapes in
    // label values. The lookups below use the raw name, so rendering and parsing must round-trip
    // it.
    int odd = m.AddRoute("GET we\"ird\\route\nname");
    int size = 123;
    // The callback holds a reference to size, so size must outlive every Render, and changing it
    // later changes the reading.
    m.AddReading("giostra_rank_index_players", "Players in the current season's rank index.", "gauge",
                 [&] { return static_cast<double>(size); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // In each thread i % 10 == 0 holds 1000 times, so four threads give 4000 responses of
            // 403 and 36000 of 200. A lost update between threads would make these totals fall
            // short.
            for (int i = 0; i < 10000; ++i) m.Observe(home, i % 10 == 0 ? 403 : 200, 0.0003);
        });
    for (auto& t : threads) t.join();
    m.Observe(odd, 418, 0.0005);  // on a bucket's bound: counted in it
    m.Observe(odd, 503, 3.0);     // above every bound: +Inf only
    m.Observe(odd, 200, 0.02);

    Exposition e = Parse(m.Render());
    ASSERT_EQ(e.error, "");
    EXPECT_EQ(e.types["giostra_http_requests_total"], "counter");
    EXPECT_EQ(e.types["giostra_http_request_duration_seconds"], "histogram");
    EXPECT_EQ(e.types["giostra_rank_index_players"], "gauge");
    const std::string homeRoute = "POST user/users/home", oddRoute = "GET we\"ird\\route\nname";
    EXPECT_EQ(Find(e, "giostra_http_requests_total", {{"route", homeRoute}, {"status", "200"}}), 36000);
    EXPECT_EQ(Find(e, "giostra_http_requests_total", {{"route", homeRoute}, {"status", "403"}}), 4000);
    // The 418 is expected under the shared status "other", while 503 keeps a row of its own.
    EXPECT_EQ(Find(e, "giostra_http_requests_total", {{"route", oddRoute}, {"status", "other"}}), 1);
    EXPECT_EQ(Find(e, "giostra_http_requests_total", {{"route", oddRoute}, {"status", "503"}}), 1);
    EXPECT_EQ(Find(e, "giostra_http_requests_total", {{"route", oddRoute}, {"status", "404"}}), -1) << "no zero rows";
    EXPECT_EQ(Find(e, "giostra_rank_index_players", {}), 123);

    // Running totals expected at a few bounds. For the odd route, 0.0005 counts from the first
    // bound, 0.02 joins by 0.025 and 3.0 appears only at +Inf, giving 1, 1, 2, 2, 3.
    struct Bucket {
        const char* le;
        double home, odd;
    } buckets[] = {{"0.0005", 40000, 1}, {"0.001", 40000, 1}, {"0.025", 40000, 2}, {"2.5", 40000, 2}, {"+Inf", 40000, 3}};
    for (const auto& b : buckets) {
        EXPECT_EQ(Find(e, "giostra_http_request_duration_seconds_bucket", {{"route", homeRoute}, {"le", b.le}}), b.home) << b.le;
        EXPECT_EQ(Find(e, "giostra_http_request_duration_seconds_bucket", {{"route", oddRoute}, {"le", b.le}}), b.odd) << b.le;
    }
    EXPECT_EQ(Find(e, "giostra_http_request_duration_seconds_count", {{"route", homeRoute}}), 40000);
    // 40000 observations of 0.0003 seconds make 12; the tolerance absorbs rounding from that many
    // additions.
    EXPECT_NEAR(Find(e, "giostra_http_request_duration_seconds_sum", {{"route", homeRoute}}), 12.0, 1e-6);
    // Buckets are cumulative, in order, up to the count.
    double last = 0;
    int seen = 0;
    for (const auto& s : e.samples)
        if (s.name == "giostra_http_request_duration_seconds_bucket" && s.labels.at("route") == homeRoute) {
            EXPECT_GE(s.value, last);
            last = s.value;
            ++seen;
        }
    // One row per bound plus +Inf. This also keeps the loop above from passing because it matched
    // nothing.
    EXPECT_EQ(seen, static_cast<int>(console::Metrics::kBuckets.size()) + 1);
    size = 5;
    EXPECT_EQ(Find(Parse(m.Render()), "giostra_rank_index_players", {}), 5) << "read at each scrape";
}

TEST(ConsoleMetrics, TheParserRefusesWhatTheFormatDoesNot) {
    // Each text breaks one rule, in order: final newline, quoted value, metric name, escape,
    // trailing text, number, repeated TYPE, split family, TYPE after its samples.
    for (const char* bad : {"a{b=\"c\"} 1", "a{b=c} 1\n", "1a 2\n", "a{b=\"c\\q\"} 1\n", "a 1 2 3\n", "a one\n",
                            "# TYPE a counter\n# TYPE a gauge\n", "a 1\nb 1\na 2\n", "a 1\n# TYPE a counter\n"})
        EXPECT_NE(Parse(bad).error, "") << bad;
    // The accepted counterpart: all three escapes, a trailing comma, a timestamp, and a family b
    // without any TYPE.
    EXPECT_EQ(Parse("# HELP a x\n# TYPE a counter\na{b=\"\\\"\\n\\\\\",} 1 1700000000000\nb +Inf\n").error, "");
}

TEST(ConsoleMetrics, AnAccessLogLineIsOneJsonObjectOfItsFieldsOnly) {
    console::AccessEntry entry{1'766'570'400'123, console::RequestIdFrom("req-42.a_b"), "POST",
                               "game/games/setResult", 200, 1.23456, "127.0.0.1"};
    std::string line = console::AccessLogLine(entry);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto j = nlohmann::json::parse(line);
    // Whole objects are compared, so an extra field fails as surely as a missing one. The time is
    // the millisecond count rendered in UTC, and 1.23456 ms is rounded to three decimals.
    EXPECT_EQ(j, nlohmann::json({{"time", "2025-12-24T10:00:00.123Z"}, {"requestId", "req-42.a_b"}, {"method", "POST"},
                                 {"route", "game/games/setResult"}, {"status", 200}, {"latencyMs", 1.235},
                                 {"client", "127.0.0.1"}}));
    // None of these ids may be passed on to the log; each must be replaced by 16 hex digits.
    // regex_match has to cover the whole string, so a bad id with digits appended would fail too.
    for (const std::string& bad : {std::string(""), std::string("a b"), std::string(65, 'x'), std::string("x\"}{"),
                                   std::string("Bearer eyJhbGciOi")})
        EXPECT_TRUE(std::regex_match(console::RequestIdFrom(bad), std::regex("[0-9a-f]{16}"))) << bad;
    EXPECT_NE(console::RequestIdFrom("a b"), console::RequestIdFrom("a b")) << "made fresh each time";
    // These bytes are not valid UTF-8, which nlohmann's dump refuses by default with an exception.
    // The line must still be produced and still parse.
    entry.method = "\xff\xfe";
    EXPECT_NO_THROW(nlohmann::json::parse(console::AccessLogLine(entry)));
}

}  // namespace
}  // namespace giostra::test
