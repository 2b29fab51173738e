// The program as a user runs it: giostra --headless with the demo script on standard input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// `status` is the raw wait status from pclose, to be read with WEXITSTATUS; it stays -1 when the
// pipe could not be opened.
struct RunResult {
    std::string out;
    int status = -1;
};

RunResult RunCommand(const std::string& command) {
    RunResult r;
    // popen hands the command to a shell, which is what makes the pipes, variable assignments and
    // 2>&1 in the tests work. Standard error is not captured without that redirection.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // Waits for the command to end. The loop above has read to end of file first, so a long output
    // cannot block the program.
    r.status = pclose(pipe);
    return r;
}

std::string Binary() { return std::string(std::getenv("GIOSTRA_BINARY_DIR")) + "/app/giostra/giostra"; }
std::string Source() { return std::string(std::getenv("GIOSTRA_SOURCE_DIR")); }
}  // namespace

TEST(GiostraProgram, DemoScriptShowsTheCountdownAndReactsToTaps) {
    const RunResult r = RunCommand("GIOSTRA_LOG_ECHO=0 " + Binary() + " --headless --demo --script " + Source() +
                            "/app/giostra/demo.script");
    EXPECT_EQ(r.out,
              "Demo\nok\n3\nok\n2\nok\n1\nok\nVai !\nNon ancora toccato\nok\nToccato 1 volta\nok\n"
              "Toccato 2 volte\n[\"Countdown finito\",\"Pulsante toccato\",\"Pulsante toccato\"]\nbye\n");
    // The raw status is 0 just for a normal exit with code 0, so a death by signal fails here too.
    EXPECT_EQ(r.status, 0);
}

TEST(GiostraProgram, ScriptErrorsAreAnsweredAndCountedInTheExitStatus) {
    // The valid `text` command comes last: its answer shows that the two errors before it did not
    // stop the script. The doubled backslashes leave the line breaks for printf to make.
    const RunResult r = RunCommand("printf 'tap Canvas/nope\\nfly\\ntext Canvas/txtStato\\n' | GIOSTRA_LOG_ECHO=0 " +
                            Binary() + " --headless --demo --script -");
    EXPECT_EQ(r.out,
              "error: no object at path \"Canvas/nope\"\nerror: unknown command \"fly\"\nNon ancora toccato\n");
    EXPECT_EQ(WEXITSTATUS(r.status), 3);
}

TEST(GiostraProgram, BadFlagsAndMissingDisplaySayWhatIsWrongInOneLine) {
    RunResult r = RunCommand(Binary() + " --frame-rate 0 2>&1");
    EXPECT_NE(r.out.find("giostra: --frame-rate needs 1 to 1000"), std::string::npos) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    // Both display variables are removed so that the test behaves the same on a desktop and on a
    // machine without a screen.
    r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Binary() + " 2>&1");
    EXPECT_NE(r.out.find("giostra: no display; use --headless\n"), std::string::npos) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
}

// A script can play any built game to its end: the games' own commands (match-three's swipe) are
// known to the program, not only to the tests.
TEST(GiostraProgram, EveryBuiltGamesDriverCommandsAreKnownToTheProgram) {
    const RunResult r =
        RunCommand("printf 'swipe10 0 0 right\\n' | GIOSTRA_LOG_ECHO=0 " + Binary() + " --headless --script - 2>&1");
    EXPECT_EQ(r.out.find("unknown command"), std::string::npos) << r.out;
    // rfind from position 0 matches at the very start: the command is known and fails for want of
    // a board.
    EXPECT_EQ(r.out.rfind("error: ", 0), 0u) << "there is no board on the start scene: " << r.out;
}
