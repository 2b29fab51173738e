/*
 * Turns host messages from three sources into calls on the IntegrationHost component. The command
 * line yields a first message for the caller to deliver, the automation driver's command delivers
 * at once, and lines read from a stream wait in a queue until the frame loop takes them. All three
 * read token files through ReadHostMessage, and the last two end in DeliverHostMessage. The queue
 * is the state shared between the reading thread and the frame loop, and its mutex guards every
 * access.
 */
#include "host/HostBridge.h"

#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <istream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "host/IntegrationHost.h"

namespace {

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

HostMessageResult Failure(std::string error) {
    return HostMessageResult{std::nullopt, std::move(error)};
}

struct LineQueue {
    std::mutex mutex;
    std::deque<std::string> lines;
};
// A function-local static is built on first use, and the language makes that first use
// thread-safe, so whichever thread comes first may create the queue.
LineQueue& Q() {
    static LineQueue queue;
    return queue;
}

}  // namespace

bool IsHostMethod(std::string_view method) {
    return method == "OpenHomepage" || method == "OpenUserRank" || method == "OpenTeamRank";
}

// The method is checked before the file is opened, so an unknown method is reported even when the
// file is missing too. An empty or blank file still gives a message, with an empty token.
HostMessageResult ReadHostMessage(std::string method, const std::filesystem::path& tokenFile) {
    if (!IsHostMethod(method)) return Failure("unknown host method \"" + method + "\"");
    std::ifstream in(tokenFile, std::ios::binary);
    if (!in) return Failure("cannot read the token file " + tokenFile.string());
    std::string token((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Failure("cannot read the token file " + tokenFile.string());
    token = std::string(TrimView(token));
    return HostMessageResult{HostMessage{std::move(method), std::move(token)}, {}};
}

std::string DeliverHostMessage(HostMessage message) {
    if (!IsHostMethod(message.method)) return "unknown host method \"" + message.method + "\"";
    // The component is looked up for each message because the active scene may have changed since
    // the last one.
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* object = scene ? scene->Find(kIntegrationHostObjectName) : nullptr;
    IntegrationHost* host = object ? object->GetComponent<IntegrationHost>() : nullptr;
    // As on the phone, a message to an object that is not there is lost.
    if (!host || !host->isActiveAndEnabled()) return "no active IntegrationHost in the active scene";
    // The check at the top leaves OpenTeamRank as the only method for the last branch; a new name
    // in IsHostMethod needs a branch here too. An empty answer means the method was called, not
    // that the sign-in it starts succeeded.
    if (message.method == "OpenHomepage")
        host->OpenHomepage(std::move(message.token));
    else if (message.method == "OpenUserRank")
        host->OpenUserRank(std::move(message.token));
    else
        host->OpenTeamRank(std::move(message.token));
    return {};
}

HostCommandLine ParseHostCommandLine(int argc, const char* const* argv) {
    HostCommandLine result;
    std::optional<std::string> method;
    std::optional<std::string> tokenFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only the first "=" splits, so "--host-token-file=a=b" gives the value "a=b".
        if (const size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            hasValue = true;
        }
        // Uses the value after "=" if there was one, else consumes the next argument by advancing
        // the loop's own index. As the last argument, "--host" gives "--host needs a value".
        auto take = [&](std::optional<std::string>& target) {
            if (!hasValue) {
                if (i + 1 >= argc) {
                    result.error = arg + " needs a value";
                    return;
                }
                value = argv[++i];
            }
            target = value;
        };
        if (arg == "--host") {
            take(method);
        } else if (arg == "--host-token-file") {
            take(tokenFile);
        } else if (arg == "--host-token" || arg == "--token") {
            // The message does not repeat the argument, so a token typed there is not echoed.
            result.error =
                "the host token is never taken from the command line: use --host-token-file FILE, "
                "GIOSTRA_HOST_TOKEN_FILE or GIOSTRA_HOST_TOKEN";
        } else {
            // Passes on the original argument, since arg may have lost its "=value" part:
            // "--size=3" must stay whole.
            result.rest.push_back(argv[i]);
        }
        if (!result.error.empty()) return result;
    }
    if (!method) {
        // Without --host the environment variables are not consulted, so a token set there alone
        // is no error and makes no message.
        if (tokenFile) result.error = "--host-token-file needs --host METHOD";
        return result;
    }
    if (!IsHostMethod(*method)) {
        result.error = "unknown host method \"" + *method + "\" (OpenHomepage, OpenUserRank or OpenTeamRank)";
        return result;
    }
    // The option wins over GIOSTRA_HOST_TOKEN_FILE, and either file wins over GIOSTRA_HOST_TOKEN.
    // A chosen file that cannot be read is an error; there is no fall back to the next source.
    if (!tokenFile) {
        if (const char* file = std::getenv("GIOSTRA_HOST_TOKEN_FILE"); file && *file) tokenFile = file;
    }
    if (tokenFile) {
        HostMessageResult read = ReadHostMessage(*method, *tokenFile);
        if (!read) {
            result.error = read.error;
            return result;
        }
        result.first = std::move(read.message);
        return result;
    }
    // A variable set to an empty text is accepted here, unlike the file variable above, and gives
    // an empty token.
    if (const char* token = std::getenv("GIOSTRA_HOST_TOKEN")) {
        result.first = HostMessage{*method, std::string(TrimView(token))};
        return result;
    }
    result.error =
        "--host needs a token: --host-token-file FILE, GIOSTRA_HOST_TOKEN_FILE or GIOSTRA_HOST_TOKEN";
    return result;
}

HostMessageResult ParseHostLine(std::string_view line) {
    std::istringstream words{std::string(TrimView(line))};
    std::string command, method, file, extra;
    words >> command >> method >> file;
    // Words split at blanks, so a file path containing a blank yields a fourth word and is
    // answered with the usage text.
    if (command != "host" || method.empty() || file.empty() || (words >> extra))
        return Failure("usage: host METHOD TOKENFILE");
    return ReadHostMessage(method, file);
}

void RegisterHostDriverCommand() {
    AutomationDriver::RegisterCommand(
        {"host", "host METHOD TOKENFILE", 1,
         [](const std::string& method, const std::vector<std::string>& trailing) -> std::string {
             // The method comes as the first parameter, and the token file must be the one
             // trailing argument.
             if (method.empty() || trailing.size() != 1) return "error: usage: host METHOD TOKENFILE";
             HostMessageResult read = ReadHostMessage(method, trailing[0]);
             if (!read) return "error: " + read.error;
             const std::string error = DeliverHostMessage(std::move(*read.message));
             return error.empty() ? "ok" : "error: " + error;
         }});
}

void HostLineQueue::Push(std::string line) {
    std::lock_guard lock(Q().mutex);
    Q().lines.push_back(std::move(line));
}

int HostLineQueue::DeliverPending() {
    std::deque<std::string> lines;
    {
        std::lock_guard lock(Q().mutex);
        // Swapping empties the queue in one short step, so the lock is not held while files are
        // read and messages delivered. Lines pushed meanwhile wait for the next call.
        lines.swap(Q().lines);
    }
    int delivered = 0;
    for (const std::string& line : lines) {
        // Blank lines are skipped without a warning.
        if (TrimView(line).empty()) continue;
        HostMessageResult read = ParseHostLine(line);
        std::string error = read ? DeliverHostMessage(std::move(*read.message)) : read.error;
        if (error.empty())
            ++delivered;
        else
            LogWarning("Messaggio host scartato: " + error);
    }
    return delivered;
}

// The detached thread keeps a reference to the stream, so the stream must outlive it. Later calls
// return at once, even with another stream.
void HostLineQueue::StartReading(std::istream& in) {
    static bool started = false;
    if (started) return;
    started = true;
    // Standard input blocks: a thread of its own reads it and the frame loop delivers what came.
    std::thread([&in] {
        std::string line;
        while (std::getline(in, line)) Push(line);
    }).detach();
    Engine::AddHook(FramePhase::BeforeFrame, [] { DeliverPending(); });
}

void HostLineQueue::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().lines.clear();
}
