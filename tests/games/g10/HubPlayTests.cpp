// A scored match-three play from the hub against a real giostra-server: the roll names game 10
// and gives its seed, the bot swipes listed moves to the level's end, the result the server stores
// is exactly the total the game handed back, and the log the hub sent replays on the server to
// exactly those points.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g10/Game10TestSupport.h"
#include "tests/support/ReadOnlySqlite.h"
#include "tests/hub/HubPlayFixture.h"

namespace {

class MatchThreeFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(kGame10Id);
        HubPlay::SetUp();
    }
};

TEST_F(MatchThreeFromTheHub, AScoredPlayIsResultedWithExactlyThePointsTheGameHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(kGame10Id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);

    Game10Play g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(g.StartPlay());
    for (int moves = 0; !g.grid->gameOver && moves < 40;) {
        if (g.grid->possibleMovesLog.empty()) {
            if (!g.Settle()) break;
            continue;
        }
        ASSERT_EQ(AutomationDriver::Execute(Game10Play::SwipeFor(g.grid->possibleMovesLog.front())), "ok");
        ++moves;
        RunSeconds(g.grid->fillTime + 0.05);
        g.Settle();
    }
    EXPECT_TRUE(g.grid->gameOver) << "the moves level did not end";
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_GT(handedBack, 0);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
    EXPECT_GT(ObjectStorageScript::playSeed, 0) << "the roll gave no seed";
    EXPECT_FALSE(ObjectStorageScript::playLog.empty()) << "the play was not recorded";
    giostra::test::ReadOnlySqlite db(DatabasePath());
    const auto rows = db.Query("SELECT verdict, verified_points, claimed_points FROM plays WHERE id = ?", {playId});
    ASSERT_EQ(rows.size(), 1u) << db.Error();
    ASSERT_TRUE(rows[0][0] && rows[0][1] && rows[0][2]) << ObjectStorageScript::playLog;
    EXPECT_EQ(*rows[0][0], "verified") << ObjectStorageScript::playLog;
    EXPECT_EQ(std::stoi(*rows[0][1]), handedBack);
    EXPECT_EQ(std::stoi(*rows[0][2]), handedBack);
}

}  // namespace
