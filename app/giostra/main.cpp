// giostra: the mini-game module as a desktop program. With --headless it runs without a window on
// a fixed frame step, driven by an automation script.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/giostra/GiostraScenes.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/scene/Screenshot.h"
#include "engine/uianim/UiAnimationProperties.h"
#include "games/GameList.h"
#include "host/ClientSettings.h"
#include "host/HostBridge.h"
#include "hub/ApplicationQuit.h"
#include "hub/HubDriverCommands.h"

namespace {
constexpr const char* kUsage =
    "usage: giostra [--headless] [--script FILE|-] [--seed N] [--frame-rate N] [--demo]\n"
    "               [--host METHOD --host-token-file FILE]\n"
    "  --headless       run without a window, on a fixed frame step\n"
    "  --host METHOD    the host's first message: OpenHomepage, OpenUserRank or OpenTeamRank, with\n"
    "                   the token read from --host-token-file (or GIOSTRA_HOST_TOKEN_FILE)\n"
    "  --demo           the demo scene (a countdown and a button) instead of the module\n"
    "  --script FILE    automation commands, one a line ('-' reads standard input)\n"
    "  --seed N         seed of the random source\n"
    "  --frame-rate N   frames per second of the headless clock (default 60)\n";

struct Options {
    bool headless = false;
    bool demo = false;
    std::string script;
    long seed = -1;
    int frameRate = 60;
};

bool ParseWhole(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && *end == '\0';
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "giostra: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Host options first: the token never travels on the command line, only its file's name.
    const HostCommandLine host = ParseHostCommandLine(argc, argv);
    if (!host.error.empty()) return Fail(host.error);
    std::vector<const char*> args;
    for (const auto& a : host.rest) args.push_back(a.c_str());
    const int count = static_cast<int>(args.size());

    Options opt;
    for (int i = 0; i < count; ++i) {
        const std::string arg = args[static_cast<size_t>(i)];
        auto value = [&](const char*) -> const char* {
            if (i + 1 >= count) return nullptr;
            return args[static_cast<size_t>(++i)];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            opt.headless = true;
        } else if (arg == "--demo") {
            opt.demo = true;
        } else if (arg == "--script") {
            const char* v = value("--script");
            if (!v) return Fail("--script needs a file name");
            opt.script = v;
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v || !ParseWhole(v, opt.seed) || opt.seed < 0) return Fail("--seed needs a whole number");
        } else if (arg == "--frame-rate") {
            const char* v = value("--frame-rate");
            long rate = 0;
            if (!v || !ParseWhole(v, rate) || rate <= 0 || rate > 1000) return Fail("--frame-rate needs 1 to 1000");
            opt.frameRate = static_cast<int>(rate);
        } else {
            return Fail("unknown option " + arg);
        }
    }

    if (!opt.headless && !WindowedLoop::HasDisplay()) {
        std::fprintf(stderr, "giostra: %s\n", WindowedLoop::kNoDisplayMessage);
        return 1;
    }

    if (opt.seed >= 0) Random::InitState(static_cast<uint32_t>(opt.seed));
    HeadlessLoop::SetTargetFrameRate(opt.frameRate);
    // Headless, the clock waits for the network: a frame with transfers in flight first waits up
    // to 100 ms of real time for them to make progress.
    HeadlessLoop::beforeFrame = [] {
        if (giostra::WebRequestPump::ActiveCount() > 0) giostra::WebRequestPump::PollFor(std::chrono::milliseconds(100));
    };
    Input::Install();
    RegisterUiAnimationProperties();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
    Screenshot::RegisterCommand();
    RegisterHostDriverCommand();
    RegisterHubDriverCommands();
    RegisterBuiltGamesDriverCommands();
    PrepareBackendTraffic();

    if (opt.demo)
        UseDemoBuildList();
    else
        UseGiostraBuildList();
    SceneManager::LoadSceneNow(0);
    if (host.first && !opt.demo) {
        if (std::string err = DeliverHostMessage(*host.first); !err.empty()) return Fail(err);
    }

    int errors = 0;
    if (!opt.headless) {
        // A script given with a window runs one line per frame, so a person can watch it.
        std::ifstream file;
        std::istream* in = nullptr;
        // Without a script, standard input carries later host messages ("host METHOD TOKENFILE").
        if (opt.script.empty()) HostLineQueue::StartReading(std::cin);
        if (opt.script == "-") in = &std::cin;
        else if (!opt.script.empty()) {
            file.open(opt.script);
            if (!file) return Fail("cannot read the script " + opt.script);
            in = &file;
        }
        const int status = WindowedLoop::Run({}, [&] {
            // The module's own exit (the home's exit button) ends the run like closing the window.
            if (ApplicationQuit::requested) {
                WindowedLoop::RequestQuit();
                return;
            }
            std::string line;
            if (!in || AutomationDriver::QuitRequested() || !std::getline(*in, line)) return;
            const std::string answer = AutomationDriver::Execute(line);
            if (answer.rfind("error:", 0) == 0) ++errors;
            if (!answer.empty()) std::cout << answer << std::endl;
            if (AutomationDriver::QuitRequested()) WindowedLoop::RequestQuit();
        });
        SceneManager::Reset();
        return status != 0 ? status : (errors == 0 ? 0 : 3);
    }
    // A script runs until its end, `quit`, or the module's own exit (the home's exit button).
    const auto stop = [] { return ApplicationQuit::requested; };
    if (opt.script == "-") {
        errors = AutomationDriver::RunScript(std::cin, std::cout, stop);
    } else if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) return Fail("cannot read the script " + opt.script);
        errors = AutomationDriver::RunScript(in, std::cout, stop);
    }
    SceneManager::Reset();
    return errors == 0 ? 0 : 3;
}
