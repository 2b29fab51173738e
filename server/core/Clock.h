#pragma once
#include <cstdint>
#include <string>

namespace giostra::server::core {

/// The service clock: the system time shifted by the clock_offset setting (tests of the daily
/// turns move it a day on), with the server's local dates.
class Clock {
public:
    explicit Clock(int64_t offsetSeconds) : offset_(offsetSeconds) {}
    /// Seconds since the epoch.
    int64_t Now() const;
    /// Today's local date, "YYYY-MM-DD".
    const std::string& Today() const;
    /// A local time as "YYYY-MM-DDTHH:MM:SS".
    static std::string IsoTime(int64_t t);
    /// A local time formatted with strftime's fmt.
    static std::string LocalDate(int64_t t, const char* fmt);

private:
    int64_t offset_;
};

}  // namespace giostra::server::core
