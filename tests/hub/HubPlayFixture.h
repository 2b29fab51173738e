#pragma once
// Whole plays from the hub against a real giostra-server on loopback: the built server on a fresh
// data folder (every roll is the game of `rollSequence`, the quiz by default), a host token for a
// fresh player, the program's home scene with every built game's scene, driven by the automation
// driver on the headless clock. A game's own tests use it through the library
// giostra_test_hub_play:
//
//   class Play07 : public hubplay::HubPlay {
//       void SetUp() override { rollSequence = "7"; HubPlay::SetUp(); }
//   };
//   TEST_F(Play07, …) { SignInToIdleHome(); LaunchTheRolledGame(7); … play … ReturnToTheHub(); }
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/RealServer.h"

class CanvasManagerHomeScript;
class ContentPnlGiochiScript;

namespace hubplay {

/// How many log lines so far contain `text`.
int CountLog(const std::string& text);
/// Taps the object at `path` through the automation driver; its answer ("ok" when it landed).
std::string Tap(const std::string& path);

class HubPlay : public testing::Test {
protected:
    /// The host token's subject: the player's row in the server's database.
    static constexpr const char* kPlayer = "hub-play-1";

    std::string binary, dataDir, token;
    /// The server's roll_sequence: comma-separated game ids the rolls follow (set before SetUp).
    std::string rollSequence = "6";
    std::unique_ptr<giostra::test::Server> server;

    void SetUp() override;
    void TearDown() override;

    /// Starts the server on `dataDir` and points the client's environments at it; the server's
    /// clock runs `clockOffsetSeconds` ahead (tokens it issued earlier may have expired for it).
    void StartServer(long clockOffsetSeconds = 0);
    /// The module's scenes: start, home and every built game.
    static void UseBuildList();
    /// The server's SQLite database.
    std::string DatabasePath() const { return dataDir + "/giostra.db"; }

    static CanvasManagerHomeScript* Nav();
    /// The butterfly is there and the home's buttons are unblocked.
    static bool IdleHome();

    /// The host's message, the start-up notices passed, the idle home with the play button usable.
    void SignInToIdleHome();
    /// A later start of the module in the same process: fresh scenes, a fresh sign-in, the log cleared.
    void RestartTheModule();
    /// From the idle home to the quiz scene: roll, flower, popup, loading (no tutorial for the quiz).
    void LaunchTheRolledQuiz();
    /// Answers the quiz right at the first tap and waits for the hub to come back.
    void AnswerTheQuizAndReturn();
    /// From the idle home into the scene of the rolled game `gameId`: roll, flower, popup,
    /// loading, the tutorial's "Gioca" (every game but the quiz); the play's id, multiplier and
    /// percentage are in the session store when the scene loads.
    void LaunchTheRolledGame(int gameId);
    /// Waits (up to `limit`) for the game to hand back to the hub; the play's total is then in
    /// ObjectStorageScript::puntiPartitaAttuale.
    void ReturnToTheHub(std::chrono::seconds limit = std::chrono::seconds(120));
    /// After ReturnToTheHub: waits for the hub's answer to setResult and gives the points the server
    /// stored for play `playId` (-1 when no result was stored).
    int StoredResultOf(int playId);
    /// From the idle home, through the side menu, to the games list with its cards built.
    void OpenTheGamesList();
    /// The games list's card of `gameId`, or null.
    static ContentPnlGiochiScript* GameCard(int gameId);
};

}  // namespace hubplay
