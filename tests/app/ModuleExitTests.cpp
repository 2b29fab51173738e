// The home's exit button ends the program: the frame loop reads the module's request to quit, so
// a script stops at the tap and the program exits 0, against a real giostra-server on loopback.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RealServer.h"

namespace {

// GIOSTRA_BINARY_DIR has to be set in the environment of the test run.
std::string Binary() { return std::string(std::getenv("GIOSTRA_BINARY_DIR")) + "/app/giostra/giostra"; }

struct ModuleRun {
    std::string out;
    int status = -1;
};

// Runs the program once with `script` on its standard input. The script is printf's format inside
// single quotes, so it may hold neither a single quote nor a bare percent sign; "\\n" in the C++
// text becomes a line break there.
ModuleRun Module(const std::string& tokenFile, const std::string& script) {
    const std::string command = "printf '" + script + "' | GIOSTRA_LOG_ECHO=0 " + Binary() +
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

TEST(GiostraProgram, TheHomesExitButtonEndsTheModuleAndTheScriptStopsThere) {
    const std::string server = giostra::test::ServerBinary();
    if (server.empty() || !std::filesystem::exists(server)) GTEST_SKIP() << "giostra-server is not built";
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("giostra-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "local");
    giostra::test::Server backend;
    // The server has to be up and the variables set before Module is called, because the program
    // inherits this process's environment when popen starts it.
    ASSERT_TRUE(backend.Start(server, dir.string(), true));
    backend.ExportClientEnvironment();
    setenv("GIOSTRA_PERSISTENT_DIR", (dir / "local").c_str(), 1);
    const std::string tokenFile = (dir / "host-token").string();
    {
        // The temporary stream closes at the end of this statement, so the token is on disk before
        // the program opens the file.
        std::ofstream(tokenFile) << giostra::test::Capture("'" + server + "' issue-host-token --data '" + dir.string() +
                                                           "' --user exit-1 --name Giulia");
    }
    // A first start shows the welcome notices; the next one only the plays left.
    ASSERT_EQ(Module(tokenFile, "advance 12\\nquit\\n").out, "ok\nbye\n");
    // Six commands go in and four are answered. The fourth "ok" belongs to the tap on the exit
    // button; `advance 1` and `scene` get no answer.
    const ModuleRun r = Module(tokenFile,
                         "advance 12\\n"
                         "tap Canvas/pnlsHome/pnlGiocateDisponibili/Contenuto/Pnl00GiocateDisponibili_Btn01\\n"
                         "advance 6\\n"
                         "tap Canvas/pnlsHome/pnlHome/Pnl03Home_Btn01\\n"
                         "advance 1\\nscene\\n");
    EXPECT_EQ(r.out, "ok\nok\nok\nok\n") << "nothing after the exit is run";
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    // Unset so that later tests in this process do not point at the folder removed next.
    unsetenv("GIOSTRA_PERSISTENT_DIR");
    std::filesystem::remove_all(dir);
}

}  // namespace
