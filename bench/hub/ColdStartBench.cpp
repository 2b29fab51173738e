// Cold start of the module, in wall time: from the exec of `giostra --headless --host OpenHomepage`
// to the moment its hub is at the idle home with the play button shown, against a giostra-server
// already running on loopback (started here in a temporary folder, with a host token in a file of
// that folder; the token is never printed). The program is driven through its automation script
// on standard input: each step runs a few frames, presses the start-up notice on top, if any, as a
// user would (once its button stands still), and asks whether the play button is there; the
// step's commands go in one write, so the probing costs one pipe round trip per step.
//
//   hub_cold_start_bench [--runs N] [--step-frames N] [--giostra PATH] [--server PATH]
//
// --step-frames: frames run between two probes (default 3, 50 ms of the headless clock).
//
// Prints each run's milestones and the min, median and max of the whole start.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/hub/HubServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The notices of the start-up chain, by the name of their button.
const char* const kNoticeButtons[] = {"Pnl00Benvenuto_Btn01", "Pnl00GiocateDisponibili_Btn01",
                                      "Pnl011ImpegnoBrivo_Btn01", "Pnl02CouponIntro_Btn01",
                                      "Pnl031HomePopup_Btn01"};
constexpr int kNoticeCount = sizeof kNoticeButtons / sizeof kNoticeButtons[0];

struct Milestones {
    double firstAnswer = 0;  ///< the script's first answer: the process is up and has sent the sign-in
    double home = 0;         ///< the active scene is the home hub
    double firstNotice = 0;  ///< the first start-up notice has been pressed (0 when none came)
    double playButton = 0;   ///< the idle home shows the play button
    double exit = 0;         ///< the process has ended after `quit`
    double cpu = 0;          ///< the module's user and system CPU time over its whole life
    bool ok = false;
};

// One running `giostra --headless --script -`, with a line-based conversation on its pipes.
class Module {
public:
    bool Start(const std::string& giostra, const std::string& tokenFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) dup2(devnull, STDERR_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            execl(giostra.c_str(), giostra.c_str(), "--headless", "--host", "OpenHomepage",
                  "--host-token-file", tokenFile.c_str(), "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toModule_ = in[1];
        fromModule_ = out[0];
        return true;
    }
    ~Module() {
        if (toModule_ >= 0) close(toModule_);
        if (fromModule_ >= 0) close(fromModule_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    // Sends the lines in one write and reads one answer per line; false when the module has gone.
    bool Ask(const std::vector<std::string>& lines, std::vector<std::string>& answers) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(toModule_, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        answers.clear();
        while (answers.size() < lines.size()) {
            const size_t eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                answers.push_back(buffer_.substr(0, eol));
                buffer_.erase(0, eol + 1);
                continue;
            }
            char chunk[4096];
            const ssize_t n = read(fromModule_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }
    // Waits for the end of the process; its CPU time in milliseconds.
    double Wait() {
        int status = 0;
        rusage usage{};
        if (pid_ <= 0 || wait4(pid_, &status, 0, &usage) != pid_) return 0;
        pid_ = -1;
        auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
        };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }

private:
    pid_t pid_ = -1;
    int toModule_ = -1;
    int fromModule_ = -1;
    std::string buffer_;
};

Milestones OneRun(const std::string& giostra, const hubbench::HubServer& server, int run, int stepFrames) {
    Milestones m;
    // A fresh local data folder each run: nothing kept from an earlier start.
    const std::filesystem::path local = server.Folder() / ("local-" + std::to_string(run));
    setenv("GIOSTRA_PERSISTENT_DIR", local.c_str(), 1);
    setenv("GIOSTRA_LOG_ECHO", "0", 1);

    const auto start = Clock::now();
    Module module;
    if (!module.Start(giostra, server.TokenFile().string())) return m;
    std::vector<std::string> answers;
    if (!module.Ask({"scene"}, answers)) return m;
    m.firstAnswer = Ms(Clock::now() - start);
    if (answers[0] == "Home") m.home = m.firstAnswer;

    // Per notice: its button's position in the last two probes ("" while it is not shown) and the
    // frame of the last press still waiting to close its panel (-1 when none).
    struct Notice {
        std::string position, previous;
        long long pressedAt = -1;
    };
    Notice notices[kNoticeCount];
    long long frame = 0;
    const auto deadline = start + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        // A few frames, then the probes: the scene (until the hub is there), a press on each notice
        // whose button has stood still since the last probe (a tap on a panel still sliding in can
        // miss, as a finger would), the notices' positions, and the play button.
        std::vector<std::string> step = {"frames " + std::to_string(stepFrames)};
        frame += stepFrames;
        if (m.home == 0) step.push_back("scene");
        std::vector<int> tapAt(kNoticeCount, -1), positionAt(kNoticeCount, -1);
        if (m.home != 0)
            for (int i = 0; i < kNoticeCount; ++i) {
                Notice& n = notices[i];
                // A press that worked closes its panel within about a second; one still open two
                // seconds later was missed and is pressed again.
                if (n.pressedAt >= 0 && frame - n.pressedAt > 120) n.pressedAt = -1;
                const bool still = !n.position.empty() && n.position == n.previous;
                if (n.pressedAt < 0 && still) {
                    tapAt[i] = static_cast<int>(step.size());
                    step.push_back(std::string("tap ") + kNoticeButtons[i]);
                }
                positionAt[i] = static_cast<int>(step.size());
                step.push_back(std::string("position ") + kNoticeButtons[i]);
            }
        step.push_back("active btnGiocaAnimationHome");
        if (!module.Ask(step, answers)) return m;
        const double now = Ms(Clock::now() - start);
        if (m.home == 0 && answers[1] == "Home") m.home = now;
        for (int i = 0; i < kNoticeCount; ++i) {
            Notice& n = notices[i];
            if (tapAt[i] >= 0 && answers[static_cast<size_t>(tapAt[i])] == "ok") {
                n.pressedAt = frame;
                frame += 2;  // a tap is a finger down and up, one frame each
                if (m.firstNotice == 0) m.firstNotice = now;
            }
            if (positionAt[i] >= 0) {
                const std::string& answer = answers[static_cast<size_t>(positionAt[i])];
                n.previous = n.position;
                n.position = answer.rfind("error:", 0) == 0 ? "" : answer;
            }
        }
        if (answers.back() == "true") {
            m.playButton = now;
            m.ok = true;
            break;
        }
    }
    if (!m.ok && module.Ask({"active Canvas/pnlsHome/pnlStartLoading", "log"}, answers))
        std::fprintf(stderr,
                     "hub_cold_start_bench: the idle home was not reached; start-up screen active: %s; the "
                     "module's log:\n%s\n",
                     answers[0].c_str(), answers[1].c_str());
    if (module.Ask({"quit"}, answers)) m.cpu = module.Wait();
    m.exit = Ms(Clock::now() - start);
    return m;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int stepFrames = 3;
    std::string giostra = GIOSTRA_BENCH_GIOSTRA_BINARY;
    std::string serverBinary = GIOSTRA_BENCH_SERVER_BINARY;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--runs" && value)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--step-frames" && value)
            stepFrames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--giostra" && value)
            giostra = argv[++i];
        else if (arg == "--server" && value)
            serverBinary = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: hub_cold_start_bench [--runs N] [--step-frames N] [--giostra PATH] "
                         "[--server PATH]\n");
            return 2;
        }
    }
    if (!std::filesystem::exists(giostra)) {
        std::fprintf(stderr, "hub_cold_start_bench: giostra is not built at %s\n", giostra.c_str());
        return 1;
    }
    hubbench::HubServer server;
    std::string err = server.Start(serverBinary);
    if (err.empty()) err = server.IssueHostToken("bench-cold-start", "Giulia Rossi");
    if (!err.empty()) {
        std::fprintf(stderr, "hub_cold_start_bench: %s\n", err.c_str());
        return 1;
    }
    server.ExportClientEnvironment();

    std::printf("giostra-server at %s; %d runs after one untimed warm-up (first sign-in of the user)\n",
                server.Url().c_str(), runs);
    std::printf("%4s %12s %10s %12s %14s %10s %11s\n", "run", "first answer", "home", "first notice",
                "play button", "exited", "module CPU");
    std::vector<double> totals;
    for (int run = 0; run <= runs; ++run) {
        const Milestones m = OneRun(giostra, server, run, stepFrames);
        if (!m.ok) {
            std::fprintf(stderr, "hub_cold_start_bench: run %d did not reach the idle home\n", run);
            return 1;
        }
        std::printf("%4s %9.1f ms %7.1f ms %9.1f ms %11.1f ms %7.1f ms %8.1f ms\n",
                    run == 0 ? "warm" : std::to_string(run).c_str(), m.firstAnswer, m.home, m.firstNotice,
                    m.playButton, m.exit, m.cpu);
        if (run > 0) totals.push_back(m.playButton);
    }
    std::printf(
        "exec to idle home with the play button: min %.1f ms, median %.1f ms, max %.1f ms (target 100 ms)\n",
        *std::min_element(totals.begin(), totals.end()), Median(totals),
        *std::max_element(totals.begin(), totals.end()));
    return 0;
}
