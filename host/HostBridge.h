#pragma once
// The desktop stand-in for the host application's bridge: the host delivers a method name and
// one string (the user's token) to the start scene's object "IntegrationHost".
//
// On the desktop the first message comes from the command line, `--host METHOD`, with the token
// read from the file named by `--host-token-file FILE` or the environment variable
// GIOSTRA_HOST_TOKEN_FILE, or taken from GIOSTRA_HOST_TOKEN — never from the command line itself,
// which other users of the machine can read. Later messages arrive as lines
// "host METHOD TOKENFILE" on standard input or through the automation driver's command of the
// same form. No function here writes a token to the log or into an answer.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Name of the start scene's object that receives host messages.
inline constexpr const char* kIntegrationHostObjectName = "IntegrationHost";

/// One message of the host: "OpenHomepage", "OpenUserRank" or "OpenTeamRank", and its token.
struct HostMessage {
    std::string method;
    std::string token;
};

/// A message, or why none could be made.
struct HostMessageResult {
    std::optional<HostMessage> message;
    std::string error;
    explicit operator bool() const { return message.has_value(); }
};

/// True for the three method names the host sends.
bool IsHostMethod(std::string_view method);

/// The token held in a file: its whole text without the trailing line break and blanks.
HostMessageResult ReadHostMessage(std::string method, const std::filesystem::path& tokenFile);

/// Delivers a message to the IntegrationHost of the active scene; an error text, empty when delivered.
std::string DeliverHostMessage(HostMessage message);

/// What the command line says about the first host message.
struct HostCommandLine {
    /// The first message, when `--host` was given and its token could be read.
    std::optional<HostMessage> first;
    /// Non-empty when the host options were wrong (the program should stop with it).
    std::string error;
    /// The arguments that are not host options, in order (argv[0] excluded).
    std::vector<std::string> rest;
};

/// Reads `--host METHOD` and `--host-token-file FILE` (also `--opt=value`), with the environment fallbacks.
HostCommandLine ParseHostCommandLine(int argc, const char* const* argv);

/// Reads a line "host METHOD TOKENFILE" (standard input).
HostMessageResult ParseHostLine(std::string_view line);

/// Registers the automation driver command "host METHOD TOKENFILE" (answers "ok" or "error: …").
void RegisterHostDriverCommand();

/// Host lines read on another thread (standard input blocks) and delivered between frames.
class HostLineQueue {
public:
    /// Queues a line (any thread).
    static void Push(std::string line);
    /// Parses and delivers every queued line, in order (main thread); returns how many were delivered.
    static int DeliverPending();
    /// Starts a thread that queues every line of `in` and a frame hook that delivers them. Once per process.
    static void StartReading(std::istream& in);
    /// Drops queued lines (tests).
    static void Clear();
};
