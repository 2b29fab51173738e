// giostra: the mini-game module as a desktop program. With --headless it runs without a window on
// a fixed frame step, driven by an automation script.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/giostra/DemoScene.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/UiDriverCommands.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/scene/Screenshot.h"
#include "engine/uianim/UiAnimationProperties.h"

namespace {
constexpr const char* kUsage =
    "usage: giostra [--headless] [--script FILE|-] [--seed N] [--frame-rate N]\n"
    "  --headless       run without a window, on a fixed frame step\n"
    "  --script FILE    automation commands, one a line ('-' reads standard input)\n"
    "  --seed N         seed of the random source\n"
    "  --frame-rate N   frames per second of the headless clock (default 60)\n";

struct Options {
    bool headless = false;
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
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            opt.headless = true;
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
    Input::Install();
    RegisterUiAnimationProperties();
    AutomationDriver::RegisterBuiltins();
    RegisterUiDriverCommands();
    Screenshot::RegisterCommand();

    SceneManager::SetBuildList({{"Demo", BuildDemoScene}});
    SceneManager::LoadSceneNow(0);

    int errors = 0;
    if (!opt.headless) {
        // A script given with a window runs one line per frame, so a person can watch it.
        std::ifstream file;
        std::istream* in = nullptr;
        if (opt.script == "-") in = &std::cin;
        else if (!opt.script.empty()) {
            file.open(opt.script);
            if (!file) return Fail("cannot read the script " + opt.script);
            in = &file;
        }
        const int status = WindowedLoop::Run({}, [&] {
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
    if (opt.script == "-") {
        errors = AutomationDriver::RunScript(std::cin, std::cout);
    } else if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) return Fail("cannot read the script " + opt.script);
        errors = AutomationDriver::RunScript(in, std::cout);
    }
    SceneManager::Reset();
    return errors == 0 ? 0 : 3;
}
