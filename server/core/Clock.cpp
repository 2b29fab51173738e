/*
 * Gives the shifted service time and formats times as local dates, keeping today's date per
 * thread.
 */
#include "server/core/Clock.h"

#include <ctime>

namespace giostra::server::core {

int64_t Clock::Now() const {
    return static_cast<int64_t>(std::time(nullptr)) + offset_;
}

const std::string& Clock::Today() const {
    // localtime_r takes a process-wide lock: the date is worked out once a second per thread.
    thread_local int64_t second = -1;
    // Kept beside the second because all Clock objects on a thread share this memo, and their
    // offsets may differ.
    thread_local int64_t offset = 0;
    thread_local std::string day;
    int64_t now = Now();
    if (now != second || offset != offset_) {
        day = LocalDate(now, "%Y-%m-%d");
        second = now;
        offset = offset_;
    }
    // The reference is to this thread's memo: a later call may change its text.
    return day;
}

std::string Clock::LocalDate(int64_t t, const char* fmt) {
    time_t tt = static_cast<time_t>(t);
    tm parts{};
    localtime_r(&tt, &parts);
    // Room for 31 characters and the ending zero; the ISO form takes 19.
    char buf[32];
    std::strftime(buf, sizeof buf, fmt, &parts);
    return buf;
}

std::string Clock::IsoTime(int64_t t) {
    return LocalDate(t, "%Y-%m-%dT%H:%M:%S");
}

}  // namespace giostra::server::core
