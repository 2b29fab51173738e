/*
 * Collects log lines in one process-wide list and optionally copies them to stderr. Log,
 * LogWarning and LogError funnel into Write, which appends to the state held by Sink; the readers
 * look at that same list, and TakeNew moves a cursor through it without removing anything.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct SinkState {
    std::vector<LogLine> lines;
    size_t taken = 0;
    // The environment is read once, when Sink first builds the state; SetEcho overrides the result
    // afterwards.
    bool echo = [] {
        const char* env = std::getenv("GIOSTRA_LOG_ECHO");
        return !(env && std::strcmp(env, "0") == 0);
    }();
};

SinkState& Sink() {
    static SinkState state;
    return state;
}
}  // namespace

void LogSink::Write(LogLevel level, std::string_view text) {
    auto& state = Sink();
    state.lines.push_back({level, std::string(text)});
    if (state.echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The precision argument bounds the print, because a string_view need not end in a null
        // character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& LogSink::Lines() { return Sink().lines; }

std::vector<LogLine> LogSink::TakeNew() {
    auto& state = Sink();
    // With 5 lines stored and taken at 3, this copies the last 2 and moves taken to 5, so an
    // immediate second call returns nothing.
    std::vector<LogLine> fresh(state.lines.begin() + static_cast<long>(state.taken), state.lines.end());
    state.taken = state.lines.size();
    return fresh;
}

bool LogSink::Contains(std::string_view text) {
    for (const auto& line : Sink().lines)
        if (line.text == text) return true;
    return false;
}

void LogSink::Clear() {
    Sink().lines.clear();
    // The cursor must go back with the list, or TakeNew would start past the end of the emptied
    // vector.
    Sink().taken = 0;
}

void LogSink::SetEcho(bool echo) { Sink().echo = echo; }

void Log(std::string_view text) { LogSink::Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogSink::Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogSink::Write(LogLevel::Error, text); }
