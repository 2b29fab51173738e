// The program against a real giostra-server on loopback: the home's exit button ends it (a script
// stops at the tap, exit 0), and the labelled summary ./run --headless prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RealServer.h"

namespace {

std::string ModuleBinary() { return std::string(std::getenv("GIOSTRA_BINARY_DIR")) + "/app/giostra/giostra"; }

struct ModuleRun {
    std::string out;
    int status = -1;
};

ModuleRun Module(const std::string& tokenFile, const std::string& script) {
    const std::string command = "printf '" + script + "' | GIOSTRA_LOG_ECHO=0 " + ModuleBinary() +
                                " --headless --host OpenHomepage --host-token-file " + tokenFile + " --script -";
    ModuleRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    r.status = pclose(pipe);
    return r;
}

// A real giostra-server on loopback with a host token for one player, the module's client pointed at it.
class ProgramOnARealServer : public testing::Test {
protected:
    std::filesystem::path dir;
    std::string tokenFile;
    giostra::test::Server backend;

    void SetUp() override {
        const std::string server = giostra::test::ServerBinary();
        if (server.empty() || !std::filesystem::exists(server)) GTEST_SKIP() << "giostra-server is not built";
        dir = std::filesystem::temp_directory_path() / ("giostra-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "local");
        ASSERT_TRUE(backend.Start(server, dir.string(), true));
        backend.ExportClientEnvironment();
        setenv("GIOSTRA_PERSISTENT_DIR", (dir / "local").c_str(), 1);
        tokenFile = (dir / "host-token").string();
        std::ofstream(tokenFile) << giostra::test::Capture("'" + server + "' issue-host-token --data '" + dir.string() +
                                                           "' --user program-1 --name 'Giulia Rossi'");
    }
    void TearDown() override {
        unsetenv("GIOSTRA_PERSISTENT_DIR");
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

TEST_F(ProgramOnARealServer, TheHomesExitButtonEndsTheModuleAndTheScriptStopsThere) {
    // A first start shows the welcome notices; the next one only the plays left.
    ASSERT_EQ(Module(tokenFile, "advance 12\\nquit\\n").out, "ok\nbye\n");
    const ModuleRun r = Module(tokenFile,
                               "advance 12\\n"
                               "tap Canvas/pnlsHome/pnlGiocateDisponibili/Contenuto/Pnl00GiocateDisponibili_Btn01\\n"
                               "advance 6\\n"
                               "tap Canvas/pnlsHome/pnlHome/Pnl03Home_Btn01\\n"
                               "advance 1\\nscene\\n");
    EXPECT_EQ(r.out, "ok\nok\nok\nok\n") << "nothing after the exit is run";
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
}

// What ./run --headless prints: the idle home reached through the start-up notices, each value
// with its label, exit 0.
TEST_F(ProgramOnARealServer, TheHomeSummaryOfRunHeadlessIsLabelledAndEndsWell) {
    const std::string command = std::string(std::getenv("GIOSTRA_SOURCE_DIR")) + "/scripts/home-summary " + ModuleBinary() +
                                " " + tokenFile;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out,
              "  Idle home:         ok\n"
              "  User:              Giulia Rossi\n"
              "  Points:            0\n"
              "  Team position:     1\n"
              "  Turns left:        HAI 5 GIRI A DISPOSIZIONE\n"
              "  Play button shown: true\n");
}

}  // namespace
