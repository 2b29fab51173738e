// What the access log costs a request on its network thread: making the line, and handing it to
// the log's writer thread (here writing to /dev/null).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "server/console/Metrics.h"

namespace {

using giostra::server::console::AccessEntry;

AccessEntry Entry() {
    AccessEntry e;
    e.unixMillis = 1766656800123;
    e.requestId = "0123456789abcdef";
    e.method = "POST";
    e.route = "POST user/users/home";
    e.status = 200;
    e.latencyMs = 0.231;
    e.client = "127.0.0.1";
    return e;
}

void BM_AccessLogLine(benchmark::State& state) {
    AccessEntry e = Entry();
    for (auto _ : state) benchmark::DoNotOptimize(giostra::server::console::AccessLogLine(e));
}
BENCHMARK(BM_AccessLogLine);

void BM_AccessLogWrite(benchmark::State& state) {
    static int fd = ::open("/dev/null", O_WRONLY);
    static giostra::server::console::AccessLog log(fd);
    AccessEntry e = Entry();
    for (auto _ : state) log.Write(e);
}
BENCHMARK(BM_AccessLogWrite)->Threads(1)->Threads(4);

void BM_MetricsObserve(benchmark::State& state) {
    static giostra::server::console::Metrics metrics;
    static int route = metrics.AddRoute("POST user/users/home");
    for (auto _ : state) metrics.Observe(route, 200, 0.0003);
}
BENCHMARK(BM_MetricsObserve)->Threads(1)->Threads(4);

}  // namespace
