#pragma once
// The automation driver: how tests, benchmarks and people script the module. One command per
// line, one answer per line ("ok", a value, or "error: ..."); an unknown command or a path that
// does not resolve answers an error and the script goes on. Modules add their own commands
// (taps on UI objects, host messages, screenshots) through RegisterCommand.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

struct DriverCommand {
    std::string name;
    std::string usage;   ///< e.g. "tap PATH"
    int trailingArgs;    ///< words after the first argument that are taken from the end of the line
    /// Gets the first argument (the rest of the line minus the trailing words, may hold spaces)
    /// and the trailing words; returns the answer line.
    std::function<std::string(const std::string& first, const std::vector<std::string>& trailing)> run;
};

class AutomationDriver {
public:
    /// Adds (or replaces) a command.
    static void RegisterCommand(DriverCommand command);
    /// Runs one line and returns its answer (empty for a blank or comment line).
    static std::string Execute(std::string_view line);
    /// Runs lines from `in` until the end, `quit` or `stop()` holding after a line, writing each
    /// answer on its own line; returns the error count.
    static int RunScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop = {});
    static bool QuitRequested();
    /// The usage line of every command, sorted.
    static std::vector<std::string> Usage();

    /// The object at a path from its scene root in the active scene, inactive ones included; a bare
    /// name that is no root finds the first active object of that name.
    static GameObject* Resolve(std::string_view path);
    /// Registers the built-in commands (idempotent).
    static void RegisterBuiltins();
    static void ResetForTests();
};
