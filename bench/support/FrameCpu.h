#pragma once
// What the frame benchmarks measure: the CPU one frame took on the calling thread, and the
// summary of many frames' figures.
#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

/// CPU used so far by the calling thread, µs.
inline double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

/// Mean, quantiles and worst of a run's per-frame figures (all 0 for no frames).
struct FrameSummary {
    double mean = 0, p99 = 0, p999 = 0, worst = 0;
};

/// Summarises per-frame figures; a quantile is the sorted figure at q × (count − 1).
inline FrameSummary Summarise(std::vector<double> figures) {
    FrameSummary s;
    if (figures.empty()) return s;
    std::sort(figures.begin(), figures.end());
    double total = 0;
    for (double f : figures) total += f;
    auto quantile = [&](double q) { return figures[static_cast<size_t>(q * static_cast<double>(figures.size() - 1))]; };
    s.mean = total / static_cast<double>(figures.size());
    s.p99 = quantile(0.99);
    s.p999 = quantile(0.999);
    s.worst = figures.back();
    return s;
}

}  // namespace bench
