/*
 * Feeds text commands to the driver and compares the replies word for word. The demo scene holds a
 * hidden lamp and a component that lights it after a second, so a script can watch state change as
 * it advances time. Commands work on the loaded scene and on the global frame counter, hence the
 * scene is built before the first command and frames are counted as a difference.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"

namespace {
struct Blinker : Component {
    FrameTask Run() {
        co_await WaitSeconds(1.0f);
        Log("acceso");
        // The lamp is still inactive here, so this lookup has to find inactive children, unlike
        // the script's find command.
        gameObject()->Find("lamp")->SetActive(true);
    }
    void Start() override { StartTask(Run()); }
};

void BuildScene() {
    SceneManager::LoadSceneNow("demo", [](Scene& s) {
        GameObject* canvas = s.CreateObject("Canvas");
        // The space in the name is deliberate: paths with spaces must survive command parsing.
        GameObject* panel = s.CreateObject("pnl Home", canvas);
        panel->transform().localPosition = {1.5f, -2, 0};
        GameObject* lamp = s.CreateObject("lamp", canvas);
        lamp->SetActive(false);
        canvas->AddComponent<Blinker>();
    });
}
}  // namespace

TEST(AutomationDriver, ScriptAnswersEachLineAndGoesOnAfterErrors) {
    BuildScene();
    AutomationDriver::ResetForTests();
    std::istringstream script(
        "# a comment\n"
        "active Canvas/lamp\n"
        "find lamp\n"
        "advance 1.1\n"
        "active Canvas/lamp\n"
        "find lamp\n"
        "position Canvas/pnl Home\n"
        "log\n"
        "log\n"
        "jump 3\n"
        "active Canvas/missing\n"
        "frames x\n"
        "quit\n"
        "frames 10\n");
    std::ostringstream out;
    const long long before = Time::frameCount;
    const int errors = AutomationDriver::RunScript(script, out);
    EXPECT_EQ(out.str(),
              "false\n"
              "error: no active object named \"lamp\"\n"
              "ok\n"
              "true\n"
              "Canvas/lamp\n"
              "1.50 -2.00 0.00\n"
              "[\"acceso\"]\n"
              "[]\n"
              "error: unknown command \"jump\"\n"
              "error: no object at path \"Canvas/missing\"\n"
              "error: frames needs a whole number of frames\n"
              "bye\n");
    // The four are the early find, the unknown command, the missing path and the bad frame count.
    // A failed line doesn't stop the script.
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(Time::frameCount - before, 66) << "advance 1.1 at 60 fps is 66 frames, and nothing runs after quit";
}

TEST(AutomationDriver, TrailingArgumentsAreTakenFromTheEndSoPathsMayHoldSpaces) {
    BuildScene();
    std::string seenPath;
    std::vector<std::string> seenArgs;
    AutomationDriver::RegisterCommand({"drag", "drag PATH DX DY SECONDS", 3,
                                       [&](const std::string& path, const std::vector<std::string>& args) {
                                           seenPath = path;
                                           seenArgs = args;
                                           return std::string("ok");
                                       }});
    // The command declares three arguments, so the last three words are split off and everything
    // before them is the path.
    EXPECT_EQ(AutomationDriver::Execute("drag Canvas/pnl Home 10 -20 0.5"), "ok");
    EXPECT_EQ(seenPath, "Canvas/pnl Home");
    EXPECT_EQ(seenArgs, (std::vector<std::string>{"10", "-20", "0.5"}));
    EXPECT_EQ(AutomationDriver::Execute("drag"), "error: usage: drag PATH DX DY SECONDS");
}
