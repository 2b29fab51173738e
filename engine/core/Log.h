#pragma once
// Development log: one process-wide sink that tests and the automation driver read, echoed to stderr.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Writes a development log line.
void Log(std::string_view text);
/// Writes a development warning line.
void LogWarning(std::string_view text);
/// Writes a development error line.
void LogError(std::string_view text);

class LogSink {
public:
    /// Every line written since the last Clear.
    static const std::vector<LogLine>& Lines();
    /// The lines written since the last TakeNew (the driver's `log` command uses this).
    static std::vector<LogLine> TakeNew();
    /// True when a line with exactly this text was written since the last Clear.
    static bool Contains(std::string_view text);
    /// Forgets every line.
    static void Clear();
    /// Turns the stderr echo on or off (on by default; GIOSTRA_LOG_ECHO=0 turns it off).
    static void SetEcho(bool echo);
    static void Write(LogLevel level, std::string_view text);
};
