/*
 * Runs text commands against a table of named handlers. Execute trims a line, takes its first word
 * as the command, cuts a fixed number of words off the end and hands the middle to the handler as
 * one argument, so object paths may hold spaces. RunScript feeds a stream through Execute line by
 * line and counts the answers that are errors. The table and the quit flag live in one
 * process-wide state. Execute and Usage put the built-in commands into that table on first use, so
 * no set-up call has to come first.
 */
#include "engine/platform/AutomationDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessLoop.h"

namespace {
struct DriverState {
    std::map<std::string, DriverCommand> commands;
    // Set by the quit command and cleared by ResetForTests alone; while it holds, RunScript reads
    // no line, in a later script too.
    bool quit = false;
    bool builtins = false;
};
// The state is built at the first call, so a command may be registered before main starts,
// whatever the order of static initialisation.
DriverState& D() {
    static DriverState state;
    return state;
}

// Returns a view into the caller's text. A '\r' is cut from the end too, so scripts with Windows
// line endings parse like the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be consumed: "1.5" passes, while "1.5s" stops at the 's' and fails.
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Takes neither a leading '+' nor spaces; a number too large for long long fails through the error
// code instead of wrapping.
bool ParseLong(const std::string& text, long long& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string JsonQuote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Tiny negative values lose their sign: -0.004 prints as "-0.00" and is returned as "0.00", so
// scripts can compare answers as text.
std::string FormatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    return s == "-0.00" ? "0.00" : s;
}

// Depth first: an object is tested before its children, and its whole subtree before its next
// sibling. An inactive object hides everything below it.
GameObject* FindActiveByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        if (!o->activeSelf()) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindActiveByName(o->children(), name)) return found;
    }
    return nullptr;
}

std::string NoObject(const std::string& path) { return "error: no object at path \"" + path + "\""; }
}  // namespace

// The last registration under a name wins. A module that replaces a built-in has to register after
// RegisterBuiltins has run, or the built-in overwrites its command.
void AutomationDriver::RegisterCommand(DriverCommand command) {
    std::string name = command.name;
    D().commands[name] = std::move(command);
}

GameObject* AutomationDriver::Resolve(std::string_view path) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    if (GameObject* found = scene->FindPath(path)) return found;
    // A bare name that is no root: the first active object of that name, so scripts need not
    // spell out deep paths.
    if (path.find('/') == std::string_view::npos) return FindActiveByName(scene->roots(), path);
    return nullptr;
}

bool AutomationDriver::QuitRequested() { return D().quit; }

// The map is ordered by command name, which gives the lines their order.
std::vector<std::string> AutomationDriver::Usage() {
    RegisterBuiltins();
    std::vector<std::string> lines;
    for (const auto& [name, cmd] : D().commands) lines.push_back(cmd.usage);
    return lines;
}

// Registered commands stay, the built-ins included.
void AutomationDriver::ResetForTests() { D().quit = false; }

std::string AutomationDriver::Execute(std::string_view rawLine) {
    RegisterBuiltins();
    std::string_view line = Trim(rawLine);
    if (line.empty() || line.front() == '#') return "";
    const size_t space = line.find(' ');
    const std::string name(line.substr(0, space));
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
    auto it = D().commands.find(name);
    if (it == D().commands.end()) return "error: unknown command \"" + name + "\"";
    const DriverCommand& cmd = it->second;

    // Words come off the end one by one and go in at the front, which keeps their order. "drag
    // Canvas/My Button 10 20 0.5" with three trailing words gives {"10", "20", "0.5"} and leaves
    // "Canvas/My Button".
    std::vector<std::string> trailing;
    for (int i = 0; i < cmd.trailingArgs; ++i) {
        const size_t cut = rest.find_last_of(' ');
        // The last word left is used up as a trailing word and the first argument becomes empty,
        // which the handler must check itself: "tilt 1 2" reaches its handler with an empty first
        // argument, while "tilt 1" runs out here and answers the usage.
        if (cut == std::string_view::npos) {
            if (rest.empty()) return "error: usage: " + cmd.usage;
            trailing.insert(trailing.begin(), std::string(rest));
            rest = {};
        } else {
            trailing.insert(trailing.begin(), std::string(rest.substr(cut + 1)));
            rest = Trim(rest.substr(0, cut));
        }
    }
    return cmd.run(std::string(rest), trailing);
}

int AutomationDriver::RunScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop) {
    int errors = 0;
    std::string line;
    // The flag and stop() are tested before the read, so no line is taken from the stream and lost
    // once the script is to end.
    while (!D().quit && !(stop && stop()) && std::getline(in, line)) {
        const std::string answer = Execute(line);
        if (answer.empty()) continue;
        if (answer.rfind("error:", 0) == 0) ++errors;
        // Flushed per answer, so a program that talks through a pipe gets each one before it sends
        // the next line.
        out << answer << '\n' << std::flush;
    }
    return errors;
}

void AutomationDriver::RegisterBuiltins() {
    // A second call returns here and so does not overwrite built-ins that were replaced in the
    // meantime.
    if (D().builtins) return;
    D().builtins = true;
    auto add = [](std::string name, std::string usage, int trailing, auto fn) {
        RegisterCommand({std::move(name), std::move(usage), trailing, fn});
    };
    add("frames", "frames N", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        long long n = 0;
        if (!ParseLong(arg, n) || n < 0) return "error: frames needs a whole number of frames";
        // The frames run inside the handler, so the next command already sees their effect.
        HeadlessLoop::RunFrames(n);
        return "ok";
    });
    add("advance", "advance SECONDS", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        double s = 0;
        if (!ParseDouble(arg, s) || s < 0) return "error: advance needs a number of seconds";
        // Time is rounded up to whole frames: 0.02 s at a step of 1/60 s runs two.
        HeadlessLoop::RunFor(s);
        return "ok";
    });
    add("find", "find NAME", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        Scene* scene = SceneManager::GetActiveScene();
        GameObject* found = scene ? FindActiveByName(scene->roots(), arg) : nullptr;
        if (!found || !found->activeInHierarchy()) return "error: no active object named \"" + arg + "\"";
        return found->Path();
    });
    add("active", "active PATH", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        GameObject* o = Resolve(arg);
        if (!o) return NoObject(arg);
        return o->activeInHierarchy() ? "true" : "false";
    });
    add("position", "position PATH", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        GameObject* o = Resolve(arg);
        if (!o) return NoObject(arg);
        const Vector3 p = o->transform().position();
        return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
    });
    add("log", "log", 0, [](const std::string&, const std::vector<std::string>&) -> std::string {
        std::string out = "[";
        bool first = true;
        for (const auto& line : LogSink::TakeNew()) {
            if (!first) out += ",";
            first = false;
            out += JsonQuote(line.text);
        }
        return out + "]";
    });
    add("seed", "seed N", 0, [](const std::string& arg, const std::vector<std::string>&) -> std::string {
        long long n = 0;
        // The upper bound is the largest uint32_t, so the cast below loses nothing.
        if (!ParseLong(arg, n) || n < 0 || n > 0xFFFFFFFFll) return "error: seed needs a whole number";
        Random::InitState(static_cast<uint32_t>(n));
        return "ok";
    });
    add("scene", "scene", 0, [](const std::string&, const std::vector<std::string>&) -> std::string {
        Scene* scene = SceneManager::GetActiveScene();
        return scene ? scene->name() : "error: no scene loaded";
    });
    add("quit", "quit", 0, [](const std::string&, const std::vector<std::string>&) -> std::string {
        // The answer is still written; RunScript notices the flag before it reads the next line.
        D().quit = true;
        return "bye";
    });
}
